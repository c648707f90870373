// A watch list on the history's grids: the "Istorija" rows it marks and the "Događaji" rows
// it keeps, for "*" patterns, repeated names and an empty list (nothing marked or limited);
// the events grid's clipboard text is what it shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "history/HistoryGrids.h"
#include "platform/RegionalSettings.h"
#include "tests/history/HistoryPages.h"
#include "workflow/WatchMarks.h"

namespace workflow {
namespace {

using Names = std::vector<std::string>;

// One watch list and what it should mark in "Istorija" and leave shown in "Događaji".
struct WatchCase {
    const char* label;
    const char* watchText;  // UTF-8, as a user's file
    Names markedHolders;    // "Istorija" names, in the grid's order
    Names eventHolders;     // "Događaji" names shown under the limit, in the grid's order
};

// Lets gtest print a failing case by its label.
std::ostream& operator<<(std::ostream& out, const WatchCase& c) {
    return out << c.label;
}

// PETROVIĆ MARKO holds twice on the second page: two holders of one name.
std::vector<history::Snapshot> pages() {
    // Three pages. PETROVIĆ MARKO holds 5,000 on all of them, the bank drops from 3,000 to 2,500,
    // and FOND ALFA is on the second page only, as FOND BETA is on the third.
    return {
        test::snapshotOf("01.01.2026", {{"PETROVI\xc6 MARKO", 5000}, {"BANKA A.D.", 3000}}),
        test::snapshotOf("01.02.2026", {{"PETROVI\xc6 MARKO", 5000},
                                        {"BANKA A.D.", 2500},
                                        {"PETROVI\xc6 MARKO", 400},
                                        {"FOND ALFA", 100}}),
        test::snapshotOf("01.03.2026", {{"PETROVI\xc6 MARKO", 5000}, {"FOND BETA", 3100}}),
    };
}

// `rows` is indexed by table row, not view row, so the names come in the table's stored order.
Names namesOnRows(const grid::TdxMemData& table, const std::vector<bool>& rows) {
    Names names;
    for (size_t row = 0; row < rows.size(); ++row) {
        if (rows[row])
            names.push_back(*table.StoredText(row, table.FieldIndex("Name")));
    }
    return names;
}

// Walks the view rows, so only the rows the view currently shows are listed, in the view's order.
Names namesShown(const grid::TcxGridDBTableView& view) {
    const grid::TdxMemData& table = *view.DataController.DataSet();
    Names names;
    for (size_t row : view.DataController.ViewRows())
        names.push_back(*table.StoredText(row, table.FieldIndex("Name")));
    return names;
}

// The members are built in declaration order, with the snapshots before the history and the
// history before its grids, so each has what it needs. The list is parsed in its initializer
// through GetParam, and a parse error fails the case.
class WatchMarks : public testing::TestWithParam<WatchCase> {
  protected:
    // The separator is set per test, since the grids format share counts with it.
    void SetUp() override { platform::setThousandsSeparator("."); }

