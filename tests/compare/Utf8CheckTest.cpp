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
    for (size_t piece : {1u, 2u, 100u}) {
        Utf8Check check;
        for (size_t at = 0; at < GetParam().bytes.size(); at += piece)
            check.feed(std::string_view(GetParam().bytes).substr(at, piece));
        EXPECT_EQ(check.valid(), GetParam().valid) << "pieces of " << piece;
    }
}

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
                    Utf8Case{"the last code point", "\xF4\x8F\xBF\xBF", true}));

}  // namespace
}  // namespace compare::detail
