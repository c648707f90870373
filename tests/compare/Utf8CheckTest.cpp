/*
 * Tests the incremental strict UTF-8 check, which takes text in pieces and tells at the end
 * whether the whole was valid. Each case runs in several piece sizes so sequences split across
 * calls. It also runs inside longer text at many offsets, so the outcome may not depend on where a
 * piece or block boundary falls.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "compare/detail/Utf8Check.h"

namespace compare::detail {
namespace {

struct Utf8Case {
    const char* what;
    std::string bytes;
    bool valid;
};

class Utf8CheckOf : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8CheckOf, TellsStrictlyValidUtf8) {
    // A piece of 1 splits every multi-byte sequence between calls, while 100 takes each short case
    // at once.
    for (size_t piece : {1u, 2u, 100u}) {
        Utf8Check check;
        for (size_t at = 0; at < GetParam().bytes.size(); at += piece)
            check.feed(std::string_view(GetParam().bytes).substr(at, piece));
        EXPECT_EQ(check.valid(), GetParam().valid) << "pieces of " << piece;
    }
}

// Within a longer text of ASCII and two-byte letters (which the check takes in blocks),
// at every offset from a block's start, in pieces of several sizes: as the case alone.
TEST_P(Utf8CheckOf, TellsItWithinLongerText) {
    const std::string letters = "Petrovi\xC4\x87 \xD0\x8B\xD0\xB8\xD1\x80\xD0\xB8 <td>";
    // Forty leading ASCII bytes shift the case through many positions relative to a block start.
    for (size_t offset = 0; offset < 40; ++offset) {
        std::string text(offset, 'a');
        text.append(letters).append(GetParam().bytes).append(letters).append(letters);
        for (size_t piece : {3u, 16u, 1000u}) {
            Utf8Check check;
            for (size_t at = 0; at < text.size(); at += piece)
                check.feed(std::string_view(text).substr(at, piece));
            EXPECT_EQ(check.valid(), GetParam().valid)
                << "at offset " << offset << ", pieces of " << piece;
        }
    }
}

// The invalid cases cover cut, overlong, surrogate and out-of-range sequences, stray continuations
// and bad leads. The last case, F4 8F BF BF, is the highest code point and must still pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8CheckOf,
    testing::Values(Utf8Case{"empty", "", true}, Utf8Case{"ASCII", "abc <td>", true},
                    Utf8Case{"two to four bytes", "\xC4\x8C \xE2\x82\xAC \xF0\x9F\x98\x80", true},
                    Utf8Case{"a Windows-1250 letter", "Petrovi\xE6", false},
                    Utf8Case{"cut inside a sequence", "ab\xE2\x82", false},
                    Utf8Case{"an overlong form", "\xC0\xAF", false},
                    Utf8Case{"an overlong three bytes", "\xE0\x80\xAF", false},
                    Utf8Case{"a surrogate", "\xED\xA0\x80", false},
                    Utf8Case{"past U+10FFFF", "\xF4\x90\x80\x80", false},
                    Utf8Case{"a lone continuation", "a\x80", false},
                    Utf8Case{"a lead byte of two before a blank", "\xC4 ", false},
                    Utf8Case{"two continuations after a lead of two", "\xC4\x87\x87", false},
                    Utf8Case{"C0 and C1, never leads", "\xC1\x81", false},
                    Utf8Case{"the last code point", "\xF4\x8F\xBF\xBF", true}));

}  // namespace
}  // namespace compare::detail
