/*
 * Drives the main window's workflow through a recording host and an in-memory clipboard. Each run
 * fills the two file fields and presses OK, then checks the recorded events (cursor, focus,
 * messages, command state), the rows of the two tables, the grid views and the copied text. The
 * fixture sets "." as the thousands separator and installs the clipboard before the form is
 * created, and detaches the clipboard when it is destroyed. Cases cover name checks, a file
 * vanishing, memory running out in a child process, pages without a table or cut short, issuer and
 * date checks, and copy formatting.
 */
#include <gtest/gtest.h>

#include <set>

#include "RecordingHost.h"
#include "compare/ReaderMessages.h"
#include "platform/Clipboard.h"
#include "platform/InOutError.h"
#include "platform/RegionalSettings.h"
#include "tests/ChildCheck.h"
#include "tests/RegisterPageText.h"
#include "tests/TempDir.h"
#include "workflow/MainWorkflow.h"
#include "workflow/Messages.h"
#include "workflow/PageChecks.h"

namespace workflow {
namespace {

using Events = std::vector<std::string>;

// STANJOMER_SOURCE_DIR comes from the build, so the sample pages are found in the source tree
// wherever the tests run.
const std::filesystem::path kSamples = std::filesystem::path(STANJOMER_SOURCE_DIR) / "samples";
const std::filesystem::path kOldSample = kSamples / "staro-stanje.htm";
const std::filesystem::path kNewSample = kSamples / "novo-stanje.htm";

using test::registerPage;

class MainWorkflowTest : public ::testing::Test {
  protected:
    // Separator and clipboard are set before FormCreate. The events the form raises while it is
    // created are then dropped, so each test sees only its own.
    MainWorkflowTest() : main(host) {
        platform::setThousandsSeparator(".");
        platform::setClipboardBackend(&clipboard);
        main.FormCreate();
        host.events.clear();
    }
    // Resets the global backend so it never points at this fixture's clipboard after the member is
    // destroyed.
    ~MainWorkflowTest() override { platform::setClipboardBackend(nullptr); }

    RunOutcome run(const std::filesystem::path& oldFile, const std::filesystem::path& newFile) {
        main.editFile1 = oldFile;
        main.editFile2 = newFile;
        return main.btnOkClick();
    }
    std::string copy() {
        main.btnClipboardClick();
        return clipboard.text();
    }
    // Counts line breaks plus one for non-empty text: "a\r\nb" gives 2 and "" gives 0, so a copy
    // of 12 rows and a header gives 13.
    static size_t lines(const std::string& text) {
        return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) +
               (text.empty() ? 0 : 1);
    }

