/*
 * Checks that HistoryGrids, built from a History, fills a per-holder history view and an events
 * view whose clipboard text, record counts and stored values match hand-worked expectations. Each
 * test builds the History with buildHistory and hands it to the HistoryGrids constructor. Filters
 * are then applied through setChangedOnly, restrictToFirstTwelve and liftRestriction, and the rows
 * a view shows are read through its DataController. The thousands separator is set before each
 * test, since the expected text depends on it.
 */
#include <gtest/gtest.h>

#include "HistoryPages.h"
#include "history/HistoryGrids.h"
#include "platform/RegionalSettings.h"

namespace history {
namespace {

class HistoryGridsTest : public ::testing::Test {
  protected:
    // With "." as the thousands separator, 9000 prints as 9.000; percentages still come out with a
    // decimal comma, as in 80,00.
    void SetUp() override { platform::setThousandsSeparator("."); }

    // Three pages shared by the tests; gtest builds a fresh fixture for each test, so a test may
    // edit its own copy.
    std::vector<Snapshot> snapshots = {
        test::snapshotOf("01.01.2026", {{"A", 1000, "10,0000"}, {"B", 9000, "90,0000"}}),
        test::snapshotOf("01.02.2026",
                         {{"B", 8000, "80,0000"}, {"A", 1500, "15,0000"}, {"C", 500, "5,0000"}}),
        test::snapshotOf("01.03.2026", {{"B", 8000, "80,0000"}, {"C", 2000, "20,0000"}}),
    };
};

// Rows run by the last holding, largest first, and A, gone from the last page, comes last. Promena
// is last minus first, with an absent side taken as 0: B 8.000 - 9.000 = -1.000, C 2.000 - 0 =
// 2.000, A 0 - 1.000 = -1.000. Udeo % is the last page's percentage, shown as "-" when absent.
TEST_F(HistoryGridsTest, HistoryGridOrderedByTheLastHolding) {
    const History history = buildHistory(snapshots);
    HistoryGrids grids(history);
    EXPECT_EQ(grids.viewIstorija->ClipboardText(true),
              "Akcionar\t01.01.2026.\t01.02.2026.\t01.03.2026.\tPromena\tUdeo %\r\n"
              "B\t9.000\t8.000\t8.000\t-1.000\t80,00\r\n"
              "C\t-\t500\t2.000\t2.000\t20,00\r\n"
              "A\t1.000\t1.500\t-\t-1.000\t-");
}

TEST_F(HistoryGridsTest, ChangedOnlyAndTheFirstRows) {
    snapshots.push_back(test::snapshotOf("01.04.2026", {{"B", 8000}, {"C", 2000}, {"D", 1}}));
    snapshots.push_back(test::snapshotOf("01.05.2026", {{"B", 8000}, {"C", 2000}, {"D", 1}}));
    // After the erase, the pages are 01.03, 01.04 and 01.05. D first appears on 01.04 with 1
    // share, so three holders are listed but only D has changed.
    snapshots.erase(snapshots.begin(), snapshots.begin() + 2);  // B and C never change
    const History history = buildHistory(snapshots);
    HistoryGrids grids(history);
    EXPECT_EQ(grids.viewIstorija->DataController.RecordCount(), 3u);
    grids.setChangedOnly(true);
    EXPECT_EQ(grids.viewIstorija->DataController.RecordCount(), 1u) << "only D arrived";

    // Twenty holders with equal holdings on both pages, so the twelve-row restriction is tested
    // with changed-only off.
    std::vector<test::Row> many;
    many.reserve(20);
    for (int i = 0; i < 20; ++i)
        many.push_back({"H" + std::to_string(i), 100 + i});
    const std::vector<Snapshot> big = {test::snapshotOf("01.01.2026", many),
                                       test::snapshotOf("01.02.2026", many)};
    const History bigHistory = buildHistory(big);
    HistoryGrids bigGrids(bigHistory);
    bigGrids.restrictToFirstTwelve(*bigGrids.viewIstorija);
    EXPECT_EQ(bigGrids.viewIstorija->DataController.RecordCount(), 12u);
    bigGrids.liftRestriction(*bigGrids.viewIstorija);
    EXPECT_EQ(bigGrids.viewIstorija->DataController.RecordCount(), 20u);
}

// Under "Samo sa promenama" the first twelve are the first twelve changed holders, however
// many unchanged ones stand between them.
TEST_F(HistoryGridsTest, FirstTwelveCountsOnlyTheChangedHoldersUnderChangedOnly) {
    // Every third holder, H0, H3 up to H39, gains one share, so 14 of the 40 change.
    std::vector<test::Row> before;
    std::vector<test::Row> after;
    for (int i = 0; i < 40; ++i) {
        before.push_back({"H" + std::to_string(i), 1000 + i});
        after.push_back({"H" + std::to_string(i), 1000 + i + (i % 3 == 0 ? 1 : 0)});
    }
    const std::vector<Snapshot> pages = {test::snapshotOf("01.01.2026", before),
                                         test::snapshotOf("01.02.2026", after)};
    const History history = buildHistory(pages);
    HistoryGrids grids(history);
    grids.setChangedOnly(true);
    grids.restrictToFirstTwelve(*grids.viewIstorija);
    const auto& controller = grids.viewIstorija->DataController;
    ASSERT_EQ(controller.RecordCount(), 12u);
    // RecNumDiff numbers the changed rows 1, 2, 3 and on in the order shown, so the twelve shown
    // rows must carry 1 through 12 with no gaps left by unchanged holders.
    const int recNumDiff = grids.dbIstorija.FieldIndex("RecNumDiff");
    for (size_t shown = 0; shown < controller.RecordCount(); ++shown) {
        EXPECT_EQ(grids.dbIstorija.Value(controller.RowRecord(shown), recNumDiff),
                  grid::FieldValue(static_cast<std::int64_t>(shown + 1)));
    }
    grids.liftRestriction(*grids.viewIstorija);
    // Lifting the twelve-row limit leaves changed-only on, so 14 rows show, not 40.
    EXPECT_EQ(controller.RecordCount(), 14u) << "H0, H3, ..., H39";
}

// A track keeps a 32-bit copy of each count; counts that do not fit it (and the one value
// it keeps for "read the entry") are read from the page, whole.
TEST_F(HistoryGridsTest, CountsPastThirtyTwoBitsAreShownWhole) {
    // 5'000'000'000 does not fit 32 bits, INT32_MAX is the largest value that does, and -large is
    // far below INT32_MIN.
    const std::int64_t large = 5'000'000'000;
    const std::int64_t lowest = INT32_MIN;
    const std::vector<Snapshot> pages = {
        test::snapshotOf("01.01.2026",
                         {{"A", large}, {"B", lowest}, {"C", INT32_MAX}, {"D", -large}}),
        test::snapshotOf("01.02.2026",
                         {{"A", large + 1}, {"B", 7}, {"C", INT32_MAX}, {"D", -large}})};
    const History history = buildHistory(pages);
    HistoryGrids grids(history);
    const grid::TdxMemData& table = grids.dbIstorija;
    ASSERT_EQ(table.StoredRowCount(), 4u);
    // Reads a stored cell as a 64-bit integer; std::get throws std::bad_variant_access if the
    // field holds another type, which gtest reports as a failure.
    const auto value = [&table](size_t row, const char* field) {
        return std::get<std::int64_t>(table.Value(row, table.FieldIndex(field)));
    };
    // Rows by the last holding, largest first: A, C, B, D.
    EXPECT_EQ(value(0, "S0"), large);
    EXPECT_EQ(value(0, "S1"), large + 1);
    // 5'000'000'001 - 5'000'000'000 = 1, which holds only if both sides are read whole.
    EXPECT_EQ(value(0, "Promena"), 1);
    EXPECT_EQ(value(1, "S0"), INT32_MAX);
    EXPECT_EQ(value(1, "Promena"), 0);
    EXPECT_EQ(value(2, "S0"), lowest);
    // 7 - INT32_MIN = 2'147'483'655, past INT32_MAX, so the change is kept in 64 bits as well.
    EXPECT_EQ(value(2, "Promena"), 7 - lowest);
    EXPECT_EQ(value(3, "S0"), -large);
    EXPECT_EQ(value(3, "S1"), -large);
}

// A, already at 10,00, rises to 15,00 and crosses only 15 %. C arrives at exactly 5,00, which
// counts as crossing 5 %, then goes from 5 to 20, crossing 10, 15 and 20 in rising order. A's
// leaving from 15,00 falls below 15, 10 and 5 in falling order, and an absent side shows "-" for
// shares and percentage alike.
TEST_F(HistoryGridsTest, EventsGrid) {
    const History history = buildHistory(snapshots);
    HistoryGrids grids(history);
    EXPECT_EQ(grids.viewDogadjaji->ClipboardText(true),
              "Datum\tAkcionar\tDoga\xf0"
              "aj\tStaro stanje\tNovo stanje\tStari %\tNovi %\r\n"
              "01.02.2026.\tA\tpre\x9a"
              "ao 15 %\t1.000\t1.500\t10,00\t15,00\r\n"
              "01.02.2026.\tC\tnovi akcionar\t-\t500\t-\t5,00\r\n"
              "01.02.2026.\tC\tpre\x9a"
              "ao 5 %\t-\t500\t-\t5,00\r\n"
              "01.03.2026.\tC\tpre\x9a"
              "ao 10 %\t500\t2.000\t5,00\t20,00\r\n"
              "01.03.2026.\tC\tpre\x9a"
              "ao 15 %\t500\t2.000\t5,00\t20,00\r\n"
              "01.03.2026.\tC\tpre\x9a"
              "ao 20 %\t500\t2.000\t5,00\t20,00\r\n"
              "01.03.2026.\tA\tiza\x9a"
              "ao\t1.500\t-\t15,00\t-\r\n"
              "01.03.2026.\tA\tpao ispod 15 %\t1.500\t-\t15,00\t-\r\n"
              "01.03.2026.\tA\tpao ispod 10 %\t1.500\t-\t15,00\t-\r\n"
              "01.03.2026.\tA\tpao ispod 5 %\t1.500\t-\t15,00\t-");
}

}  // namespace
}  // namespace history
