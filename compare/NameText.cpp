#include "compare/detail/NameText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "compare/detail/HtmlNamedReferences.h"
#include "platform/ByteScan.h"
#include "platform/Cp1250Table.h"

namespace compare::detail {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;

// The code point of the UTF-8 character at `at` (valid, as the whole page is; a stray
// byte gives U+FFFD) and the bytes it takes.
std::pair<char32_t, size_t> utf8CharacterAt(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    if (lead < 0xC0)
        return {kReplacementCharacter, 1};
    const size_t extra = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t cp = lead & (0x3F >> extra);
    size_t used = 1;
    for (; used <= extra && at + used < text.size(); ++used)
        cp = (cp << 6) | (static_cast<unsigned char>(text[at + used]) & 0x3F);
    return {cp, used};
}

// a-z in eight ASCII bytes become A-Z. A byte of 0x80 or more carries only into the bytes
// after it, so the bytes before the first such byte come out right in any case.
std::uint64_t upperEight(std::uint64_t eight) {
    using platform::kEveryByte;
    using platform::kHighBits;
    const std::uint64_t fromA = eight + (0x80 - 'a') * kEveryByte;
    const std::uint64_t pastZ = eight + (0x80 - 'z' - 1) * kEveryByte;
    return eight ^ ((fromA & ~pastZ & kHighBits) >> 2);
}

// A high bit in each byte of 0x80 or more and, past any borrow, each "&": the lowest is
// exact.
std::uint64_t stopsOfEight(std::uint64_t eight) {
    using platform::kEveryByte;
    using platform::kHighBits;
    const std::uint64_t other = eight ^ ('&' * kEveryByte);
    return (((other - kEveryByte) & ~other) | eight) & kHighBits;
}

// Writes the first `count` bytes of `eight` (in memory order, little-endian) at `out`.
void putLowBytes(char* out, std::uint64_t eight, size_t count) {
    for (size_t i = 0; i < count; ++i, eight >>= 8)
        out[i] = static_cast<char>(eight);
}

// Copies the run of ASCII bytes other than "&" at `in` + `read` to `out` + `write`, upper-cased,
// and moves both past it. `out` may be `in` when `write` is not after `read`.
void copyUpperAscii(const char* in, char* out, size_t& read, size_t& write, size_t size) {
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a step; the step that meets the run's end, and the text's last
        // bytes (read as its last eight), write only the run's bytes.
        for (; size - read >= 8; read += 8, write += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, in + read, 8);
            const std::uint64_t stops = stopsOfEight(eight);
            if (stops != 0) {
                const auto run = static_cast<size_t>(std::countr_zero(stops)) / 8;
                putLowBytes(out + write, upperEight(eight), run);
                read += run;
                write += run;
                return;
            }
            const std::uint64_t upper = upperEight(eight);
            std::memcpy(out + write, &upper, 8);
        }
        if (read < size && size >= 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, in + size - 8, 8);
            eight >>= 8 * (8 - (size - read));  // the bytes from `read` on, zeros after
            const std::uint64_t stops = stopsOfEight(eight);
            const size_t run =
                stops != 0 ? static_cast<size_t>(std::countr_zero(stops)) / 8 : size - read;
            putLowBytes(out + write, upperEight(eight), run);
            read += run;
            write += run;
            return;
        }
    }
    for (; read < size; ++read, ++write) {
        const char byte = in[read];
        if (static_cast<unsigned char>(byte) >= 0x80 || byte == '&')
            break;
        out[write] = byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 0x20) : byte;
    }
}

char32_t characterOfCp1250(unsigned char byte) {
    return byte < 0x80 ? byte : platform::kCp1250AboveAscii[byte - 0x80];
}

// The character at `at` of Windows-1250 text in which the UTF-8 capital pairs stand for
// their letters (the five undefined bytes as U+0081 … U+0098), and the bytes it takes.
std::pair<char32_t, size_t> cp1250CharacterAt(std::string_view text, size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const char capital =
        at + 1 < text.size() ? capitalOfPair(byte, static_cast<unsigned char>(text[at + 1])) : '\0';
    if (capital != 0)
        return {characterOfCp1250(static_cast<unsigned char>(capital)), 2};
    return {characterOfCp1250(byte), 1};
}