    test::RecordingHost host;
    platform::MemoryClipboard clipboard;
    // Takes the host by reference; it is declared before main, so it is constructed first.
    MainWorkflow main;
    test::TempDir dir;
};

// Both fields are checked for being empty before either is checked for existing. A missing first
// file with an empty second field therefore reports the empty field and focuses editFile2.
TEST_F(MainWorkflowTest, ChecksBothNamesBeforeEitherFileAndFocusesTheFieldConcerned) {
    const auto missing = dir.path() / "missing.htm";
    constexpr auto kOld = FocusTarget::EditFile1;
    constexpr auto kNew = FocusTarget::EditFile2;
    struct Case {
        std::filesystem::path first, second;
        Events expected;
        NameCheck check;
        FocusTarget field;
    } cases[] = {
        {"",
         "",
         {"warning: Nije izabrana datoteka.", "focus: editFile1"},
         NameCheck::NoFileChosen,
         kOld},
        {missing,
         "",
         {"warning: Nije izabrana datoteka.", "focus: editFile2"},
         NameCheck::NoFileChosen,
         kNew},
        {missing,
         kNewSample,
         {"error: Datoteka ne postoji.", "focus: editFile1"},
         NameCheck::FileMissing,
         kOld},
        {kOldSample,
         dir.path(),
         {"error: Datoteka ne postoji.", "focus: editFile2"},  // a folder
         NameCheck::FileMissing,
         kNew},
        {" ",
         kNewSample,
         {"error: Datoteka ne postoji.", "focus: editFile1"},  // blanks are a name
         NameCheck::FileMissing,
         kOld},
    };
    // The same form is reused for every case, so events are cleared each time. No case completes a
    // run, so the commands stay disabled throughout.
    for (const auto& c : cases) {
        host.events.clear();
        const RunOutcome outcome = run(c.first, c.second);
        EXPECT_EQ(host.events, c.expected) << c.first << " / " << c.second;
        EXPECT_FALSE(main.commandsEnabled());
        EXPECT_FALSE(outcome.ran());
        EXPECT_EQ(outcome.failedCheck, c.check) << c.first << " / " << c.second;
        EXPECT_EQ(outcome.field, c.field) << c.first << " / " << c.second;
    }
}

TEST_F(MainWorkflowTest, SameFileTwiceReportsNoDifferencesAndEnablesTheCommands) {
    // Comparing a page with itself yields no change rows, but the ranking table still lists every
    // holder of the page.
    run(kNewSample, kNewSample);
    EXPECT_EQ(host.events, (Events{"cursor: hourglass", "cursor: normal", "focus: gridPromene",
                                   "commands: enabled",
                                   "information: Nema razlika izmedju starog i novog stanja."}));
    EXPECT_EQ(main.dbPromene.StoredRowCount(), 0u);
    EXPECT_EQ(main.dbRedosled.StoredRowCount(), 39u);
    EXPECT_TRUE(main.commandsEnabled());
}

TEST_F(MainWorkflowTest, KeepsOnlyChangedRowsAcrossARunWithTheFocusInTheRankingGrid) {
    // The filter is switched on before any run, and the run must respect it: 20 of the 40 ranking
    // rows remain, and all 40 come back when it is switched off.
    main.activePage = Page::Redosled;
    main.samoSaPromenama = true;
    main.checkPromena_Click();
    run(kOldSample, kNewSample);
    EXPECT_EQ(host.events.at(2), "focus: gridRedosled");
    EXPECT_EQ(main.grids.viewRedosled->DataController.RecordCount(), 20u);
    main.samoSaPromenama = false;
    main.checkPromena_Click();
    EXPECT_EQ(main.grids.viewRedosled->DataController.RecordCount(), 40u);
}

// A successful run first enables the commands. The file is then written and removed, so the name
// passes as typed but reading fails.
TEST_F(MainWorkflowTest, AFileRemovedBeforeTheReadLeavesBothTablesEmptyAndTheCursorNormal) {
    run(kOldSample, kNewSample);
    const auto gone = dir.write("gone.htm", registerPage({{"A", 1}}));
    main.editFile1 = gone;
    std::filesystem::remove(gone);
    host.events.clear();
    // The error escapes ShowPromene, yet both tables end empty, their controls are re-enabled, the
    // cursor is restored and the commands stay enabled.
    EXPECT_THROW(main.ShowPromene(), platform::EInOutError);
    EXPECT_EQ(host.events, (Events{"cursor: hourglass", "cursor: normal"}));
    EXPECT_EQ(main.dbPromene.StoredRowCount(), 0u);
    EXPECT_EQ(main.dbRedosled.StoredRowCount(), 0u);
    EXPECT_FALSE(main.dbPromene.ControlsDisabled());
    EXPECT_FALSE(main.dbRedosled.ControlsDisabled());
    EXPECT_TRUE(main.commandsEnabled());
}

// Running out of memory while comparing or filling is reported in Serbian naming both
// pages, with both tables left empty and the cursor normal; reading names its own page.
// Each run gets a megabyte more address space than the one before, so that runs end in
// reading, in comparing or filling, and at last not at all. Allocation limits and the
// sanitizers' shadow memory do not mix: release builds on Linux only.
TEST_F(MainWorkflowTest, RunningOutOfMemoryWhileComparingNamesBothPages) {
#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
    GTEST_SKIP() << "allocation limits are tested in the release build on Linux";
#else
    // 50000 holders, where every odd-numbered one gains a share on the new page, so 25000 rows
    // change. That makes comparing and filling large enough to run out of a small limit.
    std::vector<std::pair<std::string, int> > oldHolders, newHolders;
    for (int i = 0; i < 50000; ++i) {
        oldHolders.emplace_back("HOLDER " + std::to_string(i), 1000 + i);
        newHolders.emplace_back("HOLDER " + std::to_string(i), 1000 + i + i % 2);
    }
    main.editFile1 = dir.write("old.htm", registerPage(oldHolders));
    main.editFile2 = dir.write("new.htm", registerPage(newHolders));
    const std::string comparing = std::string(messages::kCompareFailed) + " \"" +
                                  main.editFile1.string() + "\" i \"" + main.editFile2.string() +
                                  "\": nema dovoljno memorije";
    // The child's exit status is the returned value, so the order matters: 0 is a full run, 1 a
    // compare failure reported properly, and 2 a read failure. The loop below accepts only these.
    enum Ended { kCompared, kComparingNamed, kReadingNamed, kTablesKept, kOtherError };
    const auto check = [&] {
        try {
            main.ShowPromene();
            return kCompared;
        } catch (const platform::EInOutError& error) {
            const std::string text = error.what();
            if (text == comparing) {
                // A compare failure counts only if it left both tables empty and the hourglass
                // off; otherwise it is kTablesKept and fails the test.
                return main.dbPromene.StoredRowCount() == 0 &&
                               main.dbRedosled.StoredRowCount() == 0 && !host.hourglass
                           ? kComparingNamed
                           : kTablesKept;
            }
            // A read failure must begin with the read-failed message and mention the lack of
            // memory.
            const bool reading = text.find("nema dovoljno memorije") != std::string::npos &&
                                 text.rfind(compare::messages::kReadFailed, 0) == 0;
            return reading ? kReadingNamed : kOtherError;
        }
    };
    // The limit given to each child is measured from what this process already uses, so the steps
    // below are the extra room on top of it.
    const std::size_t inUse = test::addressSpaceInUse();
    std::set<std::string> endings;
    // Steps from 1 MB up to 511 MB more, stopping at the first run that completes. Every earlier
    // run must end in reading or comparing, and both endings must have occurred.
    for (std::size_t extra = 1 << 20; extra < (512u << 20); extra += 1 << 20) {
        const std::string ended = test::inChild(check, inUse + extra);
        if (ended == "exit 0")
            break;
        ASSERT_TRUE(ended == "exit 1" || ended == "exit 2")
            << ended << " with " << (extra >> 20) << " MB more";
        endings.insert(ended);
    }
    EXPECT_EQ(endings, (std::set<std::string>{"exit 1", "exit 2"}));
#endif
}

// A page without a shareholder table is reported, not taken for "no differences".
TEST_F(MainWorkflowTest, ReportsAPageWithoutAShareholderTable) {
    const auto empty = dir.write("empty.htm",
                                 "<html>Stranica nije prona\xf0"
                                 "ena</html>");
    // The same page in both fields gives the table warning twice, once for each side, after the
    // run itself has completed.
    const RunOutcome both = run(empty, empty);
    EXPECT_TRUE(both.ran());
    EXPECT_TRUE(both.oldPageWithoutTable && both.newPageWithoutTable);
    const std::string warning =
        "warning: Datoteka ne sadr\x9ei tabelu akcionara: " + empty.string();
    EXPECT_EQ(host.events, (Events{"cursor: hourglass", "cursor: normal", "focus: gridPromene",
                                   "commands: enabled", warning, warning}));
    host.events.clear();
    const RunOutcome newOnly = run(kOldSample, empty);
    EXPECT_FALSE(newOnly.oldPageWithoutTable);
    EXPECT_TRUE(newOnly.newPageWithoutTable);
    EXPECT_EQ(host.events.back(), warning);
    // The outcome's combined flag stays off when both sample pages have tables.
    EXPECT_FALSE(run(kOldSample, kNewSample).pageWithoutTable());
}

// A page cut off inside its table is named as a page without one, its rows still shown.
TEST_F(MainWorkflowTest, ReportsAPageNotReadWhole) {
    const std::string page = test::registerPage({{"ANA", 10}, {"BOJAN", 20}});
    // Cutting before the "[Povratak" link leaves the rows but not what follows the table, so the
    // page counts as not read whole.
    const auto cut = dir.write("odsecena.htm", page.substr(0, page.find("<a>[Povratak")));
    run(kOldSample, dir.write("cela.htm", page));
    const size_t rowsOfTheWholePage = main.dbRedosled.StoredRowCount();
    const RunOutcome outcome = run(kOldSample, cut);
    EXPECT_TRUE(outcome.ran());
    EXPECT_FALSE(outcome.pageWithoutTable());
    EXPECT_FALSE(outcome.oldPageNotReadWhole);
    EXPECT_TRUE(outcome.newPageNotReadWhole);
    EXPECT_EQ(host.events.back(),
              "warning: Tabela akcionara nije pro\xe8itana cela: " + cut.string());
    // The ranking table has as many rows as for the whole page, so the rows read before the cut
    // are kept.
    EXPECT_EQ(main.dbRedosled.StoredRowCount(), rowsOfTheWholePage);
    EXPECT_FALSE(run(kOldSample, kNewSample).pageNotReadWhole());
}

const std::filesystem::path kOtherIssuer =
    std::filesystem::path(STANJOMER_SOURCE_DIR) / "tests/pages/drugi-emitent.htm";

struct PageCheckCase {
    const char* label;
    std::filesystem::path oldFile;
    std::filesystem::path newFile;
    Events warnings;
};

// Lets gtest print a case by its label instead of dumping the struct's bytes.
void PrintTo(const PageCheckCase& c, std::ostream* os) {
    *os << c.label;
}

class PageChecksOfARun : public MainWorkflowTest,
                         public ::testing::WithParamInterface<PageCheckCase> {};

// Pages of two issuers, or the newer page given as the old one, gave made-up changes.
TEST_P(PageChecksOfARun, WarnsOfTwoIssuersAndOfPagesInTheWrongOrder) {
    // These warnings never stop the run; only the events starting with "warning: " are kept for
    // comparison.
    EXPECT_TRUE(run(GetParam().oldFile, GetParam().newFile).ran());
    Events warnings;
    for (const std::string& event : host.events) {
        if (event.starts_with("warning: "))
            warnings.push_back(event);
    }
    EXPECT_EQ(warnings, GetParam().warnings);
}

const std::string kIssuers = "warning: Stranice su razli\xe8itih emitenata: ";
const std::string kOrder = "warning: Staro stanje je novije od novog: ";

// The order warning names the date of the page in the old field first. "Reversed" thus gives the
// newer date before the older.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageChecksOfARun,
    ::testing::Values(
        PageCheckCase{"InOrder", kOldSample, kNewSample, {}},
        PageCheckCase{"SamePage", kNewSample, kNewSample, {}},
        PageCheckCase{"Reversed", kNewSample, kOldSample, {kOrder + "01.12.2026. i 01.10.2026."}},
        PageCheckCase{"TwoIssuers",
                      kOldSample,
                      kOtherIssuer,
                      {kIssuers + "PRIMER INDUSTRIJA A.D. NOVI SAD i DRUGI EMITENT A.D. BEOGRAD"}},
        PageCheckCase{"Both",
                      kNewSample,
                      kOtherIssuer,
                      {kIssuers + "PRIMER INDUSTRIJA A.D. NOVI SAD i DRUGI EMITENT A.D. BEOGRAD",
                       kOrder + "01.12.2026. i 01.11.2026."}}),
    [](const ::testing::TestParamInfo<PageCheckCase>& row) {
        return std::string(row.param.label);
    });

