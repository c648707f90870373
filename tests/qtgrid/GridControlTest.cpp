// The result grids on screen: what the cells show, in which colours, the banded header,
// widths and moves written back to the grid model, selection, filters, and 100,000 rows.

#include <QAbstractItemModelTester>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>
#include <memory>
#include <set>

#include "app/FormSupport.h"
#include "platform/Clipboard.h"
#include "platform/RegionalSettings.h"
#include "platform/qt/Fonts.h"
#include "qtgrid/BandedHeaderView.h"
#include "qtgrid/GridControl.h"
#include "qtgrid/GridTableModel.h"
#include "tests/TempDir.h"
#include "tests/app/AppTestSupport.h"
#include "workflow/MainWorkflow.h"

namespace {

using qtgrid::GridControl;

// A workflow host that collects every message text instead of showing it. It declines every file
// choice by returning false, and it ignores the cursor, focus, command and shell requests.
class QuietHost : public workflow::WorkflowHost {
  public:
    void showMessage(workflow::MessageKind, const std::string& text) override {
        messages.push_back(text);
    }
    void setHourglassCursor(bool) override {}
    void setFocus(workflow::FocusTarget) override {}
    void setCommandsEnabled(bool) override {}
    bool selectExcelFile(std::filesystem::path&, bool&) override { return false; }
    void shellOpen(const std::filesystem::path&) override {}
    std::vector<std::string> messages;
};

// The workflow with both grids on screen.
struct Grids {
    // Wraps each of the workflow's two grid models in its own GridControl and shows it at 900 ×
    // 400 in the main window's font. exposed stays true only if both windows were exposed; the
    // wait runs for each grid even after a failure, because the call comes before the &&.
    Grids() {
        promene = std::make_unique<GridControl>(main.grids.gridPromene);
        redosled = std::make_unique<GridControl>(main.grids.gridRedosled);
        for (GridControl* grid : {promene.get(), redosled.get()}) {
            grid->setFont(app::formFont("Tahoma", 12));  // as inside the main window
            grid->resize(900, 400);
            grid->show();
            exposed = QTest::qWaitForWindowExposed(grid) && exposed;
        }
    }
    // Releases the changes control before the ranking control, the reverse of the default member
    // order. Both go before the workflow whose grids they show.
    ~Grids() {
        promene.reset();
        redosled.reset();
    }
    // Saves the two pages in the test folder as the old and the new file, then presses OK, which
    // fills both grids from comparing them.
    void run(const std::string& oldPage, const std::string& newPage) {
        main.editFile1 = dir.write("old.htm", oldPage);
        main.editFile2 = dir.write("new.htm", newPage);
        main.btnOkClick();
    }
    // Runs on the sample pages from apptest instead of written ones.
    void runSamples() {
        main.editFile1 = apptest::kOldSample;
        main.editFile2 = apptest::kNewSample;
        main.btnOkClick();
    }
    // Reads a cell through the view's display role, finding its column by field name so the read
    // still works after columns move.
    QString text(GridControl& grid, int row, const char* field) {
        return grid.model()->index(row, section(grid, field)).data().toString();
    }
    QVariant colour(GridControl& grid, int row, const char* field) {
        return grid.model()->index(row, section(grid, field)).data(Qt::ForegroundRole);
    }
    // Returns the first model column bound to this field name, or -1 when there is none. With -1
    // the index is invalid and data() yields an empty value.
    static int section(GridControl& grid, const char* field) {
        auto& model = grid.gridModel();
        for (int i = 0; i < model.columnCount(); ++i) {
            if (model.column(i).DataBinding.FieldName == field)
                return i;
        }
        return -1;
    }

