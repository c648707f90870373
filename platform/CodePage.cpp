/*
 * Converts between byte code pages and UTF-16, and between UTF-16 and UTF-8. Single-byte code
 * pages go through a table built once per code page from unitOfByte, which reads Windows-1250 from
 * its own table and asks the system converter (detail::systemToWide) for any other code page.
 * Multi-byte code pages go to the system converter, and 65001 goes to the UTF-8 routines below.
 * Windows-1250 to UTF-8 uses a UTF-8 spelling of each byte, computed once. Invalid input becomes
 * U+FFFD when decoding and '?' when encoding.
 */
#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/ByteScan.h"
#include "platform/Cp1250Table.h"
#include "platform/detail/SystemCodePage.h"

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// A single-byte code page as two lookup tables.
struct SingleByteTable {
    // Indexed by byte value; every entry is filled before the table is kept.
    std::array<char16_t, 256> toWide{};
    // When two bytes give the same unit, emplace keeps the first, so the lowest byte is the one
    // written back.
    std::unordered_map<char16_t, char> fromWide;
};

// Bytes below 0x80 are ASCII in Windows-1250, and the rest are looked up at byte - 0x80. Any other
// code page is asked one byte at a time, and its answer is kept only when it is exactly one UTF-16
// unit.
char16_t unitOfByte(unsigned codePage, unsigned char byte) {
    if (codePage == kAnsiCodePage)
        return byte < 0x80 ? byte : kCp1250AboveAscii[byte - 0x80];
    std::u16string wide;
    const char asChar = static_cast<char>(byte);
    if (detail::systemToWide(codePage, std::string_view(&asChar, 1), wide) && wide.size() == 1)
        return wide[0];
    return byte;  // undefined bytes keep their value
}

const SingleByteTable& singleByteTable(unsigned codePage) {
    // The mutex serialises the first build for a code page. The reference returned stays valid
    // after the lock is released because entries are never erased and each table lives in its own
    // heap block.
    static std::mutex guard;
    static std::map<unsigned, std::unique_ptr<SingleByteTable>> tables;
    std::lock_guard<std::mutex> lock(guard);
    auto found = tables.find(codePage);
    if (found == tables.end()) {
        // Made whole before it is kept: a table half made when the memory ran out is not.
        auto table = std::make_unique<SingleByteTable>();
        for (unsigned b = 0; b < 256; ++b) {
            const char16_t unit = unitOfByte(codePage, static_cast<unsigned char>(b));
            table->toWide[b] = unit;
            table->fromWide.emplace(unit, static_cast<char>(b));
        }
        found = tables.emplace(codePage, std::move(table)).first;
    }
    return *found->second;
}

}  // namespace

bool isMultiByteCodePage(unsigned codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 ||
           codePage == 1361 || codePage == 65001;
}

std::u16string multiByteToWide(unsigned codePage, std::string_view bytes) {
    if (codePage == 65001)
        return utf8ToUtf16(bytes);
    // Every code page outside the multi-byte list takes the table path, including one the system
    // does not know; there each byte keeps its own value.
    if (!isMultiByteCodePage(codePage)) {
        const auto& table = singleByteTable(codePage);
        std::u16string out;
        out.reserve(bytes.size());
        for (unsigned char b : bytes)
            out.push_back(table.toWide[b]);
        return out;
    }
    std::u16string out;
    // The whole string is tried first. If that fails, the loop below converts each byte alone, so
    // only characters a single byte spells survive, and each byte that does not convert alone
    // gives U+FFFD.
    if (detail::systemToWide(codePage, bytes, out))
        return out;
    // Invalid input: convert byte by byte where possible, replacing the rest.
    out.clear();
    for (char b : bytes) {
        std::u16string one;
        if (detail::systemToWide(codePage, std::string_view(&b, 1), one) && !one.empty()) {
            out += one;
        } else {
            out.push_back(kReplacement);
        }
    }
    return out;
}