    std::vector<history::Snapshot> snapshots = pages();
    history::History history = history::buildHistory(snapshots);
    history::HistoryGrids grids{history};
    history::WatchList list = [] {
        const history::WatchListParse parse = history::parseWatchList(GetParam().watchText);
        EXPECT_EQ(parse.error, "");
        return parse.list;
    }();
};

TEST_P(WatchMarks, MarksTheWatchedHoldersRows) {
    EXPECT_EQ(namesOnRows(grids.dbIstorija, watchedHistoryRows(grids, list)),
              GetParam().markedHolders);
}

// `allEvents` is taken before the limit so that lifting it can be checked against the unlimited
// view.
TEST_P(WatchMarks, LimitsTheEventsToTheWatchedHolders) {
    const Names allEvents = namesShown(*grids.viewDogadjaji);
    // Limiting then lifting must leave the events grid as it was.
    limitEventsToWatched(grids, list, true);
    EXPECT_EQ(namesShown(*grids.viewDogadjaji), GetParam().eventHolders);
    limitEventsToWatched(grids, list, false);
    EXPECT_EQ(namesShown(*grids.viewDogadjaji), allEvents) << "lifting the limit shows all";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, WatchMarks,
    testing::Values(
        WatchCase{"OneWholeName",
                  "Petrović Marko\n",
                  {"PETROVI\xc6 MARKO", "PETROVI\xc6 MARKO"},
                  {"PETROVI\xc6 MARKO", "PETROVI\xc6 MARKO"}},
        WatchCase{"PartOfANameIsNotTheName", "PETROVIĆ\nFOND\n", {}, {}},
        WatchCase{"StarMatchesSeveralNames",
                  "FOND *\n",
                  {"FOND BETA", "FOND ALFA"},
                  {"FOND ALFA", "FOND BETA", "FOND ALFA"}},
        WatchCase{"StarAtTheStart", "# banks\n\n*A.D.\n", {"BANKA A.D."}, {"BANKA A.D."}},
        WatchCase{
            "RepeatedLinesMarkOnce", "banka a.d.\nBANKA A.D.\n", {"BANKA A.D."}, {"BANKA A.D."}},
        WatchCase{"EmptyListMarksAndLimitsNothing",
                  "# nobody yet\n\n",
                  {},
                  {"PETROVI\xc6 MARKO", "FOND ALFA", "FOND BETA", "BANKA A.D.", "PETROVI\xc6 MARKO",
                   "FOND ALFA"}}),
    [](const testing::TestParamInfo<WatchCase>& row) { return std::string(row.param.label); });

TEST(WatchMarksClipboard, TheLimitedEventsGridCopiesWhatItShows) {
    platform::setThousandsSeparator(".");
    const std::vector<history::Snapshot> snapshots = pages();
    const history::History history = history::buildHistory(snapshots);
    history::HistoryGrids grids(history);
    // Only FOND ALFA's events stay, so the copy holds the captions' line and two rows, and no
    // bank.
    limitEventsToWatched(grids, history::parseWatchList("FOND ALFA").list, true);
    const std::string text = grids.viewDogadjaji->ClipboardText(true);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;  // captions + 2 rows
    EXPECT_EQ(text.find("BANKA"), std::string::npos) << text;
    EXPECT_NE(text.find("FOND ALFA"), std::string::npos) << text;
}

}  // namespace
}  // namespace workflow

namespace workflow {
namespace {

// "Kopiraj prvih 12" under "Samo praćeni": the first twelve of the watched holders' events,
// not the watched among the first twelve of all.
TEST(WatchMarksFirstTwelve, CountsAmongTheWatchedHoldersEvents) {
    platform::setThousandsSeparator(".");
    // The first page holds only A. The second adds fourteen persons and fourteen funds of one
    // share each, 28 new holders in all, interleaved so that the funds do not come first.
    std::vector<test::Row> arrivals = {{"A", 1000}};
    for (int i = 1; i <= 14; ++i) {
        arrivals.push_back({"OSOBA " + std::to_string(i), 1});
        arrivals.push_back({"FOND " + std::to_string(i), 1});
    }
    const std::vector<history::Snapshot> snapshots = {test::snapshotOf("01.01.2026", {{"A", 1000}}),
                                                      test::snapshotOf("01.02.2026", arrivals)};
    const history::History history = history::buildHistory(snapshots);
    history::HistoryGrids grids(history);
    // Watching "FOND *" leaves the fourteen funds' events.
    limitEventsToWatched(grids, history::parseWatchList("FOND *").list, true);
    ASSERT_EQ(namesShown(*grids.viewDogadjaji).size(), 14u);
    // The twelve are counted among the fourteen shown, so all of them are funds; counting among
    // all 28 would have let persons in.
    grids.restrictToFirstTwelve(*grids.viewDogadjaji);
    const Names firstTwelve = namesShown(*grids.viewDogadjaji);
    ASSERT_EQ(firstTwelve.size(), 12u);
    for (const std::string& name : firstTwelve)
        EXPECT_TRUE(name.starts_with("FOND ")) << name;
    // Lifting the restriction brings back all fourteen, and the watch limit stays.
    grids.liftRestriction(*grids.viewDogadjaji);
    EXPECT_EQ(namesShown(*grids.viewDogadjaji).size(), 14u);
}

}  // namespace
}  // namespace workflow