    // Set by the constructor; only the drag test checks it.
    bool exposed = true;
    QuietHost host;
    workflow::MainWorkflow main{host};
    test::TempDir dir;
    std::unique_ptr<GridControl> promene;
    std::unique_ptr<GridControl> redosled;
};

// The rise and fall colours. ForegroundRole values must match them exactly, while painted pixels
// need only come near them.
const QColor kGreen(0, 160, 0);
const QColor kRed(160, 0, 0);

// Pixels of a colour in a part of an image (anti-aliased text comes close to it).
int pixelsNear(const QImage& image, const QRect& area, const QColor& colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // A pixel counts when every channel is within 39 of the target. For example, an
            // anti-aliased (30, 140, 20) counts as green (0, 160, 0).
            if (std::abs(pixel.red() - colour.red()) < 40 &&
                std::abs(pixel.green() - colour.green()) < 40 &&
                std::abs(pixel.blue() - colour.blue()) < 40) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace

// Qt Test runs initTestCase once, init before each test, and then every private slot. A slot
// ending in _data gives the rows for the slot of the same name.
class GridControlTest : public QObject {
    Q_OBJECT

  private slots:
    // The separator is set to '.' once and again in init before each test, because one test
    // switches it to ',' and the expected texts assume '.'.
    void initTestCase() {
        apptest::startUp();
        platform::setThousandsSeparator(".");
    }
    void init() { platform::setThousandsSeparator("."); }

    void rankingGridShowsItsVisibleColumnsWithCentredCaptionsAndWidths() {
        Grids grids;
        auto& model = grids.redosled->gridModel();
        const QStringList captions{"Stari red.br.", "Novi red.br.", "Akcionar",
                                   "Staro stanje",  "Novo stanje",  "Razlika"};
        QCOMPARE(model.columnCount(), 6);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(model.headerData(i, Qt::Horizontal).toString(), captions[i]);
            QCOMPARE(
                model.headerData(i, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                    Qt::AlignHorizontal_Mask,
                Qt::AlignHCenter);
            // Only the holder name, the third column, is wide at 360; the other five are 80.
            QCOMPARE(grids.redosled->horizontalHeader()->sectionSize(i), i == 2 ? 360 : 80);
        }
        // The ranking grid has no bands and lets the user move its columns; the changes grid below
        // is the reverse.
        QVERIFY(!grids.redosled->bandedHeader().bandsVisible());
        QVERIFY(grids.redosled->horizontalHeader()->sectionsMovable());
    }

    void changesGridHasBandsInGreenAndRedAboveItsColumns() {
        Grids grids;
        grids.runSamples();
        auto& model = grids.promene->gridModel();
        QCOMPARE(model.columnCount(), 8);
        // Each band holds a name and three numbers: 208 + 3 × 58 = 382 pixels. That is the width
        // of each band area checked in the image.
        const int widths[] = {208, 58, 58, 58, 208, 58, 58, 58};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(grids.promene->horizontalHeader()->sectionSize(i), widths[i]);
            QCOMPARE(QString::fromLatin1(model.band(i)->Caption.c_str()),
                     i < 4 ? QString("Kupovina") : QString("Prodaja"));
        }
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QString("Razlika"));
        QVERIFY(grids.promene->bandedHeader().bandsVisible());
        QVERIFY(!grids.promene->horizontalHeader()->sectionsMovable());

        // The band captions are painted in their colours on the upper header line.
        auto& header = grids.promene->bandedHeader();
        // Two header lines: band captions on top, column captions below.
        QCOMPARE(header.height(), 2 * header.lineHeight());
        const QImage image = header.grab().toImage();
        const int line = header.lineHeight();
        // Green may appear only in the first 382 pixels, under "Kupovina", and red only in the
        // next 382, under "Prodaja". The lower line's column captions show no green.
        QVERIFY(pixelsNear(image, {0, 0, 382, line}, kGreen) > 10);
        QCOMPARE(pixelsNear(image, {0, 0, 382, line}, kRed), 0);
        QVERIFY(pixelsNear(image, {382, 0, 382, line}, kRed) > 10);
        QCOMPARE(pixelsNear(image, {0, line, 764, line}, kGreen), 0);  // column captions
    }

    void cellsShowZerosAsDashOrNothingAndGroupThousands() {
        Grids grids;
        // A falls from 1,234,567 to 1,000, B is unchanged, N appears and C disappears. In the
        // ranking grid the rows are B, A, N, C.
        grids.run(apptest::page({{"A", 1234567}, {"B", 5}, {"C", 7}}),
                  apptest::page({{"B", 5}, {"A", 1000}, {"N", 3}}));
        GridControl& r = *grids.redosled;
        // An unchanged difference shows nothing, and a missing side shows '-'. The difference
        // 1,000 − 1,234,567 = −1,233,567 is grouped with the current separator.
        QCOMPARE(grids.text(r, 0, "SharesDiff"), QString(""));  // B unchanged
        QCOMPARE(grids.text(r, 0, "Shares1"), QString("5"));
        QCOMPARE(grids.text(r, 1, "Shares1"), QString("1.234.567"));
        QCOMPARE(grids.text(r, 1, "SharesDiff"), QString("-1.233.567"));
        QCOMPARE(grids.text(r, 2, "Num1"), QString("-"));  // N is new
        QCOMPARE(grids.text(r, 2, "Shares1"), QString("-"));
        QCOMPARE(grids.text(r, 3, "Num2"), QString("-"));  // C left
        QCOMPARE(grids.text(r, 3, "Shares2"), QString("-"));
        QCOMPARE(grids.text(r, 3, "SharesDiff"), QString("-7"));

        // Empty cells of the shorter side stay empty in the changes grid: no dashes there.
        GridControl& p = *grids.promene;
        // Row 0 has the new holder N on the buying side, next to a selling side whose old count is
        // A's 1.234.567. The shorter side's row 1 stays blank.
        QCOMPARE(grids.text(p, 0, "Name1"), QString("N"));
        QCOMPARE(grids.text(p, 0, "Num1old"), QString(""));
        QCOMPARE(grids.text(p, 0, "Num2old"), QString("1.234.567"));
        QCOMPARE(grids.text(p, 1, "Name1"), QString(""));
        QCOMPARE(grids.text(p, 1, "Num1diff"), QString(""));

        // Text is formatted when it is read, so the next read uses the new separator without a new
        // run.
        platform::setThousandsSeparator(",");
        QCOMPARE(grids.text(r, 1, "Shares1"), QString("1,234,567"));

        auto alignment = [&](int row, const char* field) {
            return r.model()
                       ->index(row, Grids::section(r, field))
                       .data(Qt::TextAlignmentRole)
                       .value<Qt::Alignment>() &
                   Qt::AlignHorizontal_Mask;
        };
        // Names are left-aligned; shares and positions are centred.
        QCOMPARE(alignment(0, "Name"), Qt::AlignLeft);
        QCOMPARE(alignment(0, "Shares1"), Qt::AlignHCenter);
        QCOMPARE(alignment(0, "Num1"), Qt::AlignHCenter);
    }

