// The decimal separator beside the thousands separator: never the same character, so
// that "24,54" and "414.100" cannot be read one for the other.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/RegionalSettings.h"
#include "tests/BuiltLocale.h"

namespace platform {
namespace {

// One row of a separator table. label names the row, and in the locale test it also names the
// locale to use. In the locale test, thousands is the expected thousands separator, decimalPoint
// is not read there, and expected is the decimal separator.
struct SeparatorCase {
    const char* label;
    const char* thousands;
    const char* decimalPoint;
    const char* expected;
};

class DecimalSeparator : public testing::TestWithParam<SeparatorCase> {};

TEST_P(DecimalSeparator, FollowsTheThousandsSeparator) {
    const SeparatorCase& c = GetParam();
    // Judging by the rows, the locale's decimal point is kept unless it is empty or equal to the
    // thousands separator. In those cases, whichever of ',' and '.' the thousands separator is not
    // gets picked: "." with "." gives ",", and "," with "" gives ".".
    EXPECT_EQ(decimalSeparatorBeside(c.thousands, c.decimalPoint), c.expected);
}

// The lambda turns each row's label into its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalSeparator,
    testing::Values(SeparatorCase{"Serbian", ".", ",", ","},
                    SeparatorCase{"English", ",", ".", "."},
                    // C has no thousands separator: the program groups with ".".
                    SeparatorCase{"C", ".", ".", ","},
                    SeparatorCase{"SpaceAndComma", "\xa0", ",", ","},
                    SeparatorCase{"ApostropheAndPoint", "'", ".", "."},
                    SeparatorCase{"CommaWithoutADecimalPoint", ",", "", "."},
                    SeparatorCase{"BothTheSame", ",", ",", "."}),
    [](const testing::TestParamInfo<SeparatorCase>& row) { return std::string(row.param.label); });

#ifndef _WIN32
class LocaleSeparators : public testing::TestWithParam<SeparatorCase> {};

TEST_P(LocaleSeparators, AreReadFromLcNumeric) {
    const SeparatorCase& c = GetParam();
    // The row is skipped rather than failed when the locale can be neither selected nor built.
    // Only then do thousandsSeparator and decimalSeparator read the locale's LC_NUMERIC values.
    const test::BuiltLocale locale(c.label);
    if (!locale.active())
        GTEST_SKIP() << c.label << " is neither installed nor buildable here";
    EXPECT_EQ(thousandsSeparator(), c.thousands);
    EXPECT_EQ(decimalSeparator(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleSeparators,
                         testing::Values(SeparatorCase{"sr_RS.UTF-8", ".", ",", ","},
                                         SeparatorCase{"sr_RS.UTF-8@latin", ".", ",", ","},
                                         SeparatorCase{"en_US.UTF-8", ",", ".", "."},
                                         SeparatorCase{"C", ".", ".", ","}),
                         [](const testing::TestParamInfo<SeparatorCase>& row) {
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_'. For example, sr_RS.UTF-8@latin becomes
                             // sr_RS_UTF_8_latin.
                             std::string name;
                             for (const char c : std::string(row.param.label))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
#endif

}  // namespace
}  // namespace platform