TEST_F(MainWorkflowTest, ChecksPagesOnlyOnWhatBothGiveAfterTheMissingTable) {
    // A page with issuer and date but no table. Its identity is still used, so the issuer warning
    // follows the missing-table warning.
    const auto noTable = dir.write("bez.htm", "<p>Emitent: DRUGI, stanje na dan 02.12.2026</p>");
    const auto undated =
        dir.write("bez-datuma.htm", "<p>Emitent: PRIMER</p>\n" + registerPage({{"ANA", 1}}));
    run(kNewSample, noTable);
    EXPECT_EQ(host.events.back(),
              "warning: Stranice su razli\xe8itih emitenata: PRIMER INDUSTRIJA A.D. NOVI SAD i "
              "DRUGI");
    EXPECT_EQ(host.events.end()[-2],
              "warning: Datoteka ne sadr\x9ei tabelu akcionara: " + noTable.string());
    // The identity taken from the table-less page is kept in the last run's result.
    EXPECT_EQ(main.lastRun().newPage,
              (compare::PageIdentity{"DRUGI", compare::CalendarDate{2026, 12, 2}}));
    host.events.clear();
    // The undated page leaves only one warning to be raised in this run.
    run(kNewSample, undated);
    EXPECT_EQ(std::count_if(host.events.begin(), host.events.end(),
                            [](const std::string& e) { return e.starts_with("warning: "); }),
              1);
}

