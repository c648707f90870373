// The program's two result grids saved through the workflow's "Excel" command.

#include <gtest/gtest.h>
#include <fstream>
#include <functional>

#include "GridExportFixtures.h"
#include "export/cxXLSExport.h"
#include "platform/ProgramFolder.h"
#include "platform/RegionalSettings.h"
#include "tests/ChildCheck.h"
#include "tests/RegisterPageText.h"
#include "tests/TempDir.h"
#include "tests/workflow/RecordingHost.h"
#include "workflow/MainWorkflow.h"

namespace gridtest {
namespace {

using workflow::Page;

using test::registerPage;

class ProgramGridsExportTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        cx::InitXLSExportModule();
        cx::InitGridExportModule();
        DocumentProvider::registerClass();
    }
    ProgramGridsExportTest() : main(host) {
        platform::setThousandsSeparator(".");
        main.FormCreate();
    }
    // Old state: 30 holders; new state: every second holder has 100 more shares, the last
    // one left, one came with nothing and one with 5000 shares.
    void runOnThirtyHolders() {
        std::vector<std::pair<std::string, int>> oldHolders, newHolders;
        for (int i = 1; i <= 30; ++i)
            oldHolders.emplace_back("H" + std::to_string(i), 1000 - i);
        for (int i = 1; i < 30; ++i)
            newHolders.emplace_back("H" + std::to_string(i), 1000 - i + (i % 2 == 0 ? 100 : 0));
        newHolders.emplace_back("NEW", 0);
        newHolders.emplace_back("NEWER", 5000);
        main.editFile1 = dir.write("old.htm", registerPage(oldHolders));
        main.editFile2 = dir.write("new.htm", registerPage(newHolders));
        main.btnOkClick();
        host.events.clear();
    }
    Document& exportPage(Page which) {
        auto& grid = which == Page::Promena ? main.grids.gridPromene : main.grids.gridRedosled;
        cx::RunGridExport("grid", DocumentProvider::kExportType, &grid, true, true, true, "", "",
                          "", "xls");
        return DocumentProvider::last();
    }
    // The ranking page shown with all its rows, its table refilled with `rows` rows named
    // by `nameOf` and of difference `differenceOf`, ready to be saved.
    void showRankingOf(int rows, const std::function<std::string(int)>& nameOf,
                       const std::function<double(int)>& differenceOf) {
        runOnThirtyHolders();
        main.activePage = Page::Redosled;
        main.menuClipboard_SveClick();
        main.dbRedosled.EmptyTable();
        for (int i = 1; i <= rows; ++i) {
            main.dbRedosled.Append();
            main.dbRedosled.SetString("Name", nameOf(i));
            for (const char* field : {"Num1", "Num2", "Shares1", "Shares2", "RecNumber"})
                main.dbRedosled.SetInteger(field, i);
            main.dbRedosled.SetCurrency("SharesDiff", differenceOf(i));
            main.dbRedosled.Post();
        }
    }
    // The workbook the next "Excel" writes, not opened after it.
    std::filesystem::path saveAs(const char* fileName) {
        std::filesystem::path workbook = dir.path() / fileName;
        host.savedName = workbook;
        host.openAfterSave = false;
        return workbook;
    }

    test::RecordingHost host;
    workflow::MainWorkflow main;
    test::TempDir dir;
};