    void positionsAreNotGrouped() {
        Grids grids;
        std::vector<std::pair<std::string, int>> holders;
        for (int i = 1; i <= 1234; ++i)
            holders.emplace_back("H" + std::to_string(i), i);
        auto changed = holders;
        changed.back().second = 99;
        grids.run(apptest::page(holders), apptest::page(changed));
        // A position is a plain count and has no separator, while the same value as shares, 1234,
        // shows as 1.234.
        QCOMPARE(grids.text(*grids.redosled, 1233, "Num1"), QString("1234"));
        QCOMPARE(grids.text(*grids.redosled, 1233, "Shares1"), QString("1.234"));
    }

    void changedRowsAreGreenOrRedExceptTheSelectedOne() {
        Grids grids;
        // A rises from 10 to 12, N is new, C is gone and B is unchanged; the rows are B, A, N, C.
        grids.run(apptest::page({{"A", 10}, {"B", 5}, {"C", 7}}),
                  apptest::page({{"B", 5}, {"A", 12}, {"N", 3}}));
        GridControl& r = *grids.redosled;
        // The first row is selected after a run, as the first record is the current one.
        QCOMPARE(r.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(r.selectionModel()->selectedRows().front().row(), 0);
        // The selected row gets no colour of its own, so the selection colours show. Selecting row
        // 3 first lets rows 1 and 2 be checked in their change colours.
        r.selectRow(3);
        QCOMPARE(grids.colour(r, 0, "Name"), QVariant());  // unchanged: default colour
        QCOMPARE(grids.colour(r, 1, "Name").value<QColor>(), kGreen);
        QCOMPARE(grids.colour(r, 1, "Shares2").value<QColor>(), kGreen);
        QCOMPARE(grids.colour(r, 2, "Num1").value<QColor>(), kGreen);  // new holder
        QCOMPARE(grids.colour(r, 3, "Name"), QVariant());  // selected: selection colours
        // Moving the selection to row 1 gives row 3 its red back and takes the green away from row
        // 1.
        r.selectRow(1);
        QCOMPARE(grids.colour(r, 3, "Name").value<QColor>(), kRed);
        QCOMPARE(grids.colour(r, 1, "Name"), QVariant());

        // On screen: the selected changed row shows no green, the others do.
        r.selectRow(1);
        const QImage image = r.viewport()->grab().toImage();
        // Columns 0 to 5 span the whole ranking row. The painted image must agree with the role
        // values: no green in the selected row, green in N's row and red in C's.
        const QRect selected =
            r.visualRect(r.model()->index(1, 0)).united(r.visualRect(r.model()->index(1, 5)));
        const QRect fallen =
            r.visualRect(r.model()->index(3, 0)).united(r.visualRect(r.model()->index(3, 5)));
        const QRect risen =
            r.visualRect(r.model()->index(2, 0)).united(r.visualRect(r.model()->index(2, 5)));
        QCOMPARE(pixelsNear(image, selected, kGreen), 0);
        QVERIFY(pixelsNear(image, risen, kGreen) > 5);
        QVERIFY(pixelsNear(image, fallen, kRed) > 5);

        // The changes grid: "Razlika" green under "Kupovina", red under "Prodaja".
        GridControl& p = *grids.promene;
        // In the changes grid only the difference columns are coloured, by band: green under
        // "Kupovina" and red under "Prodaja".
        QCOMPARE(grids.colour(p, 0, "Num1diff").value<QColor>(), kGreen);
        QCOMPARE(grids.colour(p, 0, "Num2diff").value<QColor>(), kRed);
        QCOMPARE(grids.colour(p, 0, "Num1new"), QVariant());
    }

    void aClickSelectsTheWholeRowAndTellsTheDataController() {
        Grids grids;
        grids.runSamples();
        GridControl& r = *grids.redosled;
        QCOMPARE(r.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(r.selectionMode(), QAbstractItemView::SingleSelection);
        // A click on a cell of row 4 selects all six cells of that row and passes record 4 to the
        // view's data controller.
        const QRect cell = r.visualRect(r.model()->index(4, 2));
        QTest::mouseClick(r.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(r.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(r.selectionModel()->selectedIndexes().size(), 6);
        QCOMPARE(grids.main.grids.viewRedosled->DataController.SelectedRecords,
                 std::vector<size_t>{4});
        // Under single selection a Ctrl-click replaces the selection instead of adding to it, so
        // one row stays selected.
        QTest::mouseClick(r.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          r.visualRect(r.model()->index(6, 0)).center());
        QCOMPARE(r.selectionModel()->selectedRows().size(), 1);
    }

    // With the keyboard focus the current row shows a dotted frame along its edges; without
    // it the grid looks as before, and nothing else changes.
    void theFocusedRowShowsAFocusFrameWhileTheGridHasTheFocus() {
        Grids grids;
        grids.runSamples();
        GridControl& r = *grids.redosled;
        r.selectRow(2);
        QCOMPARE(r.currentIndex().row(), 2);
        r.clearFocus();
        QVERIFY(!r.hasFocus());
        // The unfocused image is the reference: every pixel that differs once the grid has focus
        // must lie on the row's border.
        const QImage unfocused = r.viewport()->grab().toImage();

        // The window is activated first, and the focus is then awaited with QTRY_VERIFY, because
        // the widget takes focus only in an active window.
        r.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        r.setFocus();
        QTRY_VERIFY(r.hasFocus());
        const QImage focused = r.viewport()->grab().toImage();
        QCOMPARE(focused.size(), unfocused.size());

        // The row's cells with the grid lines right of and under them.
        QRect row;
        for (int column = 0; column < r.model()->columnCount(); ++column)
            row |= r.visualRect(r.model()->index(2, column));
        // Widens the row by one pixel right and down to take in the grid lines there, clipped to
        // the viewport. inside is everything but the one-pixel border.
        row = row.adjusted(0, 0, 1, 1) & r.viewport()->rect();
        const QRect inside = row.adjusted(1, 1, -1, -1);
        int onEdges = 0;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                if (focused.pixel(x, y) == unfocused.pixel(x, y))
                    continue;
                QVERIFY2(row.contains(x, y) && !inside.contains(x, y),
                         qPrintable(QString("changed at %1, %2").arg(x).arg(y)));
                ++onEdges;
            }
        }
        // Dotted: about every other pixel of the frame's four edges.
        const int edges = 2 * (row.width() + row.height());
        // The changed pixels must be more than a quarter of the edge total and fewer than all of
        // it. For example, a 761 × 21 row has 2 × 782 = 1564 edge pixels, so 392 to 1563 changed
        // pixels pass.
        QVERIFY2(onEdges > edges / 4 && onEdges < edges, qPrintable(QString::number(onEdges)));

        r.clearFocus();
        QTRY_VERIFY(!r.hasFocus());
        // Losing the focus must give back the exact unfocused image.
        QCOMPARE(r.viewport()->grab().toImage(), unfocused);
    }

    void gridsAreReadOnlyWithoutSorting() {
        Grids grids;
        grids.runSamples();
        for (GridControl* grid : {grids.promene.get(), grids.redosled.get()}) {
            const QModelIndex cell = grid->model()->index(0, 0);
            // Neither a double click nor a typed key may change a cell: there is no editable flag
            // and there are no edit triggers.
            QVERIFY(!(grid->model()->flags(cell) & Qt::ItemIsEditable));
            QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
            QVERIFY(!grid->isSortingEnabled());
            // Header sections do not take clicks, so a click on a caption cannot sort.
            QVERIFY(!grid->horizontalHeader()->sectionsClickable());
            const QString before = cell.data().toString();
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                               grid->visualRect(cell).center());
            QTest::keyClick(grid->viewport(), Qt::Key_X);
            QCOMPARE(grid->model()->index(0, 0).data().toString(), before);
        }
    }

    void aResizedColumnKeepsItsWidthInTheGridModel() {
        Grids grids;
        grids.runSamples();
        // Resizing a header section writes the new width into the bound column of the grid model.
        // Column 2 of the ranking grid is "Name" and column 4 of the changes grid is "Name2".
        grids.redosled->horizontalHeader()->resizeSection(2, 300);
        QCOMPARE(grids.main.grids.viewRedosled->ColumnByFieldName("Name")->Width, 300);
        grids.promene->horizontalHeader()->resizeSection(4, 150);
        QCOMPARE(grids.main.grids.viewPromene->ColumnByFieldName("Name2")->Width, 150);
        // A new run keeps the widths the user chose.
        grids.runSamples();
        QCOMPARE(grids.redosled->horizontalHeader()->sectionSize(2), 300);
    }

    void aMovedColumnMovesInTheViewAndTheClipboardText() {
        Grids grids;
        grids.runSamples();
        auto* header = grids.redosled->horizontalHeader();
        // The view's display order takes the move, while the model moves its own columns so that
        // the header's visual and logical order agree again.
        header->moveSection(2, 0);  // "Akcionar" dragged to the front
        // Lets queued events from the move run before the checks.
        QTest::qWait(0);
        auto& view = *grids.main.grids.viewRedosled;
        QCOMPARE(view.ColumnsInDisplayOrder().front()->DataBinding.FieldName, std::string("Name"));
        QCOMPARE(grids.redosled->model()->headerData(0, Qt::Horizontal).toString(),
                 QString("Akcionar"));
        QCOMPARE(header->sectionSize(0), 360);
        QCOMPARE(header->visualIndex(0), 0);  // the header is in model order again
        QCOMPARE(grids.redosled->model()->index(0, 0).data().toString(),
                 grids.text(*grids.redosled, 0, "Name"));

        platform::MemoryClipboard clipboard;
        // The copy goes into memory, and the backend is reset to nullptr right after. The copied
        // columns follow the moved order, with "Akcionar" first.
        platform::setClipboardBackend(&clipboard);
        grids.main.activePage = workflow::Page::Redosled;
        grids.main.btnClipboardClick();
        platform::setClipboardBackend(nullptr);
        QVERIFY(clipboard.text().starts_with("Akcionar\tStari red.br.\tNovi red.br.\t"));

        // Moving "Name" from the front to index 5 puts it last.
        header->moveSection(0, 5);  // and to the end
        QTest::qWait(0);
        QCOMPARE(view.ColumnsInDisplayOrder().back()->DataBinding.FieldName, std::string("Name"));
    }

    void theUserDragsAColumnByItsHeader() {
        Grids grids;
        // A mouse drag needs an exposed window, so the test stops if either window was not
        // exposed.
        QVERIFY(grids.exposed);
        grids.runSamples();
        auto* header = grids.redosled->horizontalHeader();
        QWidget* port = header->viewport();
        const int y = header->height() / 2;
        // The press lands 40 pixels into section 0 and the release 60 pixels into section 3, with
        // ten moves in between. "Num1" ends at index 3 and "Num2" becomes first.
        const QPoint from(header->sectionViewportPosition(0) + 40, y);
        const QPoint to(header->sectionViewportPosition(3) + 60, y);
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(port, from + (to - from) * step / 10);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        QTest::qWait(0);
        auto order = grids.main.grids.viewRedosled->ColumnsInDisplayOrder();
        QCOMPARE(order.front()->DataBinding.FieldName, std::string("Num2"));
        QCOMPARE(order[3]->DataBinding.FieldName, std::string("Num1"));
        // After the drop, the header order, the model columns, the view's display order and the
        // widths agree column by column.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(header->visualIndex(i), i);
            QCOMPARE(grids.redosled->gridModel().column(i).DataBinding.FieldName,
                     order[static_cast<size_t>(i)]->DataBinding.FieldName);
            QCOMPARE(header->sectionSize(i), order[static_cast<size_t>(i)]->Width);
        }
        // The banded grid's columns stay under their bands.
        auto* bands = grids.promene->horizontalHeader();
        // The changes grid does not let sections move, so a drag along its column line leaves
        // "Name1" first.
        QTest::mousePress(bands->viewport(), Qt::LeftButton, {}, {40, bands->height() - 5});
        QTest::mouseMove(bands->viewport(), {300, bands->height() - 5});
        QTest::mouseRelease(bands->viewport(), Qt::LeftButton, {}, {300, bands->height() - 5});
        QTest::qWait(0);
        QCOMPARE(
            grids.main.grids.viewPromene->ColumnsInDisplayOrder().front()->DataBinding.FieldName,
            std::string("Name1"));
    }