std::string wideToMultiByte(unsigned codePage, std::u16string_view text) {
    if (codePage == 65001)
        return utf16ToUtf8(text);
    // A unit missing from fromWide becomes one '?'.
    if (!isMultiByteCodePage(codePage)) {
        const auto& table = singleByteTable(codePage);
        std::string out;
        out.reserve(text.size());
        for (char16_t unit : text) {
            auto it = table.fromWide.find(unit);
            out.push_back(it == table.fromWide.end() ? '?' : it->second);
        }
        return out;
    }
    // Multi-byte code pages other than 65001 are left wholly to the system converter, which writes
    // '?' for what it cannot spell.
    return detail::systemFromWide(codePage, text);
}

namespace {

// The UTF-8 of every Windows-1250 byte, made once from the code page's own table (its
// short strings need no memory of their own).
struct Utf8OfByte {
    // Room for up to four UTF-8 bytes per entry; length says how many are used.
    std::array<std::array<char, 4>, 256> bytes{};
    std::array<unsigned char, 256> length{};

    Utf8OfByte() {
        for (size_t b = 0; b < 256; ++b) {
            const char16_t unit = unitOfByte(kAnsiCodePage, static_cast<unsigned char>(b));
            const std::string utf8 = utf16ToUtf8(std::u16string(1, unit));
            std::copy(utf8.begin(), utf8.end(), bytes[b].begin());
            length[b] = static_cast<unsigned char>(utf8.size());
        }
    }
};

}  // namespace

void appendCp1250AsUtf8(std::string& out, std::string_view bytes) {
    // A function-local static, built on first use and initialised once even when several threads
    // call this.
    static const Utf8OfByte utf8;
    size_t i = 0;
    while (i < bytes.size()) {
        // Runs of ASCII, by far the most of a page's text, are copied as they stand.
        const size_t ascii = endOfAscii(bytes.data(), i, bytes.size());
        out.append(bytes.data() + i, ascii - i);
        // Stops at the next ASCII byte so the outer loop copies that run in one append. For the
        // bytes 'a', 'b', 0x9A, 'c', the outer loop appends "ab", this loop appends the stored
        // UTF-8 of 0x9A, and the next pass appends "c".
        for (i = ascii; i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x80; ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            out.append(utf8.bytes[b].data(), utf8.length[b]);
        }
    }
}

std::string cp1250ToUtf8(std::string_view bytes) {
    std::string out;
    // One output byte per input byte at least; non-ASCII bytes grow the string beyond this.
    out.reserve(bytes.size());
    appendCp1250AsUtf8(out, bytes);
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one is joined: D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600, written as four bytes. A surrogate without its partner becomes
        // U+FFFD, which is three bytes.
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // For U+00E9 (below 0x800), the bytes are 0xC0 | 0x3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes: 0xxxxxxx none, 110xxxxx
        // one, 1110xxxx two, 11110xxx three. Any other lead, a stray continuation byte included,
        // is invalid (-1).
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        // The payload bits of the lead byte. When extra is -1 this value is never used, because ok
        // is false.
        char32_t cp = extra == 0   ? lead
                      : extra == 1 ? lead & 0x1F
                      : extra == 2 ? lead & 0x0F
                                   : lead & 0x07;
        // Fails when the sequence would run past the end, as with C3 as the last byte.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Rejects overlong forms, values past U+10FFFF and encoded surrogates. For example, C0 80
        // decodes to 0, which is below 0x80 for one continuation byte, so it is invalid.
        static constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMinForLength[static_cast<size_t>(extra)] || cp > 0x10FFFF ||
                   (cp >= 0xD800 && cp <= 0xDFFF))) {
            ok = false;
        }
        if (!ok) {
            // Only the lead byte is consumed, so the next byte is read again as a possible lead;
            // C0 80 therefore gives two U+FFFD.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // 0x1F600 - 0x10000 = 0xF600, which gives the high unit D800 + 0x3D = D83D and the low
            // unit DC00 + 0x200 = DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace platform
