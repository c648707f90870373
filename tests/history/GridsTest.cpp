#include <gtest/gtest.h>

#include "HistoryPages.h"
#include "history/HistoryGrids.h"
#include "platform/RegionalSettings.h"

namespace history {
namespace {

class HistoryGridsTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::setThousandsSeparator("."); }

    std::vector<Snapshot> snapshots = {
        test::snapshotOf("01.01.2026", {{"A", 1000, "10,0000"}, {"B", 9000, "90,0000"}}),
        test::snapshotOf("01.02.2026",
                         {{"B", 8000, "80,0000"}, {"A", 1500, "15,0000"}, {"C", 500, "5,0000"}}),
        test::snapshotOf("01.03.2026", {{"B", 8000, "80,0000"}, {"C", 2000, "20,0000"}}),
    };
};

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
    snapshots.erase(snapshots.begin(), snapshots.begin() + 2);  // B and C never change
    const History history = buildHistory(snapshots);
    HistoryGrids grids(history);
    EXPECT_EQ(grids.viewIstorija->DataController.RecordCount(), 3u);
    grids.setChangedOnly(true);
    EXPECT_EQ(grids.viewIstorija->DataController.RecordCount(), 1u) << "only D arrived";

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
