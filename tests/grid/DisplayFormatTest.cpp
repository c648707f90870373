/*
 * Checks the number formatting of grid cells: formatFloat and appendFormattedFloat for doubles,
 * and NumberDisplayFormat::append for 64-bit integers. A format has up to three sections split by
 * ";", for positive, negative and zero values. In a section, "," asks for thousands grouping, "0"
 * and "#" are digit places, and other text is copied as it stands. The grouping separator is
 * process-wide state set by platform::setThousandsSeparator, so tests set it before use or put "."
 * back after. Formatted decimals use "," in every expectation except the en_US.UTF-8 row.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

#include "grid/DisplayFormat.h"
#include "platform/RegionalSettings.h"
#include "tests/BuiltLocale.h"

namespace grid {
namespace {

TEST(DisplayFormat, GroupsThousandsWithTheRegionalSeparator) {
    struct Case {
        const char* separator;
        double value;
        const char* expected;
    } cases[] = {
        {".", 1234567, "1.234.567"},
        {",", 1234567, "1,234,567"},
        {".", -1234, "-1.234"},
        {".", 0, "0"},
        {".", 999, "999"},
        {".", -4294967295.0, "-4.294.967.295"},
        {".", 999999999999999872.0, "999.999.999.999.999.872"},  // the largest below 1e18
        {"<sep-8>", 1234567, "1<sep-8>234<sep-8>567"},
        {"<sep-9!>", 1234567, "1<sep-9!>234<sep-9!>567"},
        {"", 1234567, "1234567"},
        {"\xa0", 1000,
         "1\xa0"
         "000"},
    };
    for (const auto& c : cases) {
        platform::setThousandsSeparator(c.separator);
        // ",0;-,0" takes its second section for a negative value and writes the magnitude after a
        // literal "-": -1234 becomes "-" followed by "1.234".
        EXPECT_EQ(formatFloat(",0;-,0", c.value), c.expected);
    }
    // The separator stays set after the test, so it is put back to the "." the other tests expect.
    platform::setThousandsSeparator(".");
}

// 999999999999999999.0 has no exact double and rounds to 1e18, hence a 1 and eighteen zeros; with
// ",0;(,0);nula" the value 0.4 shown without decimals is 0, so the third section is used.
TEST(DisplayFormat, WholeAndFractionalValuesInEverySection) {
    struct Case {
        const char* format;
        double value;
        const char* expected;
    } cases[] = {
        {"0.00", 5, "5,00"},
        {",0.00", 1234.5, "1.234,50"},
        {",0.00", -1234, "-1.234,00"},
        {"0", 2.5, "2"},  // the C library's rounding of a tie, as before
        {"0", 3.5, "4"},
        {",0", 1e20, "100.000.000.000.000.000.000"},
        {",0", 999999999999999999.0, "1.000.000.000.000.000.000"},
        {",0;(,0);nula", -7, "(7)"},
        {",0;(,0);nula", 0.4, "nula"},
        {"# kom", 12, "12 kom"},
        {"bez cifara", 12, "bez cifara"},
        {"0", 1234567, "1234567"},  // no grouping asked for
        {"#;-0", -9876543, "-9876543"},
        {"", 0.5, "0.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatFloat(c.format, c.value), c.expected) << c.format << " " << c.value;
        // appendFormattedFloat must add to existing text rather than replace it: the leading "<"
        // has to survive.
        std::string appended = "<";
        appendFormattedFloat(appended, c.format, c.value);
        EXPECT_EQ(appended, std::string("<") + c.expected);
    }
}

// A difference of two holdings reaches 2^54: shown through a double it lost its last digit.
TEST(DisplayFormat, ShowsEveryIntegerExactly) {
    struct Case {
        const char* format;
        std::int64_t value;
        const char* expected;
    } cases[] = {
        {",0;-,0", 1234567, "1.234.567"},
        {",0;-,0", 0, "0"},
        {",0;-,0", (std::int64_t{1} << 53) + 1, "9.007.199.254.740.993"},
        {",0;-,0", -(std::int64_t{1} << 54) + 3, "-18.014.398.509.481.981"},
        {",0;(,0)", -(std::int64_t{1} << 53) - 1, "(9.007.199.254.740.993)"},
        {",0", -(std::int64_t{1} << 53) - 1, "-9.007.199.254.740.993"},
        {"0.00 kom", (std::int64_t{1} << 53) + 1, "9007199254740993.00 kom"},
        {",0;-,0", INT64_MIN, "-9.223.372.036.854.775.808"},
    };
    // The expectations use "." for grouping, set here rather than left to an earlier test.
    platform::setThousandsSeparator(".");
    for (const auto& c : cases) {
        std::string text;
        // The int64 overload must not pass through double: 2^53 + 1 = 9007199254740993 has no
        // double and would show as ...992; INT64_MIN cannot be negated in int64, yet its full
        // magnitude must be written.
        NumberDisplayFormat(c.format).append(text, c.value);
        EXPECT_EQ(text, c.expected) << c.format << " " << c.value;
    }
}

// A format with more decimals than a number can show is cut short, never written or read
// past the formatter's buffer (the sanitizer build would stop on either).
TEST(FormatFloat, AFormatOfHundredsOfDecimalsIsCutNotOverrun) {
    // "0." and 500 zeros asks for far more decimals than a double carries; 1e300 adds 301 whole
    // digits on top.
    const std::string format = "0." + std::string(500, '0');
    for (const double value : {1.0, 1e300, 0.25}) {
        const std::string text = formatFloat(format, value);
        // Under 400 characters shows the decimals were cut; the "," shows the decimal part was
        // still written.
        EXPECT_LT(text.size(), 400u) << value;
        EXPECT_NE(text.find(','), std::string::npos) << value;
    }
}

#ifndef _WIN32
struct PercentCase {
    const char* locale;
    const char* expected[3];  // 8.75, 27 and 24.54
};

class PercentUnderLocale : public testing::TestWithParam<PercentCase> {};

// The C library's printf writes the locale's decimal point: a percent was once taken apart
// at a "." that was not there and written twice ("8,75.8,75").
TEST_P(PercentUnderLocale, IsWrittenOnceWithTwoDecimals) {
    const PercentCase& c = GetParam();
    // When the locale is neither installed nor buildable the test is skipped rather than failed.
    const test::BuiltLocale locale(c.locale);
    if (!locale.active())
        GTEST_SKIP() << c.locale << " is neither installed nor buildable here";
    EXPECT_EQ(formatFloat("0.00", 8.75), c.expected[0]);
    EXPECT_EQ(formatFloat("0.00", 27), c.expected[1]);
    EXPECT_EQ(formatFloat("0.00", 24.54), c.expected[2]);
}

INSTANTIATE_TEST_SUITE_P(Locales, PercentUnderLocale,
                         testing::Values(PercentCase{"sr_RS.UTF-8", {"8,75", "27,00", "24,54"}},
                                         PercentCase{"sr_RS.UTF-8@latin",
                                                     {"8,75", "27,00", "24,54"}},
                                         PercentCase{"en_US.UTF-8", {"8.75", "27.00", "24.54"}},
                                         PercentCase{"C", {"8,75", "27,00", "24,54"}}),
                         [](const testing::TestParamInfo<PercentCase>& row) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so
                             // "sr_RS.UTF-8@latin" becomes "sr_RS_UTF_8_latin".
                             for (const char c : std::string(row.param.locale))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
#endif

}  // namespace
}  // namespace grid
