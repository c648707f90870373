/*
 * Tests the driver entry points of the grid export: the file-name extension helper, the order in
 * which ExportGridToXls reports its failures, which export class a view gets, and how grid mode is
 * switched off for an export and restored afterwards. The suite registers the XLS export, the grid
 * export and DocumentProvider once, before any test. failureOf turns a thrown std::exception into
 * its message, so each failure can be compared as text. Exports that must fail write into a
 * temporary folder, and the tests check that the folder stays empty.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "GridExportFixtures.h"
#include "export/cxXLSExport.h"
#include "platform/SystemErrorText.h"
#include "tests/TempDir.h"

namespace gridtest {
namespace {

class DriverTest : public ::testing::Test {
  protected:
    // Registration runs once for the suite, so every test can export both through the XLS type and
    // through DocumentProvider's type.
    static void SetUpTestSuite() {
        cx::InitXLSExportModule();
        cx::InitGridExportModule();
        DocumentProvider::registerClass();
    }
    static bool emptyFolder(const test::TempDir& dir) {
        return std::filesystem::is_empty(dir.path());
    }
    // Returns what() of a std::exception thrown by action, or "no failure" when action returns
    // normally; exceptions of other types pass through uncaught.
    static std::string failureOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no failure";
    }
};

// The extension replaces the part after a dot in the final name only: dots in folder names (ana.d,
// a.b) do not count, a name without a dot gains the extension, and an empty extension leaves the
// name unchanged.
TEST_F(DriverTest, ChangesTheExtensionOfTheFileName) {
    struct Case {
        const char *name, *extension, *expected;
    } cases[] = {
        {"C:\\Stanjomer\\Promena broja akcija.xls", "xls",
         "C:\\Stanjomer\\Promena broja akcija.xls"},
        {"/home/ana/izvestaj.txt", "xls", "/home/ana/izvestaj.xls"},
        {"/home/ana/izvestaj", "xls", "/home/ana/izvestaj.xls"},
        {"/home/ana.d/izvestaj", "xls", "/home/ana.d/izvestaj.xls"},
        {"C:\\a.b\\c", "xls", "C:\\a.b\\c.xls"},
        {"/home/ana/izvestaj.txt", "", "/home/ana/izvestaj.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cx::ChangeFileExtension(c.name, c.extension), c.expected);
}

// The failures are checked in the order the driver meets them: a null grid, a missing active
// level, a missing view, an output file that cannot be created, and an unsupported export type.
TEST_F(DriverTest, ReportsItsFailuresInTheirOrder) {
    test::TempDir dir;
    const std::string file = (dir.path() / "out.xls").string();

    // A null grid is not an error: nothing is thrown and no file appears.
    EXPECT_NO_THROW(cx::ExportGridToXls(file, nullptr, true, true, true));
    EXPECT_TRUE(emptyFolder(dir));

    TableGrid noLevel(1);
    noLevel.grid.ActiveLevel = nullptr;  // a view exists, but no level is active
    EXPECT_EQ(failureOf([&] { cx::ExportGridToXls(file, &noLevel.grid, true, true, true); }),
              "Active grid level does not exist");

    // A level is added, but no view is created for it.
    TcxGrid noView;
    noView.AddLevel();
    EXPECT_EQ(failureOf([&] { cx::ExportGridToXls(file, &noView, true, true, true); }),
              "Grid view does not exist");

    TableGrid g(2);
    // The file and the reason are named (the reason in the program's language).
    struct Case {
        std::filesystem::path path;
        int reason;
    };
    // ENOENT comes from a parent folder that does not exist, and EISDIR from a path that is the
    // temporary folder itself; the message quotes the path and then gives the system's text for
    // that errno.
    for (const Case& c :
         {Case{dir.path() / "missing" / "out.xls", ENOENT}, Case{dir.path(), EISDIR}}) {
        EXPECT_EQ(
            failureOf([&] { cx::ExportGridToXls(c.path.string(), &g.grid, true, true, true, ""); }),
            "Can't create the export output file \"" + c.path.string() +
                "\": " + platform::systemErrorReason(c.reason));
    }
    // 42 is not a registered export type. The folder check afterwards shows that none of these
    // failures left a file behind.
    EXPECT_EQ(failureOf([&] {
                  cx::RunGridExport(file, 42, &g.grid, true, true, true, "", "", "", "xls");
              }),
              "Unsupported export type: 42");
    EXPECT_TRUE(emptyFolder(dir));
}

// A view the export has no class for fails with a clear error and leaves no file.
TEST_F(DriverTest, RefusesAViewOfAnotherKindWithoutWritingAFile) {
    // CardView derives only from the base view, so ExportClassForView falls back to
    // TcxGridCustomExport, and exporting through that class fails.
    struct CardView : TcxCustomGridView {};
    test::TempDir dir;
    TcxGrid grid;
    grid.CreateView<CardView>(grid.AddLevel());
    EXPECT_STREQ(cx::ExportClassForView(grid.ActiveView()).ClassName, "TcxGridCustomExport");
    EXPECT_EQ(failureOf([&] {
                  cx::ExportGridToXls((dir.path() / "card.xls").string(), &grid, true, true, true);
              }),
              "This kind of grid view cannot be exported");
    EXPECT_TRUE(emptyFolder(dir));
}

// The banded DB view gets the banded export class and the plain DB view gets the table class; a
// null view throws EcxGridExport instead of returning a class.
TEST_F(DriverTest, ChoosesTheBandedExportBeforeTheTableExport) {
    TcxGridDBBandedTableView banded;
    TcxGridDBTableView table;
    EXPECT_STREQ(cx::ExportClassForView(&banded).ClassName, "TcxGridBandedTableViewExport");
    EXPECT_STREQ(cx::ExportClassForView(&table).ClassName, "TcxGridTableViewExport");
    EXPECT_THROW(cx::ExportClassForView(nullptr), cx::EcxGridExport);
}

// Grid mode is off while all rows are exported and comes back afterwards, also on failure.
TEST_F(DriverTest, SwitchesGridModeOffForTheExportAndRestoresIt) {
    grid::TdxMemData table;
    fillTable(table, 3);
    TDataSource source{&table};
    TcxGrid grid;
    auto& view = grid.CreateView<TcxGridDBTableView>(grid.AddLevel());
    view.DataController.SetDataSource(&source);
    TcxGridColumn& name = textColumn(view.CreateColumn(), "Name", 80);
    // This starts as true, so the check fails if the handler never runs.
    bool modeDuringExport = true;
    bool fail = false;
    // The display-text handler runs in the middle of the export, so it records GridMode at that
    // moment, and it throws when fail is set.
    name.OnGetDisplayText = [&](const TcxGridColumn&, size_t, std::string&) {
        modeDuringExport = view.DataController.DataModeController.GridMode;
        if (fail)
            throw std::runtime_error("grid failure");
    };
    view.DataController.DataModeController.GridMode = true;
    exportDocument(grid);
    EXPECT_FALSE(modeDuringExport);
    EXPECT_TRUE(view.DataController.DataModeController.GridMode);

    // This time the export throws from inside; GridMode must still be restored, and the document
    // must be left unfinished.
    fail = true;
    modeDuringExport = true;
    EXPECT_EQ(failureOf([&] { exportDocument(grid); }), "grid failure");
    EXPECT_FALSE(modeDuringExport);
    EXPECT_TRUE(view.DataController.DataModeController.GridMode);
    EXPECT_FALSE(DocumentProvider::last().finished);
}

}  // namespace
}  // namespace gridtest
