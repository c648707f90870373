// The history chart's scales on the numbers they are made from: round ticks with the
// separators in use, the axis ending at the first tick above the highest value, and date
// labels only at pages, thinned so that none overlaps.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "history/Date.h"
#include "platform/RegionalSettings.h"
#include "platform/ScopeExit.h"
#include "workflow/ChartScale.h"

namespace workflow {
namespace {

// One valueTicks row: the highest value to cover, the most intervals allowed, the number format,
// and the expected top and tick labels.
struct TickCase {
    const char* name;
    double highest;
    int maxIntervals;
    ChartNumberFormat format;
    double top;
    std::vector<std::string> labels;
};

// Fields in the order the format test reads them: thousands separator, decimal point, percent;
// percent formats end each label with " %", as the expected labels show.
const ChartNumberFormat kSerbianHoldings{".", ',', false};
const ChartNumberFormat kSerbianPercent{".", ',', true};
const ChartNumberFormat kEnglishPercent{",", '.', true};
const ChartNumberFormat kSpacedHoldings{" ", ',', false};

class ValueTicksTest : public ::testing::TestWithParam<TickCase> {};

// Beyond the listed labels, every case must start at 0, end exactly at top, and use at most
// maxIntervals intervals. Top must also lie strictly above the highest value: 414100 with 5
// intervals gives steps of 100000 and a top of 500000.
TEST_P(ValueTicksTest, RoundTicksUpToTheFirstAboveTheHighest) {
    const TickCase& c = GetParam();
    const ValueTicks ticks = valueTicks(c.highest, c.maxIntervals, c.format);
    EXPECT_DOUBLE_EQ(ticks.top, c.top);
    EXPECT_EQ(ticks.labels, c.labels);
    ASSERT_EQ(ticks.values.size(), ticks.labels.size());
    EXPECT_DOUBLE_EQ(ticks.values.front(), 0);
    EXPECT_DOUBLE_EQ(ticks.values.back(), ticks.top);
    EXPECT_GT(ticks.top, c.highest);
    EXPECT_LE(static_cast<int>(ticks.values.size()) - 1, c.maxIntervals);
}

// The lambda turns each case's name into its test name. Small values get as many decimals as the
// step needs: 0.35 gives steps of 0.1 written "0,1 %", and 0.013 gives steps of 0.01 written "0,01
// %". A highest value of 0 still gets an axis from 0 to 1, and 30 on a tick of 10 goes up to 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueTicksTest,
    ::testing::Values(
        TickCase{"HoldingsGrouped",
                 414100,
                 5,
                 kSerbianHoldings,
                 500000,
                 {"0", "100.000", "200.000", "300.000", "400.000", "500.000"}},
        TickCase{"HoldingsOfOddMaximum",
                 141750,
                 5,
                 kSerbianHoldings,
                 150000,
                 {"0", "50.000", "100.000", "150.000"}},
        TickCase{"HoldingsSpaceGrouped",
                 1234567,
                 4,
                 kSpacedHoldings,
                 1500000,
                 {"0", "500 000", "1 000 000", "1 500 000"}},
        TickCase{"NothingHeld", 0, 5, kSerbianHoldings, 1, {"0", "1"}},
        TickCase{"FewShares", 7, 5, kSerbianHoldings, 8, {"0", "2", "4", "6", "8"}},
        TickCase{"PercentWhole", 7.88, 5, kSerbianPercent, 8, {"0 %", "2 %", "4 %", "6 %", "8 %"}},
        TickCase{"PercentUpToAThreshold",
                 75,
                 5,
                 kSerbianPercent,
                 80,
                 {"0 %", "20 %", "40 %", "60 %", "80 %"}},
        TickCase{"PercentOnATickGoesAbove",
                 30,
                 6,
                 kSerbianPercent,
                 40,
                 {"0 %", "10 %", "20 %", "30 %", "40 %"}},
        TickCase{"PercentSmallSerbian",
                 0.35,
                 4,
                 kSerbianPercent,
                 0.4,
                 {"0,0 %", "0,1 %", "0,2 %", "0,3 %", "0,4 %"}},
        TickCase{"PercentSmallEnglish",
                 0.35,
                 4,
                 kEnglishPercent,
                 0.4,
                 {"0.0 %", "0.1 %", "0.2 %", "0.3 %", "0.4 %"}},
        TickCase{
            "PercentHundredths", 0.013, 3, kSerbianPercent, 0.02, {"0,00 %", "0,01 %", "0,02 %"}}),
    [](const ::testing::TestParamInfo<TickCase>& row) { return std::string(row.param.name); });

// The rule between the two separators is RegionalSettingsTest's; what the chart adds is
// taking the program's separators (not the locale's own decimal point), as one character.
TEST(ChartNumberFormatTest, TakesTheProgramsSeparatorsAsOneCharacter) {
    // A copy: the separator it refers to changes below.
    const std::string thousands{std::string_view(platform::thousandsSeparator())};
    // The suite runs with the program's start-up point, ".".
    const platform::ScopeExit restore([&] {
        // ScopeExit puts both settings back even when an expectation fails, so later tests see the
        // thousands separator as it was and the start-up point ".".
        platform::setThousandsSeparator(thousands);
        platform::setDecimalPoint(".");
    });
    // Each case sets a thousands separator and a locale decimal point, then gives the decimal
    // point chartNumberFormat should write and the percent flag it should pass through.
    struct {
        const char* what;
        const char* thousands;
        const char* localePoint;
        char written;
        bool percent;
    } const cases[] = {
        {"the program's separator, not the locale's point", ".", ".", ',', true},
        {"the locale's point when the rule keeps it", ",", ".", '.', false},
        {"a separator of more than one character gives ','", "'", "::", ',', true},
    };
    // Both settings are set again before each call, so one case's result never depends on the case
    // before it.
    for (const auto& c : cases) {
        platform::setThousandsSeparator(c.thousands);
        platform::setDecimalPoint(c.localePoint);
        const ChartNumberFormat format = chartNumberFormat(c.percent);
        EXPECT_EQ(format.thousandsSeparator, c.thousands) << c.what;
        EXPECT_EQ(format.decimalPoint, c.written) << c.what;
        EXPECT_EQ(format.percent, c.percent) << c.what;
    }
}

// The second argument fixes the number of decimals, so 27 becomes "27.00 %". Grouping appears only
// from four digits up: 999 has no separator.
TEST(ChartNumberTest, WritesAValueAsTheAxisDoes) {
    EXPECT_EQ(chartNumber(24.54, 2, kSerbianPercent), "24,54 %");
    EXPECT_EQ(chartNumber(27, 2, kEnglishPercent), "27.00 %");
    EXPECT_EQ(chartNumber(1414100, 0, kSerbianHoldings), "1.414.100");
    EXPECT_EQ(chartNumber(999, 0, kSerbianHoldings), "999");
}

// Returns count day numbers starting at first, each daysApart after the one before; a count of 0
// gives an empty list.
std::vector<std::int64_t> pagesFrom(history::CalendarDate first, int count, int daysApart) {
    std::vector<std::int64_t> days;
    days.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        days.push_back(first.dayNumber() + static_cast<std::int64_t>(i) * daysApart);
    return days;
}

// The first of each month from January to June 2026: gaps of 28 to 31 days, so the pages are not
// evenly spaced.
std::vector<std::int64_t> monthlyPages() {
    std::vector<std::int64_t> days;
    for (int month = 1; month <= 6; ++month)
        days.push_back(history::CalendarDate{2026, month, 1}.dayNumber());
    return days;
}

// shown holds indexes into days, in order, for the pages that get a date label.
struct DateCase {
    const char* name;
    std::vector<std::int64_t> days;
    double axisWidth;
    double labelWidth;
    std::vector<std::size_t> shown;
};

class DateLabelsTest : public ::testing::TestWithParam<DateCase> {};

// A label's x position is its day's share of the whole span times axisWidth. In the narrow
// six-month case the span is 151 days on 300 pixels: January to March is 59 days, about 117
// pixels, and March to June is 92 days, about 183. Both gaps are at least the 70-pixel label
// width.
TEST_P(DateLabelsTest, OnlyAtPagesAndNoneOverlapping) {
    const DateCase& c = GetParam();
    const std::vector<std::size_t> shown = dateLabelPages(c.days, c.axisWidth, c.labelWidth);
    EXPECT_EQ(shown, c.shown);
    // With no pages, or with a single page, the span is 0 but shown has at most one entry, so the
    // loop below never divides by it.
    const double span = c.days.empty() ? 0 : static_cast<double>(c.days.back() - c.days.front());
    for (std::size_t i = 1; i < shown.size(); ++i) {
        const double apart = static_cast<double>(c.days[shown[i]] - c.days[shown[i - 1]]);
        EXPECT_GE(apart / span * c.axisWidth, c.labelWidth) << "labels " << i - 1 << " and " << i;
    }
}

// With two pages one day apart on a 50-pixel axis, even the full axis is narrower than one
// 70-pixel label, so only the first page keeps its label.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateLabelsTest,
    ::testing::Values(
        DateCase{"SixMonthsWide", monthlyPages(), 600, 70, {0, 1, 2, 3, 4, 5}},
        DateCase{"SixMonthsNarrowKeepsTheLast", monthlyPages(), 300, 70, {0, 2, 5}},
        DateCase{"TwelveWeeksOnAPhone", pagesFrom({2026, 1, 5}, 12, 7), 200, 70, {0, 4, 11}},
        DateCase{"FiftyTwoWeeks", pagesFrom({2026, 1, 5}, 52, 7), 300, 70, {0, 12, 24, 36, 51}},
        DateCase{"TwoPagesTooCloseKeepsTheFirst", pagesFrom({2026, 1, 1}, 2, 1), 50, 70, {0}},
        DateCase{"OnePage", pagesFrom({2026, 1, 1}, 1, 1), 300, 70, {0}},
        DateCase{"NoPage", {}, 300, 70, {}}),
    [](const ::testing::TestParamInfo<DateCase>& row) { return std::string(row.param.name); });

// The positions are 12.5, 25, 37.5, 50, 62.5, 75, 125 and 187.5 pixels. Neighbours 12.5 apart are
// closer than 14, so every second label up to 30 % is dropped. The kept gaps are 25, 25, 62.5 and
// 62.5.
TEST(SpacedLabelsTest, ThresholdLabelsThatWouldCollideAreLeftOut) {
    // 5, 10, 15, 20, 25, 30, 50, 75 % on a 200 pixel axis up to 80 %, labels 14 high.
    std::vector<double> positions;
    for (double threshold : {5, 10, 15, 20, 25, 30, 50, 75})
        positions.push_back(threshold / 80 * 200);
    EXPECT_EQ(spacedLabels(positions, 14), (std::vector<std::size_t>{0, 2, 4, 6, 7}));
}

}  // namespace
}  // namespace workflow