TEST(PageIdentityText, NamesWhatThePageGives) {
    const compare::CalendarDate date{2026, 10, 1};
    // Issuer and date are joined with ", stanje na dan"; each alone gives its own phrasing; with
    // neither, the text is empty.
    EXPECT_EQ(pageIdentityText({"PRIMER A.D.", date}),
              "Emitent: PRIMER A.D., stanje na dan 01.10.2026.");
    EXPECT_EQ(pageIdentityText({"PRIMER A.D.", std::nullopt}), "Emitent: PRIMER A.D.");
    EXPECT_EQ(pageIdentityText({std::nullopt, date}), "Stanje na dan 01.10.2026.");
    EXPECT_EQ(pageIdentityText({}), "");
}

TEST_F(MainWorkflowTest, CopiesTheFirstTwelveRowsOfWhatTheGridShowsAndThenShowsAllAgain) {
    run(kOldSample, kNewSample);
    main.activePage = Page::Redosled;
    // The first twelve visible rows are copied with the header (13 lines). Afterwards the grid
    // shows all 40 rows again.
    EXPECT_TRUE(main.kopirajPrvih12());
    EXPECT_EQ(lines(copy()), 13u);
    EXPECT_EQ(host.events.back(), "information: Informacije su iskopirane na clipboard.");
    EXPECT_EQ(main.grids.viewRedosled->DataController.RecordCount(), 40u);

    // Only changed rows: the first 12 of them, even with unchanged rows between them.
    main.samoSaPromenama = true;
    main.checkPromena_Click();
    const std::string changed = copy();
    EXPECT_EQ(lines(changed), 13u);
    // No copied row ends in a zero difference, so unchanged rows between changed ones are skipped
    // rather than counted among the twelve.
    EXPECT_EQ(changed.find("\t0\r\n"), std::string::npos);
    EXPECT_NE(changed.find("INVESTICIONA GRUPA SAVA"), std::string::npos);  // the 12th changed row
    EXPECT_EQ(changed.find("MILO\x8a"
                           "EVI\xc6 BRANKO"),
              std::string::npos);  // the 13th

    // Copying everything under the filter gives the header and the 20 changed rows (21 lines);
    // without it, the header and all 40 (41 lines).
    main.menuClipboard_SveClick();
    EXPECT_EQ(lines(copy()), 21u);
    main.samoSaPromenama = false;
    main.checkPromena_Click();
    EXPECT_EQ(lines(copy()), 41u);
}