    // The models are told of every change (rows, the table's filter, the view's own
    // filter) and keep Qt's model rules throughout; the tester walks every row.
    void theGridsFollowEveryChangeOfTheirModels() {
        Grids grids;
        // For as long as they live, the testers check every signal of the two models against Qt's
        // model rules and report failures through QtTest.
        QAbstractItemModelTester promeneRules(
            grids.promene->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester redosledRules(
            grids.redosled->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        std::vector<std::pair<std::string, int>> before;
        std::vector<std::pair<std::string, int>> after;
        for (int i = 1; i <= 300; ++i) {
            const std::string name = "AKCIONAR " + std::to_string(i);
            before.emplace_back(name, 10000 - i * 10);
            // Every third holder gains 7 shares, so 100 of the 300 change and the changes-only
            // filter shows fewer rows.
            after.emplace_back(name, 10000 - i * 10 + (i % 3 == 0 ? 7 : 0));
        }
        GridControl& r = *grids.redosled;
        QSignalSpy resets(r.model(), &QAbstractItemModel::modelReset);
        const auto shown = [&] {
            return static_cast<int>(grids.main.grids.viewRedosled->DataController.RecordCount());
        };
        grids.run(apptest::page(before), apptest::page(after));
        QCOMPARE(r.model()->rowCount(), 300);
        QCOMPARE(grids.promene->model()->rowCount(),
                 static_cast<int>(grids.main.dbPromene.RecordCount()));

        grids.main.samoSaPromenama = true;
        grids.main.checkPromena_Click();  // the table's filter
        QVERIFY(shown() < 300);
        // After each filter change the model's row count must equal the controller's record count;
        // clearing the view's filter returns to the table filter's count.
        QCOMPARE(r.model()->rowCount(), shown());
        grids.main.SetFilterRedosled();  // the view's own filter, in one batch
        QCOMPARE(r.model()->rowCount(), 12);
        grids.main.ClearFilterRedosled();
        QCOMPARE(r.model()->rowCount(), shown());

        // A run on other pages must reset the model and leave 2 rows.
        const int resetsBefore = static_cast<int>(resets.count());
        grids.run(apptest::page({{"A", 1}}), apptest::page({{"A", 2}, {"B", 3}}));
        QCOMPARE(r.model()->rowCount(), 2);
        QVERIFY(resets.count() > resetsBefore);
    }

    // A control given another grid shows it through the same model, in one reset within
    // Qt's model rules, and no longer hears the grid it showed before.
    void aControlGivenAnotherGridShowsItThroughTheSameModel() {
        Grids grids;
        grids.runSamples();
        // A third control that starts on the ranking grid with row 3 selected, then moves to the
        // changes grid. Its model object stays the same, is reset once, and selects row 0 again.
        GridControl control(grids.main.grids.gridRedosled);
        QAbstractItemModel* model = control.model();
        QAbstractItemModelTester rules(model,
                                       QAbstractItemModelTester::FailureReportingMode::QtTest);
        control.selectRow(3);
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);

        control.setGrid(grids.main.grids.gridPromene);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(control.model(), model);
        QCOMPARE(&control.view(), grids.main.grids.viewPromene);
        QCOMPARE(model->columnCount(), grids.promene->model()->columnCount());
        QCOMPARE(model->rowCount(), grids.promene->model()->rowCount());
        QVERIFY(control.bandedHeader().bandsVisible());
        QCOMPARE(control.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(control.selectionModel()->selectedRows().front().row(), 0);

        // Emptying the grid the control no longer shows sends no reset; emptying the one it shows
        // does, and leaves no rows.
        grids.main.dbRedosled.EmptyTable();
        QCOMPARE(resets.count(), 1);
        grids.main.dbPromene.EmptyTable();
        QVERIFY(resets.count() > 1);
        QCOMPARE(model->rowCount(), 0);
    }

    // Guards the narrow cell margins and the Tahoma metrics: the widths the grids give
    // hold a nine-character number, and a negative difference of eight characters.
    void numbersFitTheirColumnsWithoutElision() {
        // Tahoma's files must exist, and the control's font must resolve to that family, for the
        // width checks below to be about Tahoma.
        for (const QString& file : platform::qt::tahomaFontFiles())
            QVERIFY2(QFile::exists(file), qPrintable(file + " (fonts-wine) is missing"));
        Grids grids;
        QCOMPARE(QFontInfo(grids.promene->font()).family(), QString("Tahoma"));
        struct Table {
            grid::TdxMemData& table;
            std::vector<const char*> numbers;
            std::vector<const char*> differences;
        };
        // Each table gets three rows of the widest values expected: "4.287.465" has nine
        // characters with its separators, and "-287.465" has eight.
        const Table tables[] = {
            {grids.main.dbPromene,
             {"Num1old", "Num1new", "Num2old", "Num2new"},
             {"Num1diff", "Num2diff"}},
            {grids.main.dbRedosled, {"Shares1", "Shares2"}, {"SharesDiff"}},
        };
        for (const Table& t : tables) {
            t.table.EmptyTable();
            for (int row = 0; row < 3; ++row) {
                t.table.Append();
                for (const char* field : t.numbers)
                    t.table.SetInteger(field, 4287465);
                for (const char* field : t.differences) {
                    // A difference field may be currency or integer, so each one is set with the
                    // setter of its own type.
                    if (t.table.Field(t.table.FieldIndex(field)).DataType ==
                        grid::TFieldType::ftCurrency) {
                        t.table.SetCurrency(field, -287465);
                    } else {
                        t.table.SetInteger(field, -287465);
                    }
                }
                t.table.Post();
            }
        }
        for (GridControl* grid : {grids.promene.get(), grids.redosled.get()}) {
            QCOMPARE(grid->model()->rowCount(), 3);
            // Painted first, so that shownText reports what each cell now displays.
            grid->viewport()->repaint();
            int numericCells = 0;
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                const QModelIndex cell = grid->model()->index(1, column);
                const QString text = cell.data().toString();
                if (text == "4.287.465" || text == "-287.465")
                    ++numericCells;
                // A shown text equal to the full text means the cell is not elided.
                QCOMPARE(grid->shownText(cell), text);
            }
            // Row 1 should hold six such numbers in the changes grid (four counts and two
            // differences) and three in the ranking grid.
            QCOMPARE(numericCells, grid == grids.promene.get() ? 6 : 3);
            // Each grid is saved as an image under kScreenshots, named after its object name.
            QDir().mkpath(QString::fromStdString(apptest::kScreenshots.string()));
            const auto shot =
                apptest::kScreenshots / ("numbers-" + grid->objectName().toStdString() + ".png");
            QVERIFY(grid->grab().save(QString::fromStdString(shot.string())));
        }
    }

    // A cell too narrow for its text keeps its width and shows the whole text as its
    // tooltip, a name that looks like markup as plain text; a cell shown whole has none.
    void aCutOffCellShowsItsWholeTextAsItsTooltip_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short name") << "MARKO" << false;
        QTest::newRow("long name")
            << "KASTODI RACUN - BANKA A.D. BEOGRAD - ZBIRNI RACUN ZA FIZICKA LICA 2" << true;
        QTest::newRow("looks like markup")
            << "<B>KASTODI RACUN - BANKA A.D. BEOGRAD - ZBIRNI RACUN ZA FIZICKA LICA</B>" << true;
    }
    void aCutOffCellShowsItsWholeTextAsItsTooltip() {
        QFETCH(QString, name);
        QFETCH(bool, cut);
        // As the page saves it: markup characters by reference.
        const std::string holder =
            QString(name).replace("<", "&lt;").replace(">", "&gt;").toStdString();
        Grids grids;
        grids.run(apptest::page({{holder, 100}, {"OSTALI", 5}}),
                  apptest::page({{holder, 200}, {"OSTALI", 5}}));
        GridControl& r = *grids.redosled;
        const QModelIndex cell = r.model()->index(0, Grids::section(r, "Name"));
        QCOMPARE(cell.data().toString(), name);
        // The name column stays at 360 however long the name is.
        QCOMPARE(r.columnWidth(cell.column()), 360);
        QCOMPARE(r.shownText(cell) != name, cut);
        // No tooltip when the text fits. A name Qt might take for rich text is escaped and wrapped
        // in a paragraph that keeps white space, so it shows as written; any other cut name is the
        // tooltip itself.
        const QString expected = !cut                        ? QString()
                                 : Qt::mightBeRichText(name) ? "<p style=\"white-space:pre\">" +
                                                                   name.toHtmlEscaped() + "</p>"
                                                             : name;
        QCOMPARE(r.cutTextToolTip(cell), expected);

        QToolTip::hideText();
        const QPoint at = r.visualRect(cell).center();
        // Sends the tooltip event a hover at the cell's centre would send, so the tooltip actually
        // shown is checked.
        QHelpEvent help(QEvent::ToolTip, at, r.viewport()->mapToGlobal(at));
        QApplication::sendEvent(r.viewport(), &help);
        QCOMPARE(QToolTip::isVisible(), cut);
        if (cut) {
            QCOMPARE(QToolTip::text(), expected);
            QToolTip::hideText();
        }
    }