TEST_F(ProgramGridsExportTest, ChangesGridHasBandsCaptionsColoursAndNumbers) {
    runOnThirtyHolders();
    const Document& doc = exportPage(Page::Promena);
    const int records = static_cast<int>(main.dbPromene.StoredRowCount());
    EXPECT_EQ(doc.calls.at(1), "PrepareSheet 8x" + std::to_string(records + 2));
    EXPECT_EQ(doc.widths,
              (std::map<int, int>{
                  {0, 208}, {1, 58}, {2, 58}, {3, 58}, {4, 208}, {5, 58}, {6, 58}, {7, 58}}));
    EXPECT_EQ(doc.merges.at(0), (Merge{0, 0, 1, 4}));
    EXPECT_EQ(doc.merges.at(1), (Merge{4, 0, 1, 4}));
    EXPECT_EQ(doc.text(0, 0), "Kupovina");
    EXPECT_EQ(doc.text(4, 0), "Prodaja");
    EXPECT_EQ(doc.outOfSheet, 0);
    EXPECT_EQ(+doc.style(0, 0)->TextColor, 40960);
    EXPECT_EQ(+doc.style(4, 0)->TextColor, 160);
    const char* captions[] = {"Akcionar", "Staro", "Novo", "Razlika",
                              "Akcionar", "Staro", "Novo", "Razlika"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(doc.text(c, 1), captions[c]);
    EXPECT_EQ(doc.text(0, 2), "NEWER");
    EXPECT_EQ(doc.at(1, 2)->kind, cx::TcxVarType::Null);  // no old holding: an empty cell
    EXPECT_EQ(doc.text(3, 2), "5000");
    EXPECT_EQ(doc.at(3, 2)->kind, cx::TcxVarType::Integer);
    EXPECT_EQ(+doc.style(3, 2)->TextColor, 40960);
    EXPECT_EQ(+doc.style(7, 2)->TextColor, 160);
    EXPECT_EQ(+doc.style(2, 2)->TextColor, 0);
    EXPECT_EQ(doc.edges(3, 2), "LTRB");
    EXPECT_EQ(doc.edges(4, 2), "LTRB");
}

TEST_F(ProgramGridsExportTest, RankingGridWritesPositionsAsTextAndHoldingsAsNumbers) {
    runOnThirtyHolders();
    const Document& doc = exportPage(Page::Redosled);
    EXPECT_EQ(doc.calls.at(1), "PrepareSheet 6x33");
    EXPECT_EQ(doc.widths,
              (std::map<int, int>{{0, 80}, {1, 80}, {2, 360}, {3, 80}, {4, 80}, {5, 80}}));
    EXPECT_EQ(doc.text(0, 0), "Stari red.br.");
    EXPECT_EQ(doc.outOfSheet, 0);
    // Rows: H1..H29, NEW (new, 0 shares), NEWER, then H30 who left.
    EXPECT_EQ(doc.text(2, 30), "NEW");
    EXPECT_EQ(doc.text(0, 30), "-");  // a position of 0, as the grid shows it
    EXPECT_EQ(doc.at(0, 30)->kind, cx::TcxVarType::String);
    EXPECT_EQ(doc.text(2, 32), "H30");
    EXPECT_EQ(doc.text(1, 32), "-");
    EXPECT_EQ(doc.text(4, 32), "0");  // a holding of 0 stays the number 0
    EXPECT_EQ(doc.at(4, 32)->kind, cx::TcxVarType::Integer);
    EXPECT_EQ(doc.text(5, 32), "-970");
    EXPECT_EQ(doc.at(5, 32)->kind, cx::TcxVarType::Double);
    EXPECT_EQ(doc.text(5, 1), "0");
    EXPECT_EQ(+doc.style(2, 3)->TextColor, 0);  // rows are coloured on screen only
    EXPECT_EQ(doc.style(2, 3)->Alignment, 0);
    EXPECT_EQ(doc.style(3, 3)->Alignment, 1);
}

TEST_F(ProgramGridsExportTest, ExcelCommandSavesTheFirstTwelveOfWhatTheGridShows) {
    runOnThirtyHolders();
    const auto file = dir.path() / "izvestaj.txt";
    host.savedName = file;
    host.openAfterSave = true;
    main.activePage = Page::Redosled;
    main.samoSaPromenama = true;
    main.checkPromena_Click();
    main.btnExcelClick();
    const auto written = dir.path() / "izvestaj.xls";
    EXPECT_TRUE(std::filesystem::exists(written));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(host.events.at(0),
              "save dialog: " + (platform::programFolder() / "Promena redosleda.xls").string());
    EXPECT_EQ(host.events.at(1), "shell open: " + written.string());
    EXPECT_FALSE(main.grids.viewRedosled->DataController.Filter.Active());

    // The same grid into the in-memory document, restricted as the command restricts it.
    main.SetFilterRedosled();
    const Document& doc = exportPage(Page::Redosled);
    main.ClearFilterRedosled();
    // The first 12 changed rows, though unchanged rows lie between them: H2, H4, ... H24.
    EXPECT_EQ(doc.rows, 13);
    EXPECT_EQ(doc.text(2, 1), "H2");
    EXPECT_EQ(doc.text(2, 12), "H24");
}

TEST_F(ProgramGridsExportTest, ExcelCommandCancelledEmptyOrFailingLeavesTheGridWhole) {
    runOnThirtyHolders();
    main.activePage = Page::Promena;
    host.confirmSave = false;
    main.btnExcelClick();
    EXPECT_EQ(host.events, (std::vector<std::string>{
                               "save dialog: " +
                               (platform::programFolder() / "Promena broja akcija.xls").string()}));
    host.confirmSave = true;
    host.events.clear();

    host.savedName = std::filesystem::path();
    host.openAfterSave = false;
    main.btnExcelClick();
    EXPECT_EQ(host.events.back(), "warning: Nije izabrana datoteka.");

    host.savedName = dir.path() / "missing" / "x.xls";
    EXPECT_THROW(main.btnExcelClick(), cx::EcxGridExport);
    EXPECT_FALSE(main.grids.viewPromene->DataController.Filter.Active());
    EXPECT_EQ(main.grids.viewPromene->DataController.RecordCount(),
              main.dbPromene.StoredRowCount());

    // A name the program's code page cannot spell would be saved under another name.
    host.savedName = dir.path() / "\xd0\xb6.xls";
    EXPECT_THROW(main.btnExcelClick(), cx::EcxGridExport);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "?.xls"));

    host.savedName = dir.path() / "quiet.xls";
    host.events.clear();
    main.btnExcelClick();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "quiet.xls"));
    EXPECT_EQ(host.events.size(), 1u);  // only the dialog: an unchecked box opens nothing
}

