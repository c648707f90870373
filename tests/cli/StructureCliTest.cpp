/*
 * Tests the structure command, which prints one row of ownership figures per page. It checks the
 * command-line parser first, then runs the tool through the shell. The runs check a row against
 * figures worked out by hand, the date order of rows, a user rules file for holder kinds, the page
 * problems shared with history, and the workbook option.
 */
#include <gtest/gtest.h>

#include "cli/StructureOptions.h"
#include "tests/TempDir.h"
#include "tests/cli/PageCommandRun.h"

namespace cli {
namespace {

Outcome runStructure(const std::string& arguments, const test::TempDir& dir) {
    return runTool("structure " + arguments, dir);
}

TEST(StructureCommandLine, AcceptsTheDocumentedOptionsOnly) {
    const auto parsed = parseStructureCommandLine({"--kinds", "k.txt", "--xls=s.xls", "a", "b"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->kindsFile, "k.txt");
    EXPECT_EQ(parsed.options->xlsFile, "s.xls");
    EXPECT_EQ(parsed.options->pages.size(), 2u);
    // In order: no pages, --kinds and --xls with no value, --events (which only history takes),
    // and a rules file with no pages.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{},
                                                {"--kinds"},
                                                {"--xls"},
                                                {"--events", "a"},
                                                {"--kinds", "k.txt"}}) {
        EXPECT_FALSE(parseStructureCommandLine(bad).options);
    }
}

// The figures of 01.01.2026 worked out from the page: 1,000,000 shares, 13 holders; the
// largest 414,100; custody 414,100, funds 152,340 + 40,000, one company 87,500, 9 persons.
TEST(StructureTool, PrintsOneRowPerPageInDateOrder) {
    test::TempDir dir;
    const Outcome all = runStructure(pages({"2026-03-01.htm", "2026-01-01.htm", "2026-02-01.htm",
                                            "2026-04-01.htm", "2026-05-01.htm", "2026-06-01.htm"}),
                                     dir);
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.err, "");
    // The caption plus one row per page.
    EXPECT_EQ(lineCount(all.out), 7u);
    EXPECT_EQ(all.out.substr(0, all.out.find('\n')),
              "Datum\tAkcionara\tAkcija\tNajve\xC4\x87i %\tPrvih 5 %\tPrvih 10 %\tHHI\t"
              "Sa 5 % i vi\xC5\xA1"
              "e\tIspod 5 %\t"
              "Kastodi ra\xC4\x8Duni: akcionara\tKastodi ra\xC4\x8Duni: akcija\t"
              "Fondovi: akcionara\tFondovi: akcija\tBanke: akcionara\tBanke: akcija\t"
              "Dr\xC5\xBE"
              "ava: akcionara\tDr\xC5\xBE"
              "ava: akcija\tPreduze\xC4\x87"
              "a: akcionara\tPreduze\xC4\x87"
              "a: akcija\tFizi\xC4\x8Dka lica: akcionara\tFizi\xC4\x8Dka lica: akcija");
    // Worked: 414,100 out of 1,000,000 is 41,41 %. Funds are 2 holders with 152,340 + 40,000 =
    // 192,340. Persons hold 1,000,000 − 414,100 − 192,340 − 87,500 = 306,060.
    EXPECT_NE(all.out.find("\n01.01.2026.\t13\t1.000.000\t41,41\t81,62\t99,33\t2230,70\t5\t18,39\t"
                           "1\t414.100\t2\t192.340\t0\t0\t0\t0\t1\t87.500\t9\t306.060\n"),
              std::string::npos)
        << all.out;
    // Rows follow date order though the third page was named first.
    EXPECT_LT(all.out.find("\n01.01.2026."), all.out.find("\n01.03.2026."));
}

TEST(StructureTool, UserRulesComeFirstAndBadOnesAreUsageErrors) {
    test::TempDir dir;
    const std::string one = pages({"2026-01-01.htm"});
    // The comment line and the blank line are skipped. The single rule makes a matching holder a
    // person, and it must outrank the built-in rules.
    const auto rules = dir.write("vrste.txt", "# moja pravila\n\nperson akcionarski fond\n");
    const Outcome ruled = runStructure("--kinds" + shellArgument(rules) + one, dir);
    EXPECT_EQ(ruled.status, 0) << ruled.err;
    // The fund holding 152,340 is now a person. Funds drop to 1 holder with 40,000, and persons
    // rise to 10 with 306,060 + 152,340 = 458,400.
    EXPECT_NE(ruled.out.find("\t1\t40.000\t0\t0\t0\t0\t1\t87.500\t10\t458.400\n"),
              std::string::npos)
        << ruled.out;

    const auto bad = dir.write("lose.txt", "fund FOND\n\nfondovi X\n");
    const Outcome usage = runStructure("--kinds" + shellArgument(bad) + one, dir);
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("line 3: unknown kind 'fondovi'"), std::string::npos) << usage.err;
    EXPECT_EQ(usage.out, "");

    const Outcome missing =
        runStructure("--kinds" + shellArgument(dir.path() / "nema.txt") + one, dir);
    // A rules file that does not exist is a file problem (status 1), not a usage error.
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("nema.txt"), std::string::npos);
}

TEST(StructureTool, FollowsTheHistorysPageRules) {
    test::TempDir dir;
    const std::string two = pages({"2026-01-01.htm", "2026-02-01.htm"});
    const Outcome noTable = runStructure(two + pageWithoutTable(dir), dir);
    EXPECT_EQ(noTable.status, 3);
    EXPECT_NE(noTable.err.find("prazna.htm"), std::string::npos);
    // The caption and the rows of the two good pages.
    EXPECT_EQ(lineCount(noTable.out), 3u);

    const Outcome missing = runStructure(two + missingPage(dir), dir);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(lineCount(missing.out), 3u);

    const Outcome one = runStructure(pages({"2026-01-01.htm"}), dir);
    EXPECT_EQ(one.status, 0);
    // Unlike history, one page is enough for a full row.
    EXPECT_EQ(lineCount(one.out), 2u);

    const Outcome help = runStructure("--help", dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--kinds"), std::string::npos);
    // The top-level help also lists the structure command.
    EXPECT_NE(runTool("--help", dir).out.find("stanjomer-cli structure"), std::string::npos);
}

TEST(StructureTool, SavesTheGridAsAWorkbook) {
    // A name without an extension gets .xls added.
    expectWorkbookSaved("structure", "Struktura", pages({"2026-01-01.htm"}), "Struktura.xls");
}

}  // namespace
}  // namespace cli