    // The last column can always be scrolled into view whole, left of the vertical scroll
    // bar, however narrow the grid.
    void theLastColumnIsNeverUnderTheVerticalScrollBar_data() {
        QTest::addColumn<int>("width");
        // The widths lie below, near and above the total column width; for example, the ranking
        // grid's columns take 360 + 5 × 80 = 760 pixels.
        for (int width : {300, 500, 780, 790, 800, 810, 900})
            QTest::newRow(qPrintable(QString::number(width))) << width;
    }
    void theLastColumnIsNeverUnderTheVerticalScrollBar() {
        QFETCH(int, width);
        std::vector<std::pair<std::string, int>> oldHolders, newHolders;
        for (int i = 0; i < 200; ++i) {
            oldHolders.emplace_back("AKCIONAR " + std::to_string(i), 2000000 + i);
            // Every holder falls, even ones to 1000 and odd ones to 1000 + i, so with 200 rows at
            // height 300 both grids need a vertical scroll bar.
            newHolders.emplace_back("AKCIONAR " + std::to_string(i), 1000 + i * (i % 2));
        }
        Grids grids;
        grids.run(apptest::page(oldHolders), apptest::page(newHolders));
        for (GridControl* grid : {grids.promene.get(), grids.redosled.get()}) {
            grid->resize(width, 300);
            QTest::qWait(0);
            QVERIFY(grid->verticalScrollBar()->isVisible());
            // Scrolled fully right, the last column's right edge must lie within the viewport, and
            // the viewport must end left of the vertical scroll bar.
            grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
            QTest::qWait(0);
            const int last = grid->model()->columnCount() - 1;
            const int right = grid->columnViewportPosition(last) + grid->columnWidth(last);
            QVERIFY2(right <= grid->viewport()->width(),
                     qPrintable(QString("%1 > %2").arg(right).arg(grid->viewport()->width())));
            const int viewportRight =
                grid->viewport()->mapTo(grid, QPoint(grid->viewport()->width(), 0)).x();
            QVERIFY(viewportRight <= grid->verticalScrollBar()->mapTo(grid, QPoint(0, 0)).x());
        }
    }

