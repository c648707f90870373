/*
 * Checks that typed UTF-8 becomes the upper-case Windows-1250 bytes a name is compared by. Letters
 * are raised, Cyrillic becomes Latin capitals, and HTML references are resolved. Characters the
 * code page lacks become ?, no-break spaces become spaces, and blanks at either end are trimmed.
 */
#include "compare/TypedName.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace compare {
namespace {

struct QueryCase {
    const char* what;
    std::string typed;     // UTF-8
    std::string expected;  // Windows-1250 bytes
};

class NameOfTypedText : public testing::TestWithParam<QueryCase> {};

TEST_P(NameOfTypedText, GivesTheNameReadersBytes) {
    EXPECT_EQ(nameOfTypedText(GetParam().typed), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameOfTypedText,
    testing::Values(QueryCase{"small Serbian letters", "petrovi\xC4\x87", "PETROVI\xC6"},
                    QueryCase{"plain ASCII stays without its accents", "PETROVIC", "PETROVIC"},
                    QueryCase{"Cyrillic as Latin capitals",
                              "\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE", "PETRO"},
                    QueryCase{"a reference", "&quot;dunav", "\"DUNAV"},
                    QueryCase{"what Windows-1250 lacks", "\xE2\x82\xAC\xF0\x9F\x98\x80", "\x80?"},
                    QueryCase{"a no-break space",
                              "a\xC2\xA0"
                              "b",
                              "A B"},
                    QueryCase{"blanks at the ends go, inside stay", " \tmarko  p\n", "MARKO  P"},
                    QueryCase{"a no-break space at an end goes",
                              "\xC2\xA0"
                              "ana&nbsp;",
                              "ANA"},
                    QueryCase{"blanks only", " \t ", ""}, QueryCase{"nothing typed", "", ""}),
    [](const testing::TestParamInfo<QueryCase>& test) {
        // Test names may hold only letters, digits and underscores, so each other character
        // becomes _. The cast keeps isalnum away from negative char values.
        std::string name;
        for (const char c : std::string(test.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
}  // namespace compare
