#pragma once
// How the text of a name cell, as the page saved it, becomes a holder's name: characters
// (UTF-8 when the whole page is valid UTF-8, else Windows-1250 with the five UTF-8
// capitals), HTML character references, Serbian Cyrillic as Latin capitals, Windows-1250
// with "?" for what it lacks, upper case, a no-break space as a space, trimmed.

#include <cstdint>
#include <string>
#include <string_view>

namespace compare::detail {

// The Windows-1250 byte of the UTF-8 form of Ć, Č, Š, Đ or Ž (lead byte, next byte); 0 for
// any other pair. What the reader has always replaced in pages of other bytes.
inline char capitalOfPair(unsigned char lead, unsigned char next) {
    if (lead == 0xC4) {
        switch (next) {
            case 0x86:
                return '\xC6';
            case 0x8C:
                return '\xC8';
            case 0x90:
                return '\xD0';
            default:
                return 0;
        }
    }
    if (lead == 0xC5)
        return next == 0xA0 ? '\x8A' : next == 0xBD ? '\x8E' : '\0';
    return 0;
}

// Turns the trimmed text of a name cell into the name, in place.
void makeName(std::string& text, bool pageIsUtf8);
// The same without the trimming: what makeName does to each character.
void makeNameCharacters(std::string& text, bool pageIsUtf8);
// Appends to `names` the name of a trimmed cell text that makeName reads the same in either
// kind of page (ASCII without references, and the five UTF-8 capitals), and returns true;
// false for any other text, leaving the text of `names` as it was.
bool appendNameOfEitherPage(std::string_view text, std::string& names);

// The code points the character reference at the start of `text` (which begins with "&")
// stands for, as the HTML standard reads text, and how many bytes it takes;
// `length` 0 when the "&" starts none.
struct DecodedReference {
    char32_t first = 0;
    char32_t second = 0;  // 0: one code point
    size_t length = 0;
};
DecodedReference decodeReference(std::string_view text);

}  // namespace compare::detail