    // Guards the place in a long list: switching the filter keeps the selected holder
    // selected and on screen.
    void theSelectedHolderStaysInViewWhenTheFilterChanges() {
        std::vector<std::pair<std::string, int>> oldHolders, newHolders;
        for (int i = 0; i < 3000; ++i) {
            oldHolders.emplace_back("AKCIONAR " + std::to_string(i), 100000 - i);
            // The bool (i % 3 == 0) adds 1, so every third holder gains one share.
            newHolders.emplace_back("AKCIONAR " + std::to_string(i), 100000 - i + (i % 3 == 0));
        }
        Grids grids;
        grids.run(apptest::page(oldHolders), apptest::page(newHolders));
        GridControl& r = *grids.redosled;
        const int name = Grids::section(r, "Name");
        // Each pass selects a holder deep in the list, scrolls to it and flips the filter. The
        // same holder must then be current, the only one selected, and inside the viewport.
        for (bool samoSaPromenama : {true, false, true}) {
            const int row = samoSaPromenama ? 700 : 2100;
            r.selectRow(row);
            r.scrollTo(r.model()->index(row, name));
            const QString holder = grids.text(r, row, "Name");
            grids.main.samoSaPromenama = !samoSaPromenama;
            grids.main.checkPromena_Click();
            const QModelIndex current = r.currentIndex();
            QCOMPARE(r.model()->index(current.row(), name).data().toString(), holder);
            QCOMPARE(r.selectionModel()->selectedRows().size(), 1);
            QCOMPARE(r.selectionModel()->selectedRows().front().row(), current.row());
            QVERIFY(r.viewport()->rect().contains(r.visualRect(current)));
        }
    }

