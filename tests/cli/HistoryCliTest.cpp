/*
 * Tests the history command, first through parseHistoryCommandLine and then by running the built
 * tool through the shell over the sample pages. The runs check the tab-separated grid, the events
 * listing, the row filters, the exit status and message for each kind of bad page, and the
 * workbook option. Pages are named out of order, and the grid's columns must still come out
 * sorted.
 */
#include <gtest/gtest.h>

#include "cli/HistoryOptions.h"
#include "tests/TempDir.h"
#include "tests/cli/PageCommandRun.h"

namespace cli {
namespace {

// Arguments carry their own leading space, as pages() returns them, so only the command word and
// its space are added.
Outcome runHistory(const std::string& arguments, const test::TempDir& dir) {
    return runTool("history " + arguments, dir);
}

TEST(HistoryCommandLine, AcceptsTheDocumentedOptionsOnly) {
    const auto parsed = parseHistoryCommandLine(
        {"--events", "--thresholds", "5,2.5", "--changed-only", "--first-12", "a", "b", "c"});
    ASSERT_TRUE(parsed.options);
    EXPECT_TRUE(parsed.options->events);
    EXPECT_EQ(parsed.options->thresholds, (std::vector<double>{5, 2.5}));
    EXPECT_EQ(parsed.options->pages.size(), 3u);
    // In order: no pages, an empty threshold between commas, thresholds of 0 and 101 (both
    // rejected), --thresholds and --xls with no value, and --page, which the two-page run takes
    // but history does not.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{},
                                                {"--thresholds", "5,,10", "a"},
                                                {"--thresholds", "0", "a"},
                                                {"--thresholds", "101", "a"},
                                                {"--thresholds"},
                                                {"--xls"},
                                                {"--page", "ranking", "a"}}) {
        EXPECT_FALSE(parseHistoryCommandLine(bad).options);
    }
}

TEST(HistoryTool, PrintsTheHistoryOfTheSamplePages) {
    test::TempDir dir;
    const Outcome all = runHistory(pages({"2026-03-01.htm", "2026-01-01.htm", "2026-02-01.htm",
                                          "2026-04-01.htm", "2026-05-01.htm", "2026-06-01.htm"}),
                                   dir);
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.err, "");
    // The date columns come out sorted though the third page was named first. The change and share
    // columns follow the dates.
    EXPECT_EQ(all.out.substr(0, all.out.find('\n')),
              "Akcionar\t01.01.2026.\t01.02.2026.\t01.03.2026.\t01.04.2026.\t01.05.2026.\t"
              "01.06.2026.\tPromena\tUdeo %");
    // Worked row: 40,000 on the first page and 270,000 on the last give a change of 230,000. The
    // 27,00 % agrees with 270,000 out of 1,000,000 shares.
    EXPECT_NE(all.out.find("INVESTICIONI FOND MORAVA A.D.\t40.000\t55.000\t120.000\t180.000\t"
                           "260.000\t270.000\t230.000\t27,00\n"),
              std::string::npos);
    // This holder is absent from the last three pages, which show "-". The change counts the
    // missing last value as zero, giving -45,000, and the share is "-".
    EXPECT_NE(
        all.out.find("\xC4\x8COLI\xC4\x86 DRAGAN\t45.000\t45.000\t45.000\t-\t-\t-\t-45.000\t-"),
        std::string::npos);
    // The caption plus 14 holders.
    EXPECT_EQ(lineCount(all.out), 15u);
}

TEST(HistoryTool, EventsWithOtherThresholds) {
    test::TempDir dir;
    const Outcome events =
        runHistory("--events --thresholds 25" + pages({"2026-04-01.htm", "2026-05-01.htm"}), dir);
    EXPECT_EQ(events.status, 0) << events.err;
    // With the single threshold 25, one holder rises across it and one falls below it. Each event
    // row gives the old and new holdings and percentages.
    EXPECT_EQ(events.out,
              "Datum\tAkcionar\tDoga\xC4\x91"
              "aj\tStaro stanje\tNovo stanje\tStari %\tNovi %\n"
              "01.05.2026.\tINVESTICIONI FOND MORAVA A.D.\tpre\xC5\xA1"
              "ao 25 %\t180.000\t260.000\t18,00\t26,00\n"
              "01.05.2026.\tKASTODI RA\xC4\x8CUN - BANKA INTESA A.D. BEOGRAD - ZBIRNI RA\xC4\x8CUN "
              "1\tpao ispod 25 %\t300.440\t242.440\t30,04\t24,24\n");
}

TEST(HistoryTool, ChangedOnlyAndFirstTwelve) {
    test::TempDir dir;
    const std::string six = pages({"2026-01-01.htm", "2026-02-01.htm", "2026-03-01.htm",
                                   "2026-04-01.htm", "2026-05-01.htm", "2026-06-01.htm"});
    EXPECT_EQ(lineCount(runHistory("--first-12" + six, dir).out), 13u);
    const Outcome changed = runHistory("--changed-only" + six, dir);
    EXPECT_EQ(lineCount(changed.out), 10u);  // the caption and 9 holders that moved
    // A holder whose holding did not change is left out.
    EXPECT_EQ(changed.out.find("TOMI\xC4\x86 IGOR"), std::string::npos);
}

TEST(HistoryTool, ProblemsAreNamedAndLeaveTheirExitStatus) {
    test::TempDir dir;
    const std::string two = pages({"2026-01-01.htm", "2026-02-01.htm"});

    // A page without a table gives status 3 and is named, yet the grid of the two good pages is
    // still printed.
    const Outcome noTable = runHistory(two + pageWithoutTable(dir), dir);
    EXPECT_EQ(noTable.status, 3);
    EXPECT_NE(noTable.err.find("prazna.htm"), std::string::npos);
    EXPECT_EQ(lineCount(noTable.out), 14u) << "the history of the pages read";

    const Outcome missing = runHistory(two + missingPage(dir), dir);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("nema.htm"), std::string::npos);
    EXPECT_EQ(lineCount(missing.out), 14u) << "nothing already read is lost";

    // A page named twice gives a warning, but the status stays 0 and the grid keeps its 14 lines.
    const Outcome twice = runHistory(two + pages({"2026-01-01.htm"}), dir);
    EXPECT_EQ(twice.status, 0);
    EXPECT_NE(twice.err.find("dva puta"), std::string::npos);
    EXPECT_EQ(lineCount(twice.out), 14u);

    const Outcome one = runHistory(pages({"2026-01-01.htm"}), dir);
    EXPECT_EQ(one.status, 0);
    EXPECT_NE(one.err.find("bar dva stanja"), std::string::npos);
    // With one page there is nothing to compare: a warning, and a caption with no date columns.
    EXPECT_EQ(one.out, "Akcionar\tPromena\tUdeo %\n");

    const Outcome help = runHistory("--help", dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--thresholds"), std::string::npos);

    const Outcome usage = runHistory("--bogus" + two, dir);
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("usage: stanjomer-cli history"), std::string::npos);
}

TEST(HistoryTool, SavesTheGridAsAWorkbook) {
    // The given name ends in .txt, and the workbook is written under the same name with .xls in
    // its place.
    expectWorkbookSaved("history", "Istorija.txt", pages({"2026-01-01.htm", "2026-02-01.htm"}),
                        "Istorija.xls");
}

}  // namespace
}  // namespace cli
