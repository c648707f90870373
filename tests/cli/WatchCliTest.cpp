// The exit status of --watch: 4 when a watched holder moved between the last two pages,
// replacing 0, and 3 only when neither of those pages gave it; 1 and 2 keep their meaning.

#include <gtest/gtest.h>

#include "tests/TempDir.h"
#include "tests/cli/PageCommandRun.h"

namespace cli {
namespace {

// One run of the tool with a watch list, and the exit status it must end with.
struct WatchCase {
    const char* what;
    std::string command;  // "history", "structure" or "" (two pages)
    std::string watched;  // the watch list's text
    std::vector<const char*> pages;
    bool emptyPage = false;    // a page without a shareholder table goes first
    bool missingPage = false;  // a page that does not exist goes first
    int status;
};

// Lets gtest print a failing case by its description.
std::ostream& operator<<(std::ostream& out, const WatchCase& c) {
    return out << c.what;
}

class WatchStatus : public testing::TestWithParam<WatchCase> {};

TEST_P(WatchStatus, TellsWhetherAWatchedHolderMoved) {
    const WatchCase& c = GetParam();
    test::TempDir dir;
    // The list is written into each test's own folder, so every case gets its own text.
    const auto list = dir.write("prati.txt", c.watched);
    std::string arguments = c.command + " --watch" + shellArgument(list);
    // Problem pages go first. In the two-page form (empty command), a problem page therefore plays
    // the older page, while for history and structure the last two pages stay samples.
    if (c.emptyPage)
        arguments += pageWithoutTable(dir);
    if (c.missingPage)
        arguments += missingPage(dir);
    // Each page is quoted on its own, in the order listed.
    for (const char* name : c.pages)
        arguments += pages({name});
    const Outcome outcome = runTool(arguments, dir);
    // Standard error is shown on failure, since it names the page or line behind the status.
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
}

// From 01.05. to 01.06.2026 both funds sold and PETROVIĆ MARKO (two rows, 90,000 and
// 14,000) and ĐORĐEVIĆ MILICA held still; from 01.03. to 01.04. one of his rows grew.
INSTANTIATE_TEST_SUITE_P(
    Runs, WatchStatus,
    testing::Values(
        WatchCase{
            "moved", "history", "*fond*\n", {"2026-05-01.htm", "2026-06-01.htm"}, false, false, 4},
        WatchCase{"not moved",
                  "history",
                  "# lista\nPetrovi\xc4\x87 Marko\n\xc4\x90or\xc4\x91"
                  "evi\xc4\x87 milica\n",
                  {"2026-05-01.htm", "2026-06-01.htm"},
                  false,
                  false,
                  0},
        WatchCase{"a repeated name moved",
                  "history",
                  "PETROVI\xc4\x86 MARKO",
                  {"2026-03-01.htm", "2026-04-01.htm"},
                  false,
                  false,
                  4},
        WatchCase{"only the last two pages count",
                  "structure",
                  "PETROVI\xc4\x86 MARKO",
                  {"2026-03-01.htm", "2026-04-01.htm", "2026-05-01.htm"},
                  false,
                  false,
                  0},
        WatchCase{"structure, moved",
                  "structure",
                  "*FOND*",
                  {"2026-05-01.htm", "2026-06-01.htm"},
                  false,
                  false,
                  4},
        WatchCase{"one page", "history", "*", {"2026-05-01.htm"}, false, false, 0},
        WatchCase{
            "1 wins", "history", "*fond*", {"2026-05-01.htm", "2026-06-01.htm"}, false, true, 1},
        WatchCase{"3 of a page left out",
                  "history",
                  "*fond*",
                  {"2026-05-01.htm", "2026-06-01.htm"},
                  true,
                  false,
                  4},
        WatchCase{"3 kept when not moved",
                  "structure",
                  "TOMI\xc4\x86 IGOR",
                  {"2026-05-01.htm", "2026-06-01.htm"},
                  true,
                  false,
                  3},
        WatchCase{"two pages, moved",
                  "",
                  "*fond*",
                  {"2026-05-01.htm", "2026-06-01.htm"},
                  false,
                  false,
                  4},
        WatchCase{"two pages, not moved",
                  "",
                  "TOMI\xc4\x86 IGOR",
                  {"2026-05-01.htm", "2026-06-01.htm"},
                  false,
                  false,
                  0},
        WatchCase{"3 wins when OLD gave it", "", "*fond*", {"2026-06-01.htm"}, true, false, 3},
        WatchCase{"1 wins over two pages", "", "*fond*", {"2026-06-01.htm"}, false, true, 1}),
    [](const testing::TestParamInfo<WatchCase>& row) {
        // Names come from the index because the descriptions hold spaces and punctuation, which
        // gtest test names may not contain.
        return "Case" + std::to_string(row.index);
    });

// --watch changes only the exit status. Output and messages match a run without it, both in the
// plain form and with --page ranking --first-12.
TEST(WatchOption, LeavesTheTwoPagesOutputAsItIs) {
    test::TempDir dir;
    const auto list = dir.write("prati.txt", "*fond*\n");
    const std::string lastTwo = pages({"2026-05-01.htm", "2026-06-01.htm"});
    // The empty string runs the plain two-page form.
    for (const char* options : {"", "--page ranking --first-12 "}) {
        const Outcome plain = runTool(options + lastTwo, dir);
        const Outcome watched =
            runTool(options + std::string("--watch") + shellArgument(list) + lastTwo, dir);
        // A fund moves between the last two sample pages, so the list matches and the status turns
        // from 0 to 4.
        EXPECT_EQ(plain.status, 0);
        EXPECT_EQ(watched.status, 4);
        EXPECT_EQ(watched.out, plain.out);
        EXPECT_EQ(watched.err, plain.err);
    }
}

TEST(WatchOption, AnUnreadableListIsAFileProblemAndABadLineAUsageError) {
    test::TempDir dir;
    const std::string lastTwo = pages({"2026-05-01.htm", "2026-06-01.htm"});
    // The empty command word is the two-page form. All three forms must treat a bad list the same
    // way.
    for (const char* command : {"history", "structure", ""}) {
        const Outcome missing = runTool(
            std::string(command) + " --watch" + shellArgument(dir.path() / "nema.txt") + lastTwo,
            dir);
        // A list that cannot be opened is a file problem (status 1), and its name appears in the
        // message.
        EXPECT_EQ(missing.status, 1) << command;
        EXPECT_NE(missing.err.find("nema.txt"), std::string::npos);
        const auto bad = dir.write("lose.txt", "PETAR\n\xff\n");
        const Outcome usage =
            runTool(std::string(command) + " --watch" + shellArgument(bad) + lastTwo, dir);
        EXPECT_EQ(usage.status, 2) << command;
        EXPECT_NE(usage.err.find("line 2"), std::string::npos);
        // A bad list line leaves standard output empty.
        EXPECT_EQ(usage.out, "");
    }
}

}  // namespace
}  // namespace cli
