// Linking consecutive snapshots one to one: the occurrence numbers it starts from are the
// comparison's, and hand-made pages of repeated names link as the rule says.

#include <gtest/gtest.h>

#include <random>

#include "HistoryPages.h"
#include "compare/PairingPartners.h"
#include "history/SnapshotPairing.h"

namespace history {
namespace {

// A page over a small pool of names, so that names repeat (often with equal holdings),
// appear on one page only, and are repeated on one page while unique on the other.
Snapshot randomPage(std::mt19937& random) {
    // Eight names feed the page. counts holds 100 twice, so each row draws 100 with odds 2 in 5,
    // which makes equal holdings within one name common.
    const char* const pool[] = {"ALFA", "BETA", "GAMA", "DELTA", "EPSILON", "ZETA", "ETA", "TETA"};
    const int counts[] = {0, 100, 100, 200, 300};
    std::vector<test::Row> rows;
    for (const char* name : pool) {
        // Each name gets 0 to 3 rows, so on a given page a name may be missing, unique or
        // repeated, and each page of a round draws on its own.
        const int times = static_cast<int>(random() % 4);  // 0..3
        for (int k = 0; k < times; ++k)
            rows.push_back({name, counts[random() % std::size(counts)], "1,0"});
    }
    // All eight names can draw zero rows; this extra row keeps the page from being empty.
    if (rows.empty())
        rows.push_back({"IOTA", 1, "1,0"});
    // Shuffling spreads a repeated name's rows among the other rows instead of leaving them
    // grouped by name.
    std::shuffle(rows.begin(), rows.end(), random);
    return test::snapshotOf("01.01.2026", rows);
}

TEST(SnapshotPairing, NumbersRepeatedNamesAsTheComparison) {
    // A fixed seed gives the same 500 page pairs on every run, so a failing round can be repeated.
    std::mt19937 random(2026);
    for (int round = 0; round < 500; ++round) {
        const Snapshot before = randomPage(random);
        const Snapshot after = randomPage(random);
        compare::TMy_FirmaArray oldList = before.firmaArray();
        compare::TMy_FirmaArray newList = after.firmaArray();
        // The asserts below read each row's DupNo after this call. They expect SnapshotNames to
        // give the row at the same index the same occurrence number.
        compare::pairFirmaArrays(oldList, newList);
        const SnapshotNames beforeNames(before);
        const SnapshotNames afterNames(after);
        for (std::uint32_t i = 0; i < oldList.size(); ++i)
            ASSERT_EQ(static_cast<std::int32_t>(beforeNames.occurrence(i)), oldList[i].DupNo);
        for (std::uint32_t j = 0; j < newList.size(); ++j)
            ASSERT_EQ(static_cast<std::int32_t>(afterNames.occurrence(j)), newList[j].DupNo);
    }
}

// kNo is what SnapshotNames::kNone becomes in newOfOld, so the expected links can be written as
// plain ints.
constexpr int kNo = -1;

struct LinkCase {
    const char* label;
    std::vector<test::Row> before;
    std::vector<test::Row> after;
    std::vector<int> newOfOld;  // per old row: the new row it goes on with, or kNo
};

class SnapshotLinking : public testing::TestWithParam<LinkCase> {};

TEST_P(SnapshotLinking, LinksEachOldRowToItsNewRow) {
    const LinkCase& c = GetParam();
    const Snapshot before = test::snapshotOf("01.01.2026", c.before);
    const Snapshot after = test::snapshotOf("01.02.2026", c.after);
    const SnapshotLinks links =
        linkSnapshots(before, SnapshotNames(before), after, SnapshotNames(after));
    std::vector<int> newOfOld;
    for (std::uint32_t linked : links.ofOld)
        newOfOld.push_back(linked == SnapshotNames::kNone ? kNo : static_cast<int>(linked));
    EXPECT_EQ(newOfOld, c.newOfOld);
    // Every linked new row must be named back by its old row, which makes the links one to one.
    // Unlinked new rows are skipped, such as "B" at new index 2 in the second case.
    for (std::uint32_t j = 0; j < links.ofNew.size(); ++j) {
        const std::uint32_t old = links.ofNew[j];
        if (old != SnapshotNames::kNone) {
            EXPECT_EQ(links.ofOld[old], j) << "new row " << j << " links back";
        }
    }
}

const std::string kJovan =
    "\xd0OR\xd0"
    "EVI\xc6 JOVAN";  // Windows-1250

// The labels become test names, so each must be unique and use only letters, digits or
// underscores. In ThreeBecomeTwoByHolding, holdings 900 and 500 appear on both pages, so old rows
// 2 and 1 go to new rows 0 and 1, and old row 0 (holding 100) has no partner. In
// ThreeBecomeTwoByOccurrence no holding appears on both pages, so rows link in occurrence order
// and the third old row is left over.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotLinking,
    testing::Values(LinkCase{"TwoEqualHoldersOnBothPages",
                             {{kJovan, 700}, {kJovan, 700}},
                             {{kJovan, 700}, {kJovan, 700}},
                             {0, 1}},
                    LinkCase{"TwoEqualHoldersSwapPlacesWithOthers",
                             {{kJovan, 700}, {"A", 5}, {kJovan, 700}},
                             {{"A", 5}, {kJovan, 700}, {"B", 1}, {kJovan, 700}},
                             {1, 0, 3}},
                    LinkCase{"OneBecomesTwoKeepingItsHolding",
                             {{kJovan, 700}},
                             {{kJovan, 300}, {kJovan, 700}},
                             {1}},
                    LinkCase{"OneBecomesTwoGoesOnWithTheClosest",
                             {{kJovan, 1000}},
                             {{kJovan, 300}, {kJovan, 700}},
                             {1}},
                    LinkCase{"OneBecomesTwoEqualGoesOnWithTheFirst",
                             {{kJovan, 1000}},
                             {{kJovan, 700}, {kJovan, 700}},
                             {0}},
                    LinkCase{"ThreeEqualBecomeTwo",
                             {{kJovan, 700}, {kJovan, 700}, {kJovan, 700}},
                             {{kJovan, 700}, {kJovan, 700}},
                             {0, 1, kNo}},
                    LinkCase{"ThreeBecomeTwoByOccurrence",
                             {{kJovan, 100}, {kJovan, 500}, {kJovan, 900}},
                             {{kJovan, 480}, {kJovan, 120}},
                             {0, 1, kNo}},
                    LinkCase{"ThreeBecomeTwoByHolding",
                             {{kJovan, 100}, {kJovan, 500}, {kJovan, 900}},
                             {{kJovan, 900}, {kJovan, 500}},
                             {kNo, 1, 0}},
                    LinkCase{"ThreeBecomeTwoClosestAfterAnAmbiguousHolding",
                             {{kJovan, 500}, {kJovan, 500}, {kJovan, 890}},
                             {{kJovan, 900}, {kJovan, 500}},
                             {1, kNo, 0}},
                    LinkCase{"EqualGapsGoToTheFirstOldRow",
                             {{kJovan, 100}, {kJovan, 300}},
                             {{kJovan, 200}},
                             {0, kNo}},
                    LinkCase{"UniqueNamesPairWhateverTheirHoldings",
                             {{"A", 1}, {"B", 2}, {"C", 3}},
                             {{"C", 30}, {"A", 10}, {"D", 4}},
                             {1, kNo, 0}}),
    [](const testing::TestParamInfo<LinkCase>& row) { return std::string(row.param.label); });

}  // namespace
}  // namespace history
