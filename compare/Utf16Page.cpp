// UTF-16 to UTF-8 as a browser decodes it: an unpaired surrogate or a half code unit at
// the end becomes U+FFFD, everything else its own character.

#include "compare/detail/Utf16Page.h"

namespace compare::detail {
namespace {

// U+FFFD, which stands in for an unpaired surrogate and for a lone byte left at the end.
constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The caller passes only ASCII-range to BMP units that are not surrogates, U+FFFD, or a joined
// pair of at most U+10FFFF, so the four-byte branch never sees more than 21 bits.
void appendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

// A held high surrogate waits for this unit. A low one completes the pair, e.g. D83D DE00 gives
// 0x10000 + (0x3D << 10) + 0x200 = U+1F600. Anything else first yields U+FFFD for the held unit,
// then is read as a fresh unit.
void Utf16ToUtf8::takeUnit(char16_t unit, std::string& out) {
    // Zero means nothing is held; no high surrogate is zero.
    if (highSurrogate_ != 0) {
        const char16_t high = highSurrogate_;
        highSurrogate_ = 0;
        if (isLowSurrogate(unit)) {
            appendUtf8(0x10000 + ((char32_t{high} - 0xD800) << 10) + (char32_t{unit} - 0xDC00),
                       out);
            return;
        }
        appendUtf8(kReplacement, out);
    }
    if (isHighSurrogate(unit)) {
        highSurrogate_ = unit;
    } else if (isLowSurrogate(unit)) {
        appendUtf8(kReplacement, out);
    } else {
        appendUtf8(unit, out);
    }
}

void Utf16ToUtf8::convert(std::string_view bytes, std::string& out) {
    size_t at = 0;
    // The byte kept from the previous piece joins this piece's first byte, so a unit split across
    // pieces decodes as if whole.
    if (haveByte_ && !bytes.empty()) {
        haveByte_ = false;
        const auto second = static_cast<unsigned char>(bytes[0]);
        takeUnit(
            static_cast<char16_t>(bigEndian_ ? heldByte_ << 8 | second : second << 8 | heldByte_),
            out);
        at = 1;
    }
    out.reserve(out.size() + bytes.size());
    for (; at + 1 < bytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        takeUnit(static_cast<char16_t>(bigEndian_ ? first << 8 | second : second << 8 | first),
                 out);
    }
    // With an odd count, the last byte waits for the next call.
    if (at < bytes.size()) {
        haveByte_ = true;
        heldByte_ = static_cast<unsigned char>(bytes[at]);
    }
}

// Call this after the last piece. Each leftover, a high surrogate or a byte, becomes one U+FFFD.
void Utf16ToUtf8::finish(std::string& out) {
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        appendUtf8(kReplacement, out);
    }
    if (haveByte_) {
        haveByte_ = false;
        appendUtf8(kReplacement, out);
    }
}

}  // namespace compare::detail