TEST_F(MainWorkflowTest, CopiesExactTextWithZerosAndEmptyCells) {
    const auto oldFile = dir.write("old.htm", registerPage({{"A", 1234567}, {"B", 5}, {"C", 7}}));
    const auto newFile = dir.write("new.htm", registerPage({{"B", 5}, {"A", 1000}, {"N", 3}}));
    run(oldFile, newFile);
    // The changes page lies two groups side by side, with missing cells left empty. The fixture's
    // "." separator shows in 1.234.567 and in its difference −1.233.567.
    EXPECT_EQ(copy(),
              "Akcionar\tStaro\tNovo\tRazlika\tAkcionar\tStaro\tNovo\tRazlika\r\n"
              "N\t\t3\t3\tA\t1.234.567\t1.000\t-1.233.567\r\n"
              "\t\t\t\tC\t7\t\t-7");
    main.activePage = Page::Redosled;
    // The ranking copy writes 0 for a missing rank or holding, where the grid shows "-". C has
    // left, so its new rank is 0.
    EXPECT_EQ(copy(),
              "Stari red.br.\tNovi red.br.\tAkcionar\tStaro stanje\tNovo stanje\tRazlika\r\n"
              "2\t1\tB\t5\t5\t0\r\n"
              "1\t2\tA\t1.234.567\t1.000\t-1.233.567\r\n"
              "0\t3\tN\t0\t3\t3\r\n"
              "3\t0\tC\t7\t0\t-7");
    // Dragging "Akcionar" to the front moves it in the copy too.
    auto& view = *main.grids.viewRedosled;
    // The column is moved by its current index, and the copy follows the order the view shows.
    view.MoveColumn(view.ColumnByFieldName("Name")->Index(), 0);
    EXPECT_TRUE(copy().starts_with("Akcionar\tStari red.br.\tNovi red.br.\t"));
}

