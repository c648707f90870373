// Concentration figures against values worked out by hand.

#include <gtest/gtest.h>

#include "HistoryPages.h"
#include "history/Concentration.h"

namespace history {
namespace {

// One row of the table: a label for failure messages, the share counts of a page in page order,
// and the figures concentrationOf must return for them.
struct ConcentrationCase {
    const char* what;
    std::vector<std::int64_t> counts;
    Concentration expected;
};

// Lets gtest print a failing case by its label instead of the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const ConcentrationCase& c) {
    return out << c.what;
}

class ConcentrationOfCounts : public testing::TestWithParam<ConcentrationCase> {};

// Worked example for the second row: 900, 50, 25 and 25 of 1000 are 90, 5, 2.5 and 2.5 %, so hhi
// is 8100 + 25 + 6.25 + 6.25 = 8137.5. Major is 2 because exactly 5 % already counts, and below5
// is 2.5 + 2.5 = 5. Zero-count entries add nothing to holders.
TEST_P(ConcentrationOfCounts, MatchesTheFiguresWorkedOutByHand) {
    const ConcentrationCase& c = GetParam();
    const Concentration got = concentrationOf(c.counts);
    constexpr double kClose = 1e-9;
    EXPECT_EQ(got.shares, c.expected.shares);
    EXPECT_EQ(got.holders, c.expected.holders);
    EXPECT_NEAR(got.top1, c.expected.top1, kClose);
    EXPECT_NEAR(got.top5, c.expected.top5, kClose);
    EXPECT_NEAR(got.top10, c.expected.top10, kClose);
    EXPECT_NEAR(got.hhi, c.expected.hhi, kClose);
    EXPECT_EQ(got.major, c.expected.major);
    EXPECT_NEAR(got.below5, c.expected.below5, kClose);
}

// Fields: shares, holders, top1, top5, top10, hhi, major, below5.
INSTANTIATE_TEST_SUITE_P(
    Pages, ConcentrationOfCounts,
    testing::Values(
        ConcentrationCase{
            "equal split of four", {25, 25, 25, 25}, {100, 4, 25, 100, 100, 2500, 4, 0}},
        ConcentrationCase{
            "one dominant holder", {900, 50, 25, 25}, {1000, 4, 90, 100, 100, 8137.5, 2, 5}},
        ConcentrationCase{
            "exactly 5 % each", std::vector<std::int64_t>(20, 5), {100, 20, 5, 25, 50, 500, 20, 0}},
        ConcentrationCase{"4 % each: all below 5 %",
                          std::vector<std::int64_t>(25, 4),
                          {100, 25, 4, 20, 40, 400, 0, 100}},
        ConcentrationCase{"largest last", {1, 1, 1, 97}, {100, 4, 97, 100, 100, 9412, 1, 3}},
        ConcentrationCase{"zero holdings", {0, 60, 0, 40}, {100, 2, 60, 100, 100, 5200, 2, 0}},
        ConcentrationCase{"zero total", {0, 0, 0}, {}}, ConcentrationCase{"no entries", {}, {}}),
    [](const testing::TestParamInfo<ConcentrationCase>& row) {
        // Test names may hold only letters, digits and underscores, so rows are named by index and
        // the label shows up only in failure output.
        return "Case" + std::to_string(row.index);
    });

// Two entries of one name stay apart. Merged, the name would hold 60, making top1 60 and hhi 3600
// + 1600 = 5200 instead of 40 and 3400.
TEST(ConcentrationOfSnapshot, CountsRepeatedNamesAsSeparateEntries) {
    const Snapshot page = test::snapshotOf(
        "01.03.2026", {{"PETAR PETROVIC", 30}, {"PETAR PETROVIC", 30}, {"FOND", 40}});
    const Concentration got = concentrationOf(page);
    EXPECT_EQ(got.shares, 100);
    EXPECT_EQ(got.holders, 3);
    EXPECT_DOUBLE_EQ(got.top1, 40);
    EXPECT_DOUBLE_EQ(got.top5, 100);
    EXPECT_DOUBLE_EQ(got.hhi, 3400);  // 30² + 30² + 40²
    EXPECT_EQ(got.major, 3);
}

}  // namespace
}  // namespace history