    // Scrolling from top to bottom reads only the rows it shows: the rows the model
    // touches stay within the visible rows of each repaint, whatever the row count.
    void scrollingTouchesOnlyTheShownRows_data() {
        QTest::addColumn<int>("holders");
        QTest::newRow("1,000") << 1000;
        QTest::newRow("100,000") << 100000;
    }
    void scrollingTouchesOnlyTheShownRows() {
        QFETCH(int, holders);
        std::vector<std::pair<std::string, int>> oldHolders, newHolders;
        for (int i = 0; i < holders; ++i) {
            oldHolders.emplace_back("AKCIONAR " + std::to_string(i), 1000 + i);
            // Each holder changes by (i % 3) − 1, which is −1, 0 or +1 in turn.
            newHolders.emplace_back("AKCIONAR " + std::to_string(i), 1000 + i + (i % 3) - 1);
        }
        std::set<size_t> touched;  // outlives the grids whose columns count into it
        Grids grids;
        grids.run(apptest::page(oldHolders), apptest::page(newHolders));
        GridControl& r = *grids.redosled;
        QCOMPARE(r.model()->rowCount(), holders);
        r.viewport()->repaint();

        auto& view = r.gridModel().view();
        for (int c = 0; c < view.ColumnCount(); ++c) {
            auto& column = view.Columns(c);
            // Wraps each column's display callback so that it first records the row it is asked
            // for, then calls the callback it replaced, if any, to produce the text.
            column.OnGetDisplayText = [&touched, shown = column.OnGetDisplayText](
                                          const grid::TcxGridColumn& of, size_t row,
                                          std::string& text) {
                touched.insert(row);
                if (shown)
                    shown(of, row, text);
            };
        }
        constexpr int kSteps = 50;
        QScrollBar* bar = r.verticalScrollBar();
        for (int step = 0; step <= kSteps; ++step) {
            // 51 positions from the top to the maximum, each painted at once.
            bar->setValue(bar->maximum() * step / kSteps);
            r.viewport()->repaint();
        }
        r.scrollToBottom();
        r.viewport()->repaint();
        // The rows visible at a time, plus two for rows partly shown; the limit allows 52 such
        // screens. For example, a 370-pixel viewport with 20-pixel rows gives 20 rows and a limit
        // of 1040.
        const int shownRows = r.viewport()->height() / r.verticalHeader()->defaultSectionSize() + 2;
        QVERIFY(!touched.empty());
        QVERIFY2(
            touched.size() <= static_cast<size_t>((kSteps + 2) * shownRows),
            qPrintable(
                QString("%1 rows touched, %2 shown at a time").arg(touched.size()).arg(shownRows)));
        // The row just above the viewport's bottom must be among the last hundred, which shows the
        // scroll reached the end, and the last row must read its own name.
        const int last = r.rowAt(r.viewport()->height() - 2);
        QVERIFY(last > holders - 100);
        QCOMPARE(r.model()->index(holders - 1, 2).data().toString(),
                 QString("AKCIONAR %1").arg(holders - 1));
    }
};

// Creates the application object the widgets need and runs the test class's slots.
QTEST_MAIN(GridControlTest)
#include "GridControlTest.moc"
