/*
 * Checks the command-line tool in two ways: in process, through the classes and functions that
 * turn program text into console text, map a failure to write standard output, and parse the
 * command line; and as a whole program, through runTool, which runs a command line in a shell
 * inside a temporary folder and returns exit status, standard output and standard error. The whole
 * runs pin down the exit statuses: 0 for a finished run, even with warnings or no differences; 1
 * for a file, memory or output error; 2 for a usage error; 3 for a page without a table or not
 * read whole. Several tests write their own register pages with test::registerPage or
 * pageWithHolding. Others run the tool as an unprivileged user, under ulimit limits, or with
 * standard output sent to /dev/full.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/ConsoleClipboard.h"
#include "cli/ConsoleText.h"
#include "tests/RegisterPageText.h"
#include "tests/TempDir.h"
#include "tests/Unprivileged.h"
#include "tests/UnprivilegedCopies.h"
#include "tests/cli/ToolRun.h"

namespace cli {
namespace {

// The console text of a text given whole.
std::string clipboardTextForConsole(std::string_view programText) {
    // Joins every piece the writer hands on into one string; finish() is needed because the writer
    // only hands on the closing line feed, and any carriage return still held back, when it is
    // called.
    std::string out;
    ConsoleTextWriter writer([&](std::string_view piece) { out.append(piece); });
    writer.write(programText);
    writer.finish();
    return out;
}

// Worked cases: CR LF becomes LF and a lone CR stays; a text not ending in a line feed gets one,
// while "Caption\r\n" gets no second one; in "A\r\r\nB\r\n\r\n" only the CR right before each LF
// goes, giving "A\r\nB\n\n"; bytes above 0x7F come out as multi-byte UTF-8.
TEST(ClipboardTextForConsole, WritesUtf8WithLineFeeds) {
    EXPECT_EQ(clipboardTextForConsole("A\tB\r\n\x8a\x81"), "A\tB\n\xc5\xa0\xc2\x81\n");
    EXPECT_EQ(clipboardTextForConsole("Caption\r\n"), "Caption\n");
    EXPECT_EQ(clipboardTextForConsole("A\rB"), "A\rB\n");
    EXPECT_EQ(clipboardTextForConsole("A\r\r\nB\r\n\r\n"), "A\r\nB\n\n");
    // A CR LF across the end of a megabyte converted at once, alone and after CRs.
    const std::string before((1 << 20) - 1, 'a');
    // before holds 2^20 - 1 bytes, so the CR is the last byte of the first megabyte and its LF the
    // first of the next; EXPECT_TRUE with == keeps a failure from printing megabyte-long strings.
    EXPECT_TRUE(clipboardTextForConsole(before + "\r\nb") == before + "\nb\n");
    EXPECT_TRUE(clipboardTextForConsole(before + "\r\r\nb") == before + "\r\nb\n");
    // One byte shorter with three CRs, so the CRs still straddle the boundary and only the last of
    // them, the one before the LF, is dropped.
    EXPECT_TRUE(clipboardTextForConsole(before.substr(1) + "\r\r\r\nb") ==
                before.substr(1) + "\r\r\nb\n");
}

// Running out of memory while the text is made is a failure to write standard output,
// said in the tool's words.
TEST(ConsoleClipboard, ReportsRunningOutOfMemoryAsAFailureToWriteStandardOutput) {
    // A producer that throws std::bad_alloc must come out as EInOutError with the same text as a
    // failed write of ENOMEM; ADD_FAILURE catches the case where nothing is thrown at all.
    StandardOutput output;
    ConsoleClipboard clipboard(output);
    try {
        clipboard.setTextFrom([](const platform::TextSink&) { throw std::bad_alloc(); });
        ADD_FAILURE() << "no error";
    } catch (const platform::EInOutError& error) {
        EXPECT_EQ(std::string(error.what()), standardOutputFailure(ENOMEM));
        EXPECT_NE(std::string(error.what()).find("nema dovoljno memorije"), std::string::npos);
    }
}

// Given in pieces of any size, the console text is the same as given whole.
TEST(ClipboardTextForConsole, GivesTheSameTextInPiecesOfAnySize) {
    // Piece sizes 1, 2 and 3 split every CR LF and CR CR LF at each possible place; 2^20 against
    // the 3,000,000-byte text splits it at megabyte boundaries; substr shortens the last piece to
    // what is left.
    for (const std::string& text : {std::string("A\tB\r\n\x8a\r\r\nC\r"), std::string("\r\n"),
                                    std::string("x\r\n") + std::string(3000000, '\x9e')}) {
        const std::string whole = clipboardTextForConsole(text);
        for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{1} << 20}) {
            std::string out;
            ConsoleTextWriter writer([&](std::string_view part) { out.append(part); });
            for (size_t at = 0; at < text.size(); at += piece)
                writer.write(std::string_view(text).substr(at, piece));
            writer.finish();
            EXPECT_TRUE(out == whole) << "pieces of " << piece;
        }
    }
}

// "ranking" selects Page::Redosled and the second file name becomes newFile; rejected are one or
// three names, an unknown page, --page with no value, and an unknown option, while after "--" a
// name starting with "-" is a file.
TEST(ParseCommandLine, AcceptsTheDocumentedOptionsOnly) {
    const auto parsed =
        parseCommandLine({"--page", "ranking", "--changed-only", "--first-12", "a", "b"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->page, workflow::Page::Redosled);
    EXPECT_TRUE(parsed.options->changedOnly);
    EXPECT_TRUE(parsed.options->firstTwelve);
    EXPECT_EQ(parsed.options->newFile, "b");
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"a"},
                                                {"a", "b", "c"},
                                                {"--page", "x", "a", "b"},
                                                {"--page"},
                                                {"--bogus", "a", "b"}}) {
        EXPECT_FALSE(parseCommandLine(bad).options);
    }
    EXPECT_TRUE(parseCommandLine({"--", "-a", "b"}).options);
}

// Arguments are read left to right: a bad page before --help leaves the request at Compare, and so
// does --help taken as the value of --xls or as a name after "--"; too many file names do not stop
// --version, and the first of --version and --help wins.
TEST(ParseCommandLine, HelpAndVersionAnswerUnlessAnEarlierArgumentIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        Request request;
    };
    const Case cases[] = {
        {{"--help"}, Request::Help},
        {{"--page", "ranking", "--help"}, Request::Help},
        {{"--page", "x", "--help"}, Request::Compare},
        {{"a", "b", "c", "--version"}, Request::Version},
        {{"--version", "--help"}, Request::Version},
        {{"--", "--help", "b"}, Request::Compare},
        {{"--xls", "--help", "a", "b"}, Request::Compare},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseCommandLine(c.arguments).request, c.request) << c.arguments.front();
    }
}

// Help goes to standard output with status 0 and an empty standard error; the padded "  0  " to "
// 3  " entries are the listed exit statuses. --version prints the tool name and the build's
// version macro.
TEST(StanjomerCli, HelpListsEveryOptionAndExitStatusOnStandardOutput) {
    test::TempDir dir;
    const Outcome help = runTool("--help", dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.empty());
    for (const char* text :
         {"--page changes", "--page ranking", "--changed-only", "--first-12", "--xls FILE",
          "--help", "--version", "  0  ", "  1  ", "  2  ", "  3  "}) {
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    }

    const Outcome version = runTool("--version", dir);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("stanjomer-cli ") + STANJOMER_VERSION + "\n");
}

TEST(StanjomerCli, PrintsTheChosenGridAndReportsByExitStatus) {
    test::TempDir dir;
    // kSamples ends in a separator, so a file name is appended directly; the single quotes keep
    // paths with spaces whole, because runTool passes its command line through a shell.
    const std::string oldFile = "'" + kSamples + "staro-stanje.htm'";
    const std::string newFile = "'" + kSamples + "novo-stanje.htm'";
    const auto empty = dir.write("empty.htm", "<html></html>");

    Outcome changes = runTool(oldFile + " " + newFile, dir);
    EXPECT_EQ(changes.status, 0) << changes.err;
    // The first line is the two four-column headings of the changes grid; numbers use the "."
    // thousands separator, and an empty cell means the holder is missing on that side.
    EXPECT_TRUE(
        changes.out.starts_with("Akcionar\tStaro\tNovo\tRazlika\tAkcionar\tStaro\tNovo\tRazlika\n"
                                "INVESTICIONA GRUPA SAVA A.D.\t\t12.000\t12.000\tOBRADOVI\xc4\x86 "
                                "MILAN\t9.800\t\t-9.800\n"))
        << changes.out;

    Outcome ranking =
        runTool("--page ranking --changed-only --first-12 " + oldFile + " " + newFile, dir);
    EXPECT_EQ(ranking.status, 0);
    // 13 lines: the heading and the twelve rows that --first-12 keeps.
    EXPECT_EQ(std::count(ranking.out.begin(), ranking.out.end(), '\n'), 13);

    Outcome same = runTool(newFile + " " + newFile, dir);
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "Akcionar\tStaro\tNovo\tRazlika\tAkcionar\tStaro\tNovo\tRazlika\n");
    EXPECT_NE(same.err.find("Nema razlika izmedju starog i novog stanja."), std::string::npos);

    // An HTML page without a table fails with status 3 and names the file, yet the grid is still
    // printed.
    Outcome noTable = runTool("'" + empty.string() + "' " + newFile, dir);
    EXPECT_EQ(noTable.status, 3);
    EXPECT_NE(noTable.err.find("Datoteka ne sadr\xc5\xbei tabelu akcionara: " + empty.string()),
              std::string::npos);
    EXPECT_FALSE(noTable.out.empty());

    Outcome missing = runTool("'' " + newFile, dir);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Nije izabrana datoteka."), std::string::npos);

    Outcome folder = runTool(oldFile + " '" + dir.path().string() + "'", dir);
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("Datoteka ne postoji."), std::string::npos);
    EXPECT_NE(folder.err.find(dir.path().string()), std::string::npos);

    const auto workbook = dir.path() / "izvestaj.xls";
    // The .txt name given is saved as .xls, and only the saved path goes to standard output.
    Outcome saved = runTool(
        "--xls '" + (dir.path() / "izvestaj.txt").string() + "' " + oldFile + " " + newFile, dir);
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, workbook.string() + "\n");
    EXPECT_TRUE(std::filesystem::exists(workbook));

    Outcome unwritable = runTool(
        "--xls '" + (dir.path() / "no" / "x.xls").string() + "' " + oldFile + " " + newFile, dir);
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("Excel datoteka \"" + (dir.path() / "no" / "x.xls").string() +
                                  "\" ne mo\xc5\xbe"
                                  "e da se napravi: datoteka ili folder ne "
                                  "postoji"),
              std::string::npos)
        << unwritable.err;
    EXPECT_TRUE(unwritable.out.empty());

    // An unknown page value is a usage error: status 2, a usage text and a pointer to --help on
    // standard error, nothing on standard output.
    Outcome usage = runTool("--page sideways a b", dir);
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("usage:"), std::string::npos);
    EXPECT_NE(usage.err.find("Try 'stanjomer-cli --help'"), std::string::npos);
    EXPECT_TRUE(usage.out.empty());
}

// Markup in a name, saved as character references, is shown as the text it reads as.
TEST(StanjomerCli, ShowsMarkupInNamesAsText) {
    test::TempDir dir;
    const std::string bold = "&lt;b&gt;X&lt;/b&gt;";
    const std::string image = "&lt;img src=x onerror=alert(1)&gt;";
    const auto oldPage = dir.write("staro.htm", test::registerPage({{bold, 1}, {image, 2}}));
    const auto newPage = dir.write("novo.htm", test::registerPage({{bold, 3}, {image, 5}}));
    const std::string pages = "'" + oldPage.string() + "' '" + newPage.string() + "'";
    Outcome text = runTool("--page ranking " + pages, dir);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("\t<B>X</B>\t1\t3\t"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\t<IMG SRC=X ONERROR=ALERT(1)>\t2\t5\t"), std::string::npos)
        << text.out;

    const auto workbook = dir.path() / "oznake.xls";
    Outcome saved = runTool("--xls '" + workbook.string() + "' " + pages, dir);
    ASSERT_EQ(saved.status, 0) << saved.err;
    std::ifstream in(workbook, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find("<B>X</B>"), std::string::npos);
    EXPECT_NE(bytes.find("<IMG SRC=X ONERROR=ALERT(1)>"), std::string::npos);
}

// Pages of two issuers, or the newer page given as the old one, gave made-up changes.
TEST(StanjomerCli, WarnsOfTwoIssuersAndOfPagesInTheWrongOrderWithTheStatusUnchanged) {
    test::TempDir dir;
    const std::string oldFile = "'" + kSamples + "staro-stanje.htm'";
    const std::string newFile = "'" + kSamples + "novo-stanje.htm'";
    const std::string otherIssuer =
        "'" + std::string(STANJOMER_SOURCE_DIR) + "/tests/pages/drugi-emitent.htm'";

    // The other issuer's page given after the new sample yields both warnings in this order, yet
    // status stays 0 and the grid is printed.
    Outcome both = runTool(newFile + " " + otherIssuer, dir);
    EXPECT_EQ(both.status, 0);
    EXPECT_EQ(both.err,
              "stanjomer-cli: Stranice su razli\xc4\x8ditih emitenata: PRIMER INDUSTRIJA A.D. NOVI "
              "SAD i DRUGI EMITENT A.D. BEOGRAD\n"
              "stanjomer-cli: Staro stanje je novije od novog: 01.12.2026. i 01.11.2026.\n");
    EXPECT_FALSE(both.out.empty());

    // The same page twice carries the same date, so only the no-differences notice appears.
    Outcome reversedSame = runTool(newFile + " " + newFile, dir);
    EXPECT_EQ(reversedSame.err, "stanjomer-cli: Nema razlika izmedju starog i novog stanja.\n");

    Outcome inOrder = runTool(oldFile + " " + newFile, dir);
    EXPECT_EQ(inOrder.err, "");
}

// A page of two holders, the second of `shares` shares, dated `date` before its table.
std::string pageWithHolding(const std::string& date, const std::string& shares) {
    // Four heading cells, then the rows MALI with 10 shares and VELIKI with the given count, a
    // fixed percentage cell, and a link after the table; the count is a string, so it may lie
    // outside the range of int.
    std::string page = "<p>Emitent: <b>PRIMER A.D.</b>, stanje na dan " + date +
                       "</p>\n<table>\n<tr>\n<th>Red. br.</th>\n<th>Naziv akcionara</th>\n"
                       "<th>Broj akcija</th>\n<th>% od ukupne emisije</th>\n</tr>\n";
    const std::pair<const char*, std::string> rows[] = {{"MALI", "10"}, {"VELIKI", shares}};
    int position = 0;
    for (const auto& [name, count] : rows) {
        page += "<tr>\n<td>" + std::to_string(++position) + ".</td>\n<td>" + name + "</td>\n<td>" +
                count + "</td>\n<td>1,0000</td>\n</tr>\n";
    }
    return page + "</table>\n<a href=\"/\">[Povratak]</a>\n";
}

// Counts past 2^31 were read as 0: a holder of 2,412,000,000 shares had sold everything.
TEST(StanjomerCli, ShowsHoldingsPast32BitsExactly) {
    test::TempDir dir;
    // 2147483649 is 2^31 + 1 and 9007199254740991 is 2^53 - 1; the expected difference is
    // 9007199254740991 - 2147483649 = 9007197107257342. MALI is unchanged, so the changes grid has
    // only the VELIKI row with an empty right half.
    const auto oldPage = dir.write("2026-01-01.htm", pageWithHolding("01.01.2026", "2147483649"));
    const auto newPage =
        dir.write("2026-02-01.htm", pageWithHolding("01.02.2026", "9007199254740991"));
    const std::string pages = "'" + oldPage.string() + "' '" + newPage.string() + "'";

    const Outcome changes = runTool(pages, dir);
    EXPECT_EQ(changes.status, 0) << changes.err;
    EXPECT_EQ(changes.out,
              "Akcionar\tStaro\tNovo\tRazlika\tAkcionar\tStaro\tNovo\tRazlika\n"
              "VELIKI\t2.147.483.649\t9.007.199.254.740.991\t9.007.197.107.257.342\t\t\t\t\n");

    const Outcome ranking = runTool("--page ranking " + pages, dir);
    EXPECT_EQ(ranking.status, 0) << ranking.err;
    EXPECT_NE(
        ranking.out.find("\tVELIKI\t2.147.483.649\t9.007.199.254.740.991\t9.007.197.107.257.342\n"),
        std::string::npos)
        << ranking.out;

    const Outcome history = runTool("history " + pages, dir);
    EXPECT_EQ(history.status, 0) << history.err;
    EXPECT_NE(history.out.find("VELIKI\t2.147.483.649\t9.007.199.254.740.991\t"
                               "9.007.197.107.257.342\t"),
              std::string::npos)
        << history.out;
}

// A page cut off inside its table, or of another layout, gave made-up changes with status 0.
// Its rows are still shown; a page without rows keeps only the no-table message.
TEST(StanjomerCli, NamesAPageNotReadWholeLikeAPageWithoutTable) {
    test::TempDir dir;
    // rows is the whole page cut just before its back link, so the table is never closed.
    const std::string whole = test::registerPage({{"ANA", 10}, {"BOJAN", 20}});
    const std::string rows = whole.substr(0, whole.find("<a>[Povratak"));
    const std::string end = "<a>[Povratak</a>\n";
    const std::string notWhole = "Tabela akcionara nije pro\xc4\x8ditana cela: ";
    const std::string noTable = "Datoteka ne sadr\xc5\xbei tabelu akcionara: ";
    // A heading row with an odd tag spelling, inserted at the first "<tr>" of rows in the case
    // below.
    const std::string headingRow =
        "<tr>\n<th>Red. br.</th>\n<th>Naziv</th>\n<TH\tclass=x>Broj</th>\n"
        "<th>%</th>\n</tr>\n";
    struct Case {
        const char* what;
        std::string page;
        // message refers to notWhole or noTable, which outlive cases.
        const std::string& message;
    } cases[] = {
        {"the file ends inside the table", rows, notWhole},
        {"items left over after the last row", rows + "<tr>\n<td>3.</td>\n" + end, notWhole},
        {"most names wrapped in a further tag",
         test::registerPage({{"<b>ANA</b>", 10}, {"<b>BOJAN</b>", 20}, {"CEDA", 5}}), notWhole},
        {"a heading row among the rows",
         rows.substr(0, rows.find("<tr>")) + headingRow + rows.substr(rows.find("<tr>")) + end,
         notWhole},
        {"no rows", "<th>% od ukupne emisije</th>\n</tr>\n", noTable},
    };
    const auto oldPage = dir.write("staro.htm", whole);
    for (const Case& c : cases) {
        const auto newPage = dir.write("novo.htm", c.page);
        const Outcome run = runTool("'" + oldPage.string() + "' '" + newPage.string() + "'", dir);
        // Each broken page must end with status 3, an exact message naming the new page, and the
        // grid heading on standard output.
        EXPECT_EQ(run.status, 3) << c.what;
        EXPECT_EQ(run.err, "stanjomer-cli: " + c.message + newPage.string() + "\n") << c.what;
        EXPECT_NE(run.out.find("Akcionar\tStaro"), std::string::npos) << c.what;
    }
    // The rows read before the cut are still compared: BOJAN shows 20 on both sides.
    const Outcome rowsShown = runTool(
        "--page ranking '" + oldPage.string() + "' '" + dir.write("novo.htm", rows).string() + "'",
        dir);
    EXPECT_EQ(rowsShown.status, 3);
    EXPECT_NE(rowsShown.out.find("\tBOJAN\t20\t20\t"), std::string::npos) << rowsShown.out;
    // The whole page compared with itself succeeds, so the failures above come from the new pages
    // alone.
    EXPECT_EQ(runTool("'" + oldPage.string() + "' '" + oldPage.string() + "'", dir).status, 0);
}

TEST(StanjomerCli, ReportsAStandardOutputThatCannotBeWritten) {
    test::TempDir dir;
    const std::string workbook = "'" + (dir.path() / "r.xls").string() + "' ";
    // For every command from toolCommands, three outputs: the full grid, a short one with the
    // other grid and --first-12, and just the workbook path after --xls; /dev/full makes every
    // write fail with "no space", so with the short outputs only the final flush can fail.
    for (const ToolCommand& command : toolCommands()) {
        // Large and small results alike: a write fails, or only the final flush does.
        for (const std::string& options :
             {std::string(), command.otherGrid + "--first-12 ", "--xls " + workbook}) {
            const std::string arguments = command.arguments(options);
            Outcome full = runTool(arguments + " >/dev/full", dir);
            EXPECT_EQ(full.status, 1) << arguments;
            EXPECT_NE(full.err.find("stanjomer-cli: Gre\xc5\xa1ka pri pisanju na standardni izlaz: "
                                    "nema mesta na disku"),
                      std::string::npos)
                << arguments << full.err;
        }
    }
}

// Runs the tool as an unprivileged user when the tests run as root.
std::string unprivileged() {
    // setpriv runs the tool as nobody with no supplementary groups, because root is not stopped by
    // the read-only permissions of the locked folder.
    return ::geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
}

TEST(StanjomerCli, NamesTheWorkbookThatCannotBeSavedAndWhy) {
    test::TempDir dir;
    test::handToUnprivileged(dir.path());
    const std::string oldPage = kSamples + "staro-stanje.htm";
    const std::string newPage = kSamples + "novo-stanje.htm";
    const std::string pages = "'" + oldPage + "' '" + newPage + "'";
    // The unprivileged user runs copies it can reach, wherever the checkout is.
    const test::UnprivilegedCopies copies({kTool, oldPage, newPage});
    const std::string copiedPages =
        "'" + copies.of(oldPage).string() + "' '" + copies.of(newPage).string() + "'";
    const std::string folder = dir.path().string();
    // A folder named like a workbook, so saving meets a folder where a file is expected.
    std::filesystem::create_directory(dir.path() / "folder.xls");
    std::filesystem::create_directory(dir.path() / "locked");
    test::handToUnprivileged(dir.path() / "locked");
    // Mode 0555 lets the unprivileged owner read and enter the folder but not create a file in it.
    std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms(0555));
    // A 300-character name part is longer than the 255-byte name limit of common Linux file
    // systems.
    const std::string tooLong = folder + "/" + std::string(300, 'n') + ".xls";
    struct Case {
        std::string shell;  // shell statements before the tool runs
        std::string runAs;  // what the tool's name is prefixed with
        std::string target;
        std::string error;  // UTF-8
    };
    const Case cases[] = {
        {"", "", folder + "/missing/r.xls",
         "Excel datoteka \"" + folder +
             "/missing/r.xls\" ne mo\xc5\xbe"
             "e da se napravi: datoteka ili folder ne postoji"},
        {"", "", folder + "/folder.xls",
         "Excel datoteka \"" + folder +
             "/folder.xls\" ne mo\xc5\xbe"
             "e da se napravi: to je folder, a ne datoteka"},
        {"", "", tooLong,
         "Excel datoteka \"" + tooLong +
             "\" ne mo\xc5\xbe"
             "e da se napravi: ime je preduga\xc4\x8dko"},
        {"", "", folder + "/\xe6\x97\xa5.xls",
         "Excel datoteka \"" + folder +
             "/?.xls\" ne mo\xc5\xbe"
             "e da se napravi: ime sadr\xc5\xbei znak koji kodna strana "
             "programa ne mo\xc5\xbe"
             "e da zapi\xc5\xa1"
             "e"},
        {"", unprivileged(), folder + "/locked/r.xls",
         "Excel datoteka \"" + folder +
             "/locked/r.xls\" ne mo\xc5\xbe"
             "e da se napravi: nema prava upisa u folder \"" +
             folder + "/locked\""},
        // A file size limit stands for a full disk: a write fails while the sheet is saved.
        {"trap '' XFSZ; ulimit -f 1; ", "", folder + "/limited.xls",
         "Gre\xc5\xa1ka pri pisanju datoteke \"" + folder +
             "/limited.xls\": datoteka je prevelika"},
    };
    const std::string errFile = (dir.path() / "stderr.txt").string();
    for (const Case& c : cases) {
        const bool asOther = !c.runAs.empty();
        // A case for another user is skipped when that user cannot reach the copies; the skip is
        // reported at the end so the other cases still run.
        if (asOther && !copies.unreachable().empty())
            continue;
        std::string command = c.shell + "LC_ALL=C " + c.runAs;
        command += asOther ? copies.of(kTool).string() : kTool;
        command += " --xls '" + c.target + "' ";
        command += asOther ? copiedPages : pages;
        command += " >/dev/null 2>'" + errFile + "'";
        const int status = std::system(command.c_str());  // NOLINT(concurrency-mt-unsafe)
        // std::system returns a wait status, so the exit code counts only after WIFEXITED.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.target << " " << status;
        std::ifstream err(errFile);
        const std::string text(std::istreambuf_iterator<char>(err), {});
        EXPECT_EQ(text, "stanjomer-cli: " + c.error + "\n") << c.target;
    }
    // Nothing was left behind: no workbook, no temporary file.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    // Only the prepared folders and the captured standard error remain, so a failed save leaves
    // neither a partial workbook nor a temporary file.
    EXPECT_EQ(left, (std::vector<std::string>{"folder.xls", "locked", "stderr.txt"}));
    if (!copies.unreachable().empty())
        GTEST_SKIP() << "the locked folder was not tried: " << copies.unreachable();
}

TEST(StanjomerCli, RefusesADeviceGivenAsAPage) {
    test::TempDir dir;
    // /dev/zero must be refused with status 1 before any of it is read, with nothing on standard
    // output.
    Outcome device = runTool("/dev/zero '" + kSamples + "novo-stanje.htm'", dir);
    EXPECT_EQ(device.status, 1);
    EXPECT_EQ(device.err,
              "stanjomer-cli: Datoteka se ne mo\xc5\xbe"
              "e otvoriti \"/dev/zero\": to nije obi\xc4\x8dna datoteka, nego ure\xc4\x91"
              "aj, cev ili uti\xc4\x8dnica\n");
    EXPECT_TRUE(device.out.empty());
}

// Running out of memory while comparing or filling names both pages in Serbian and exits
// with 1, as running out while reading names its page. The tool runs with ever more address
// space, from what a run on the small samples needs on: runs end in reading, in comparing
// or filling, and at last not at all. Release builds only (the sanitizers' shadow memory
// needs terabytes of address space).
TEST(StanjomerCli, RunningOutOfMemoryWhileComparingNamesBothPages) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocation limits are tested in the release build";
#else
    test::TempDir dir;
    const auto limited = [&](const std::string& arguments, std::size_t kilobytes) {
        // ulimit -v counts kilobytes and limits the shell and the tool it starts.
        return runTool(arguments, dir, "ulimit -v " + std::to_string(kilobytes) + "; ");
    };
    // The least address space in which the samples compare, to a megabyte.
    const std::string samples =
        "'" + kSamples + "staro-stanje.htm' '" + kSamples + "novo-stanje.htm'";
    // A binary search between 1 MB and 4 GB (4 << 20 KB): a run that succeeds lowers high, a
    // failing one raises low, until they are within 1 MB, so high ends as the least limit found at
    // which the samples compare.
    std::size_t low = 1024;
    std::size_t high = 4u << 20;
    // The upper bound must itself succeed, or the search would have no meaning.
    ASSERT_EQ(limited(samples, high).status, 0);
    while (high - low > 1024) {
        const std::size_t middle = (low + high) / 2;
        (limited(samples, middle).status == 0 ? high : low) = middle;
    }

    std::vector<std::pair<std::string, int> > oldHolders, newHolders;
    for (int i = 0; i < 50000; ++i) {
        oldHolders.emplace_back("HOLDER " + std::to_string(i), 1000 + i);
        // 50,000 holders in each page; every odd-numbered holder gains one share, so half the rows
        // change.
        newHolders.emplace_back("HOLDER " + std::to_string(i), 1000 + i + i % 2);
    }
    const std::string oldPage = dir.write("old.htm", test::registerPage(oldHolders)).string();
    const std::string newPage = dir.write("new.htm", test::registerPage(newHolders)).string();
    const std::string comparing =
        "stanjomer-cli: Gre\xc5\xa1ka pri pore\xc4\x91"
        "enju datoteka \"" +
        oldPage + "\" i \"" + newPage + "\": nema dovoljno memorije\n";
    const std::string reading = "stanjomer-cli: Gre\xc5\xa1ka pri \xc4\x8ditanju datoteke \"";
    const std::string pages = "'" + oldPage + "' '" + newPage + "'";
    std::set<std::string> endings;
    // From high upward in 1 MB steps, for at most 512 MB more, until a run succeeds; each failing
    // run must exit with 1, print nothing, and name both pages when comparing or one file when
    // reading.
    for (std::size_t kilobytes = high; kilobytes < high + (512u << 10); kilobytes += 1024) {
        const Outcome run = limited(pages, kilobytes);
        if (run.status == 0)
            break;
        const bool named = run.err == comparing ||
                           (run.err.rfind(reading, 0) == 0 &&
                            run.err.find("\": nema dovoljno memorije\n") != std::string::npos);
        ASSERT_TRUE(run.status == 1 && named && run.out.empty())
            << run.status << " " << run.err << " with " << kilobytes << " KB";
        endings.insert(run.err == comparing ? "comparing" : "reading");
    }
    // Both kinds of ending must occur somewhere along the steps.
    EXPECT_EQ(endings, (std::set<std::string>{"comparing", "reading"}));
#endif
}

TEST(StanjomerCli, SavesUnderTheNameGivenOrRefusesIt) {
    test::TempDir dir;
    const std::string folder = dir.path().string();
    std::filesystem::create_directory(dir.path() / "out");
    const std::string refused = "stanjomer-cli: Excel datoteka \"";
    const std::string cannot =
        "\" ne mo\xc5\xbe"
        "e da se napravi: ";
    struct Case {
        std::string name;
        int status;
        std::string out;  // the path printed
        std::string err;
    };
    // An .xls ending in any case is kept as given, another ending is replaced by .xls, and a
    // trailing slash, an existing folder or a backslash in the name is refused with status 1.
    const Case cases[] = {
        {folder + "/R.XLS", 0, folder + "/R.XLS\n", ""},
        {folder + "/Mixed.Xls", 0, folder + "/Mixed.Xls\n", ""},
        {folder + "/plain.txt", 0, folder + "/plain.xls\n", ""},
        {folder + "/out/", 1, "",
         refused + folder + "/out/" + cannot +
             "ime se zavr\xc5\xa1"
             "ava znakom \"/\", pa je to ime foldera\n"},
        {folder + "/out", 1, "",
         refused + folder + "/out" + cannot + "to je folder, a ne datoteka\n"},
        {folder + "/a\\b.xls", 1, "",
         refused + folder + "/a\\b.xls" + cannot +
             "znak \"\\\" u imenu bi bio separator foldera, pa bi datoteka dobila drugo ime\n"},
    };
    // Every command saves under the same names, so later runs overwrite earlier workbooks.
    for (const ToolCommand& command : toolCommands()) {
        for (const Case& c : cases) {
            Outcome outcome = runTool(command.arguments("--xls '" + c.name + "' "), dir);
            EXPECT_EQ(outcome.status, c.status) << command.word << c.name;
            EXPECT_EQ(outcome.out, c.out) << command.word << c.name;
            EXPECT_EQ(outcome.err, c.err) << command.word << c.name;
        }
    }
    // Exactly the printed files were written: nothing beside them, nothing in the folder.
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        written.push_back(entry.path().lexically_relative(dir.path()).string());
    std::sort(written.begin(), written.end());
    // Besides the three workbooks and the empty out folder, only stderr.txt may be present: no
    // plain.txt, and nothing inside out.
    EXPECT_EQ(written,
              (std::vector<std::string>{"Mixed.Xls", "R.XLS", "out", "plain.xls", "stderr.txt"}));
}

}  // namespace
}  // namespace cli
