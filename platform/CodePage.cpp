#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/ByteScan.h"
#include "platform/detail/SystemCodePage.h"

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// A single-byte code page as two lookup tables.
struct SingleByteTable {
    std::array<char16_t, 256> toWide{};
    std::unordered_map<char16_t, char> fromWide;
};

// Windows-1250 above ASCII. The program's own code page is known here, so that its text
// never depends on the system converter, which needs memory to start (an error told when
// the memory has run out must still read right). The five bytes the code page leaves
// undefined keep their value, as Windows maps them.
constexpr std::array<char16_t, 128> kCp1250AboveAscii = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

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
    if (!isMultiByteCodePage(codePage)) {
        const auto& table = singleByteTable(codePage);
        std::u16string out;
        out.reserve(bytes.size());
        for (unsigned char b : bytes)
            out.push_back(table.toWide[b]);
        return out;
    }
    std::u16string out;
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
    return detail::systemFromWide(codePage, text);
}

namespace {

// The UTF-8 of every Windows-1250 byte, made once from the code page's own table (its
// short strings need no memory of their own).
struct Utf8OfByte {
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
    static const Utf8OfByte utf8;
    size_t i = 0;
    while (i < bytes.size()) {
        // Runs of ASCII, by far the most of a page's text, are copied as they stand.
        const size_t ascii = endOfAscii(bytes.data(), i, bytes.size());
        out.append(bytes.data() + i, ascii - i);
        for (i = ascii; i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x80; ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            out.append(utf8.bytes[b].data(), utf8.length[b]);
        }
    }
}

std::string cp1250ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    appendCp1250AsUtf8(out, bytes);
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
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
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        char32_t cp = extra == 0   ? lead
                      : extra == 1 ? lead & 0x1F
                      : extra == 2 ? lead & 0x0F
                                   : lead & 0x07;
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr char32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMinForLength[static_cast<size_t>(extra)] || cp > 0x10FFFF ||
                   (cp >= 0xD800 && cp <= 0xDFFF))) {
            ok = false;
        }
        if (!ok) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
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