TEST_F(MainWorkflowTest, RankingGridShowsZerosAsDashOrNothingAndColoursChangedRows) {
    const auto oldFile = dir.write("old.htm", registerPage({{"A", 10}, {"B", 5}, {"C", 7}}));
    const auto newFile = dir.write("new.htm", registerPage({{"B", 5}, {"A", 12}, {"N", 3}}));
    run(oldFile, newFile);
    auto& view = *main.grids.viewRedosled;
    auto shown = [&](const char* field, size_t row) {
        return view.ColumnByFieldName(field)->ShownText(row);
    };
    EXPECT_EQ(shown("SharesDiff", 0), "");  // B unchanged
    EXPECT_EQ(shown("Num1", 2), "-");       // N is new
    EXPECT_EQ(shown("Shares1", 2), "-");
    EXPECT_EQ(shown("Num2", 3), "-");  // C left
    EXPECT_EQ(shown("Shares2", 3), "-");
    EXPECT_EQ(shown("SharesDiff", 3), "-7");

    // The font colour is preset to 0x123456 as a marker. Unchanged and selected rows keep it,
    // while changed rows take the green or red text colour. `done` stays false, so the default
    // drawing still runs.
    auto colourOf = [&](size_t row, bool selected) {
        grid::TcxCanvas canvas;
        canvas.FontColor = 0x123456;
        bool done = false;
        view.OnCustomDrawCell(view, canvas, {view.ColumnByFieldName("Name"), row, selected}, done);
        EXPECT_FALSE(done);
        return canvas.FontColor;
    };
    EXPECT_EQ(colourOf(0, false), 0x123456);
    EXPECT_EQ(colourOf(1, false), kTextGreenColor);
    EXPECT_EQ(colourOf(3, false), kTextRedColor);
    EXPECT_EQ(colourOf(3, true), 0x123456);
}

}  // namespace
}  // namespace workflow