// A sheet holds 65,536 rows: 65,536 records and their header are saved on two sheets.
TEST_F(ProgramGridsExportTest, RowsPastOneSheetAreSavedOnAFurtherSheet) {
    showRankingOf(
        65536, [](int) { return std::string("H"); }, [](int) { return 0.0; });
    const auto workbook = saveAs("big.xls");
    EXPECT_NO_THROW(main.btnExcelClick());
    EXPECT_TRUE(std::filesystem::exists(workbook));
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();  // no temporary left
    }
    const Document& doc = exportPage(Page::Redosled);
    ASSERT_EQ(doc.earlierSheets.size(), 1u);
    EXPECT_EQ(doc.earlierSheets.front().rows, 65536);
    EXPECT_EQ(doc.rows, 2);
    EXPECT_EQ(doc.text(2, 1), "H");
}

// A workbook the memory cannot hold is reported by its name, as any workbook that cannot
// be written is, and leaves no file. The child process gets no more address space than it
// has once the grid is filled. Allocation limits and the sanitizers' shadow memory do not
// mix: release builds on Linux only.
TEST_F(ProgramGridsExportTest, RunningOutOfMemoryWhileSavingNamesTheWorkbook) {
#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
    GTEST_SKIP() << "allocation limits are tested in the release build on Linux";
#else
    showRankingOf(
        60000, [](int i) { return "HOLDER " + std::to_string(i); },
        [](int i) { return static_cast<double>(i % 3); });
    const auto workbook = saveAs("large.xls");
    const std::string ended = test::inChild(
        [&] {
            try {
                main.btnExcelClick();
            } catch (const cx::EcxGridExport& error) {
                const std::string text = error.what();
                return text.find(workbook.string()) != std::string::npos &&
                               text.find("nema dovoljno memorije") != std::string::npos &&
                               !std::filesystem::exists(workbook)
                           ? 0
                           : 2;
            }
            return 1;
        },
        test::addressSpaceInUse() + (1 << 20));
    EXPECT_EQ(ended, "exit 0");
#endif
}

// A name of 64 MB is saved with less address space than one more copy of it would take:
// the grid hands the stored text to the workbook, which widens only the characters it
// keeps. Release builds on Linux only, as above.
TEST_F(ProgramGridsExportTest, AHugeNameIsSavedWithoutACopyOfIt) {
#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
    GTEST_SKIP() << "allocation limits are tested in the release build on Linux";
#else
    constexpr std::size_t kNameBytes = 64u << 20;
    showRankingOf(0, nullptr, nullptr);
    std::string name;
    name.reserve(kNameBytes);
    while (name.size() + 2 <= kNameBytes)
        name += "\x8A ";
    main.dbRedosled.Append();
    main.dbRedosled.SetString(main.dbRedosled.FieldIndex("Name"), std::move(name));
    main.dbRedosled.Post();
    const auto workbook = saveAs("huge.xls");
    const std::string ended = test::inChild(
        [&] {
            main.btnExcelClick();
            return std::filesystem::exists(workbook) ? 0 : 1;
        },
        test::addressSpaceInUse() + kNameBytes / 2);
    EXPECT_EQ(ended, "exit 0");
#endif
}

}  // namespace
}  // namespace gridtest