bool isAsciiAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The characters numeric references to C1 controls stand for (Windows-1252's there).
char32_t replacementOfC1(char32_t c) {
    static constexpr std::array<char16_t, 32> kC1 = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
    };
    return c >= 0x80 && c <= 0x9F ? kC1[c - 0x80] : c;
}

DecodedReference decodeNumericReference(std::string_view text) {
    // text starts with "&#".
    size_t at = 2;
    const bool hex = at < text.size() && (text[at] == 'x' || text[at] == 'X');
    if (hex)
        ++at;
    const size_t digitsStart = at;
    char32_t value = 0;
    bool tooLarge = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<int>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<int>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<int>(c - 'A' + 10);
        else
            break;
        if (!tooLarge) {
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
            tooLarge = value > kLastCodePoint;
        }
    }
    if (at == digitsStart)
        return {};
    if (at < text.size() && text[at] == ';')
        ++at;
    if (value == 0 || tooLarge || (value >= 0xD800 && value <= 0xDFFF))
        value = kReplacementCharacter;
    return {replacementOfC1(value), 0, at};
}

// The longest name of the list that the text after "&" starts with.
DecodedReference decodeNamedReference(std::string_view text) {
    constexpr size_t kLongestName = 32;
    std::string candidate;
    for (size_t at = 1; at < text.size() && candidate.size() < kLongestName; ++at) {
        if (!isAsciiAlphanumeric(text[at]) && text[at] != ';')
            break;
        candidate.push_back(text[at]);
        if (text[at] == ';')
            break;
    }
    for (size_t length = candidate.size(); length > 0; --length) {
        const std::string_view name(candidate.data(), length);
        const auto found = std::lower_bound(
            kNamedReferences.begin(), kNamedReferences.end(), name,
            [](const NamedReference& entry, std::string_view key) { return entry.name < key; });
        if (found != kNamedReferences.end() && found->name == name)
            return {found->first, found->second, length + 1};
    }
    return {};
}

// The Latin capitals, in Windows-1250, of the Serbian Cyrillic letters from U+0400 to
// U+045F; empty for the others.
std::string_view latinOfCyrillic(char32_t c) {
    static constexpr std::array<std::string_view, 48> kCapitals = {
        "",  "",  "\xD0", "",      "",     "",  "",  "",  "J", "LJ", "NJ",   "\xC6",
        "",  "",  "",     "D\x8E", "A",    "B", "V", "G", "D", "E",  "\x8E", "Z",
        "I", "",  "K",    "L",     "M",    "N", "O", "P", "R", "S",  "T",    "U",
        "F", "H", "C",    "\xC8",  "\x8A", "",  "",  "",  "",  "",   "",     "",
    };
    // Capitals U+0400 … U+042F; small letters are 0x20 (U+0430 …) or 0x50 (U+0450 …) above.
    size_t index = 0;
    if (c >= 0x0400 && c <= 0x042F)
        index = c - 0x0400;
    else if (c >= 0x0430 && c <= 0x044F)
        index = c - 0x0420;
    else if (c >= 0x0450 && c <= 0x045F)
        index = c - 0x0450;
    else
        return {};
    return kCapitals[index];
}

// Windows-1250's byte for each code point up to the last it has (U+2122); 0 for none.
constexpr char32_t kCp1250CodePoints = 0x2123;

const std::array<char, kCp1250CodePoints>& cp1250Bytes() {
    static const auto table = [] {
        std::array<char, kCp1250CodePoints> bytes{};
        for (size_t i = 0; i < platform::kCp1250AboveAscii.size(); ++i)
            bytes[platform::kCp1250AboveAscii[i]] = static_cast<char>(0x80 + i);
        return bytes;
    }();
    return table;
}

char cp1250ByteOf(char32_t c) {
    if (c < 0x80)
        return static_cast<char>(c);
    const char byte = c < kCp1250CodePoints ? cp1250Bytes()[c] : '\0';
    return byte != 0 ? byte : '?';
}

// Windows-1250's small letters as its capitals; every other byte stays.
char upperCp1250(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 'a' && b <= 'z')
        return static_cast<char>(b - 0x20);
    switch (b) {
        case 0x9A:  // š ś ť ž ź
        case 0x9C:
        case 0x9D:
        case 0x9E:
        case 0x9F:
        case 0xB3:  // ł
        case 0xBA:  // ş
        case 0xBF:  // ż
            return static_cast<char>(b - 0x10);
        case 0xB9:  // ą
            return '\xA5';
        case 0xBE:  // ľ
            return '\xBC';
        default:
            return b >= 0xE0 && b <= 0xFE && b != 0xF7 ? static_cast<char>(b - 0x20) : byte;
    }
}

bool isBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

void trimInPlace(std::string& text) {
    size_t end = text.size();
    while (end > 0 && isBlankOrControl(text[end - 1]))
        --end;
    size_t start = 0;
    while (start < end && isBlankOrControl(text[start]))
        ++start;
    text.erase(end);
    text.erase(0, start);
}

// One pass for the usual name: runs of ASCII without references are upper-cased and each
// of the five UTF-8 capitals becomes its byte, as the character loop of makeNameCharacters
// would read them in either kind of page. Stops at the first other byte; returns how far
// it read in `in` and wrote in `out` (which may be `in`).
std::pair<size_t, size_t> copyCommonPrefix(const char* in, char* out, size_t size) {
    size_t read = 0;
    size_t write = 0;
    while (read < size) {
        copyUpperAscii(in, out, read, write, size);
        if (read == size || in[read] == '&' || read + 1 == size)
            break;
        const char capital = capitalOfPair(static_cast<unsigned char>(in[read]),
                                           static_cast<unsigned char>(in[read + 1]));
        if (capital == 0)
            break;
        out[write++] = capital;
        read += 2;
    }
    return {read, write};
}

}  // namespace

DecodedReference decodeReference(std::string_view text) {
    if (text.size() < 2)
        return {};
    if (text[1] == '#')
        return decodeNumericReference(text);
    if (isAsciiAlphanumeric(text[1]))
        return decodeNamedReference(text);
    return {};
}

void makeName(std::string& text, bool pageIsUtf8) {
    makeNameCharacters(text, pageIsUtf8);
    trimInPlace(text);
}

bool appendNameOfEitherPage(std::string_view text, std::string& names) {
    const size_t start = names.size();
    names.resize(start + text.size());
    const auto [read, write] = copyCommonPrefix(text.data(), names.data() + start, text.size());
    // No blank was made: the text was trimmed, and the prefix makes none.
    names.resize(read < text.size() ? start : start + write);
    return read == text.size();
}

void makeNameCharacters(std::string& text, bool pageIsUtf8) {
    const auto prefix = copyCommonPrefix(text.data(), text.data(), text.size());
    size_t read = prefix.first;
    size_t write = prefix.second;
    if (read == text.size()) {
        text.resize(write);
        return;
    }
    // In place: no character gives more bytes than it takes (a two-letter Latin capital
    // comes from a two-byte Cyrillic letter), so a huge name needs no second copy.
    const std::string_view saved = text;
    const auto put = [&text, &write](char32_t c) {
        const std::string_view latin = latinOfCyrillic(c);
        if (!latin.empty()) {
            for (char letter : latin)
                text[write++] = letter;
            return;
        }
        const char byte = upperCp1250(cp1250ByteOf(c));
        text[write++] = byte == '\xA0' ? ' ' : byte;
    };
    while (read < saved.size()) {
        const char byte = saved[read];
        if (static_cast<unsigned char>(byte) < 0x80 && byte != '&') {
            text[write++] = byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 0x20) : byte;
            ++read;
            continue;
        }
        if (byte == '&') {
            const DecodedReference reference = decodeReference(saved.substr(read));
            if (reference.length > 0) {
                read += reference.length;
                put(reference.first);
                if (reference.second != 0)
                    put(reference.second);
                continue;
            }
        }
        const auto [character, used] =
            pageIsUtf8 ? utf8CharacterAt(saved, read) : cp1250CharacterAt(saved, read);
        read += used;
        put(character);
    }
    text.resize(write);
}

}  // namespace compare::detail
