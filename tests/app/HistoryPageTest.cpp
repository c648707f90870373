// The window's page "Istorija" on the offscreen platform: adding (read on a thread of its
// own), removing and dropping pages, the chart's series, "Excel" and "Clipboard" on both
// grids, the ownership structure's sub-page, the watch list and the user's kinds of holder
// (each chosen with its own dialog), and screenshots.

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDateEdit>
#include <QDropEvent>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <chrono>
#include <fstream>
#include <future>
#include <stdexcept>

#include "AppTestSupport.h"
#include "app/ButtonEdit.h"
#include "app/ChartLegend.h"
#include "app/HistoryChart.h"
#include "app/HistoryPage.h"
#include "app/Main.h"
#include "app/StructureCharts.h"
#include "app/UserFileChoice.h"
#include "history/Snapshot.h"
#include "platform/Clipboard.h"
#include "platform/RegionalSettings.h"
#include "qtgrid/GridControl.h"
#include "qtgrid/GridTableModel.h"
#include "tests/RegisterPageText.h"
#include "tests/TempDir.h"
#include "workflow/ChartScale.h"

using app::HistoryPage;
using workflow::MessageKind;

namespace {

// Folder of the dated register pages that the history tests read; samplePages() builds paths into
// it.
const std::filesystem::path kPages = apptest::kSamples / "istorija";

// Converts through UTF-16, so a path with letters outside ASCII reaches QString without passing
// through the narrow local encoding.
QString str(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

// The paths keep the order of `names`. The page itself sorts by date, which the first test relies
// on by passing pages out of order.
QStringList samplePages(std::initializer_list<const char*> names) {
    QStringList files;
    for (const char* name : names)
        files << str(kPages / name);
    return files;
}

// The six pages in date order. Column and row counts below follow from six: removing one page
// leaves 8 history columns, and a range over three pages leaves 6.
const std::initializer_list<const char*> kSix = {"2026-01-01.htm", "2026-02-01.htm",
                                                 "2026-03-01.htm", "2026-04-01.htm",
                                                 "2026-05-01.htm", "2026-06-01.htm"};

// The main window on its history page, with messages recorded and saves going to a
// temporary folder without a dialog.
class Form : public app::TformMain {
  public:
    // Messages go into `messages`, in recordedMessage's form, instead of onto the screen, so tests
    // compare them as text and any unexpected message shows as an extra entry. The history tab is
    // made current so that the toolbar's buttons act on this page.
    Form() {
        setMessagePresenter([this](MessageKind kind, const QString& text) {
            messages << apptest::recordedMessage(kind, text);
        });
        pages->setCurrentWidget(tabIstorija);
    }
    // Answers the save question without a dialog. The proposed path is recorded for the tests, the
    // file goes into `folder` under the same file name, and openAfter is cleared so nothing is
    // opened after the save. Returning true lets the save go ahead.
    bool selectExcelFile(std::filesystem::path& fileName, bool& openAfter) override {
        proposed = fileName;
        fileName = folder.path() / fileName.filename();
        openAfter = false;
        return true;
    }
    // Not the program's folder, so that a save proposing that one shows.
    std::filesystem::path proposedSaveFolder() override { return folder.path() / "predlog"; }
    HistoryPage& page() { return *tabIstorija; }

    // Holds the saved files and the lists the tests write; it is removed when the form is
    // destroyed.
    test::TempDir folder;
    // The path the window proposed for the last save, before it was moved into `folder`; tests
    // check its file name and its folder.
    std::filesystem::path proposed;
    QStringList messages;
};

// Adds the pages and waits until the page has taken them.
[[nodiscard]] bool addPages(HistoryPage& page, const QStringList& files) {
    // The spy is made before addFiles, so an early pagesAdded is still caught. wait() runs the
    // event loop for up to 20 s while the pages are read off the GUI thread, and returns false on
    // timeout, which every caller wraps in QVERIFY.
    QSignalSpy added(&page, &HistoryPage::pagesAdded);
    page.addFiles(files);
    return added.wait(20000);
}

// Writes `bytes` unchanged into the file `name` in the folder and returns its path; tests use it
// for watch lists and kind rules, including bytes that are not UTF-8.
std::filesystem::path writeFile(const test::TempDir& folder, const char* name,
                                const std::string& bytes) {
    std::filesystem::path file = folder.path() / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// Chooses the file in the choice's own dialog, as a user would.
void chooseInDialog(app::UserFileChoice& choice, const std::filesystem::path& file) {
    // Counting the answers lets the check after the click prove that the file dialog actually
    // appeared. The watch is set before the click because the button opens its dialog modally.
    int answered = 0;
    apptest::whenModal<QFileDialog>(
        [file](QFileDialog& dialog) { apptest::chooseFile(dialog, str(file)); }, &answered);
    QTest::mouseClick(choice.btnChoose, Qt::LeftButton);
    QCOMPARE(answered, 1);
}

// The names of the rows a grid shows; those in bold marked with "*".
QStringList shownNames(const QAbstractItemModel& model, int nameColumn) {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex cell = model.index(row, nameColumn);
        // Boldness is read from the name cell's FontRole: a bold holder X gives "*X", a plain one
        // "X".
        names << (cell.data(Qt::FontRole).value<QFont>().bold() ? "*" : "") +
                     cell.data().toString();
    }
    return names;
}

// The structure's sub-page with the chart a row of structureChartRows asks for chosen, at
// the window's size as it opens or at its smallest (none, with a warning, when the window,
// the pages or that size did not come).
app::StructureCharts* showStructureChartOfRow(Form& form) {
    // QFETCH reads the current data row, so this helper works only inside a test whose _data
    // function calls structureChartRows.
    QFETCH(bool, smallest);
    QFETCH(bool, kindsChart);
    form.show();
    // Gives null instead of failing, so the caller's QVERIFY reports the failure in the test
    // itself.
    if (!QTest::qWaitForWindowExposed(&form) || !addPages(form.page(), samplePages(kSix)))
        return nullptr;
    // Sub-page 2 is Struktura, whose tab text is checked in
    // theStructureSubPageShowsEachPagesFigures; making it current puts structureCharts where the
    // chart was.
    form.page().gridPages->setCurrentIndex(2);
    if (smallest)
        form.resize(form.minimumSize());
    app::StructureCharts& charts = *form.page().structureCharts;
    QTest::mouseClick(kindsChart ? charts.radioKinds : charts.radioConcentration, Qt::LeftButton);
    QTest::qWait(50);  // the chart lays its axes out from the event loop
    // 784×492 is the size the window opens at. A window that did not get the asked size would make
    // the label and legend checks measure another layout, so the helper warns and gives up.
    const QSize asked = smallest ? form.minimumSize() : QSize(784, 492);
    if (form.size() != asked) {
        qWarning() << "the window is" << form.size() << "not" << asked;
        return nullptr;
    }
    return &charts;
}

// Rows of the structure charts' tests: each chart at the window's size and at its smallest.
void structureChartRows() {
    // Two booleans give four rows: each of the two charts, at the opening size and at the minimum
    // size.
    QTest::addColumn<bool>("smallest");
    QTest::addColumn<bool>("kindsChart");
    QTest::newRow("concentration, window's size") << false << false;
    QTest::newRow("kinds, window's size") << false << true;
    QTest::newRow("concentration, smallest size") << true << false;
    QTest::newRow("kinds, smallest size") << true << true;
}

int lineCount(const std::string& text) {
    // Counts the newlines plus one for any non-empty text. Two rows joined by a newline give 2, a
    // text ending in a newline also gives 2, and "" gives 0; the clipboard line counts below are
    // in these terms.
    return text.empty() ? 0 : static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

}  // namespace

// initTestCase installs clipboard_ as the clipboard backend for every test of the suite, so each
// copy lands in memory and is read back through clipboard_.text(). cleanupTestCase detaches it
// before the member is destroyed.
class HistoryPageTest : public QObject {
    Q_OBJECT

    platform::MemoryClipboard clipboard_;

  private slots:
    void initTestCase() { apptest::startWithClipboard(clipboard_); }
    void cleanupTestCase() { apptest::stopClipboard(); }

    // Pages given out of date order come back sorted, so item 0 and date column 1 are the earlier
    // page. Excel and Clipboard follow the current tab: they are enabled on the history page once
    // it has pages, and disabled on tab 0, where no comparison has run.
    void addingPagesListsThemByDateAndBuildsTheHistory() {
        Form form;
        QVERIFY(!form.btnExcel->isEnabled());
        QVERIFY(addPages(form.page(), samplePages({"2026-03-01.htm", "2026-01-01.htm"})));
        QCOMPARE(form.page().listFiles->count(), 2);
        QVERIFY(form.page().listFiles->item(0)->text().startsWith("01.01.2026."));
        QVERIFY(form.page().listFiles->item(0)->text().contains("datum sa stranice"));
        QCOMPARE(form.page().gridIstorija->model()->rowCount(), 14);
        QCOMPARE(form.page().gridIstorija->model()->headerData(1, Qt::Horizontal).toString(),
                 QString("01.01.2026."));
        QVERIFY(form.btnExcel->isEnabled());
        QVERIFY(form.btnClipboard->isEnabled());
        form.pages->setCurrentIndex(0);
        QVERIFY2(!form.btnExcel->isEnabled(), "no comparison run yet");
        QVERIFY(form.messages.isEmpty());
    }

    // One file given twice, an empty page and a missing file are collected into a single warning.
    // Only the one good page is kept, so the notice asks for at least two pages and Excel stays
    // off.
    void problemsAreShownInOneWarning() {
        Form form;
        test::TempDir dir;
        const auto empty = dir.write("prazna.htm", "<html></html>");
        QVERIFY(addPages(form.page(), samplePages({"2026-01-01.htm", "2026-01-01.htm"})
                                          << str(empty) << str(dir.path() / "nema.htm")));
        QCOMPARE(form.messages.size(), 1);
        QVERIFY(form.messages[0].contains("dva puta"));
        QVERIFY(form.messages[0].contains("prazna.htm"));
        QVERIFY(form.messages[0].contains("nema.htm"));
        QCOMPARE(form.page().listFiles->count(), 1);
        QVERIFY(form.page().labelNotice->text().contains("bar dva stanja"));
        QVERIFY(!form.btnExcel->isEnabled());
    }

    void theListTellsWhereDatesAndPercentsCameFrom() {
        Form form;
        test::TempDir dir;
        std::string page = apptest::page({{"A", 1}, {"B", 3}});
        // Replaces every "0,1" percent cell with "n/a". The search restarts from the beginning
        // each time; it ends because each replacement removes the match it found.
        for (size_t at = page.find("0,1"); at != std::string::npos; at = page.find("0,1"))
            page.replace(at, 3, "n/a");
        // The same page is saved under a dated name and an undated one, so the list must say where
        // each date came from: the file name or the file's modification time. With no percentages
        // on the page, both entries say the percent was worked out.
        const auto named = dir.write("2026-02-01.htm", page);
        const auto undated = dir.write("stanje.htm", page);
        QVERIFY(addPages(form.page(), QStringList() << str(named) << str(undated)));
        QCOMPARE(form.page().listFiles->count(), 2);
        QStringList texts;
        for (int i = 0; i < 2; ++i)
            texts << form.page().listFiles->item(i)->text();
        QVERIFY2(
            texts.join('|').contains("2026-02-01.htm  (datum iz imena datoteke, % izra\u010Dunat)"),
            qPrintable(texts.join('|')));
        QVERIFY2(texts.join('|').contains("stanje.htm  (datum izmene datoteke, % izra\u010Dunat)"),
                 qPrintable(texts.join('|')));
    }

    void removingAndDroppingPages() {
        Form form;
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        QCOMPARE(form.page().listFiles->count(), 6);
        // Removing the sixth page through the Ukloni button rebuilds the grid with one date column
        // fewer.
        form.page().listFiles->item(5)->setSelected(true);
        QTest::mouseClick(form.page().btnRemove, Qt::LeftButton);
        QCOMPARE(form.page().listFiles->count(), 5);
        QCOMPARE(form.page().gridIstorija->model()->columnCount(), 8);  // name, 5 dates, 2

        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(str(kPages / "2026-06-01.htm"))});
        // A drag enter is sent and must be accepted before the drop, as in a real drag; a page
        // that refused it would not get the drop.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&form.page(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        // The spy is made before the drop because the dropped file is read like added pages.
        // Getting the sixth page back gives 9 columns again.
        QSignalSpy added(&form.page(), &HistoryPage::pagesAdded);
        QApplication::sendEvent(&form.page(), &drop);
        QVERIFY(added.wait(20000));
        QCOMPARE(form.page().listFiles->count(), 6);
        QCOMPARE(form.page().gridIstorija->model()->columnCount(), 9);
    }

    // Guards the list's keyboard: Delete removes the selected pages, as "Ukloni" does.
    void deleteRemovesTheSelectedPagesFromTheList() {
        Form form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        QListWidget& list = *form.page().listFiles;
        const QString kept = list.item(0)->text();
        // With rows 1 and 4 selected, Delete leaves 4 of the 6 pages, and the first page is
        // untouched.
        list.item(1)->setSelected(true);
        list.item(4)->setSelected(true);
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Delete);
        QCOMPARE(list.count(), 4);
        QCOMPARE(list.item(0)->text(), kept);
        QCOMPARE(form.page().gridIstorija->model()->columnCount(), 7);  // name, 4 dates, 2
    }

    // Guards a run started from this page: it ends on "Promena broja akcija", whose grid
    // has the focus as after any run.
    void aRunStartedHereShowsTheChangesPage() {
        Form form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The window is made active first, because focusWidget() is checked later and focus goes
        // only to a widget of the active window.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.pages->currentWidget(), form.tabIstorija);
        // The two comparison files are typed into the edits of the other tab while the history tab
        // is current. Ok runs the comparison and must switch tabs.
        form.editFile1->setText(str(apptest::kOldSample));
        form.editFile2->setText(str(apptest::kNewSample));
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
        QCOMPARE(form.pages->currentWidget(), form.tabPromena);
        QCOMPARE(QApplication::focusWidget(), form.gridPromene);
        QVERIFY(form.gridPromene->model()->rowCount() > 0);
        QVERIFY(form.btnExcel->isEnabled());
    }

    // "Samo sa promenama" reaches the grid through the model's notification, within Qt's
    // model rules.
    void changedOnlyNarrowsTheGridInPlace() {
        Form form;
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        // The testers watch every signal the two models send while the box is toggled, and report
        // any breach of Qt's model rules as a test failure.
        QAbstractItemModelTester istorijaRules(
            form.page().gridIstorija->model(),
            QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester dogadjajiRules(
            form.page().gridDogadjaji->model(),
            QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int all = form.page().gridIstorija->model()->rowCount();
        form.page().checkPromena->setChecked(true);
        const int changed = form.page().gridIstorija->model()->rowCount();
        QVERIFY(changed < all);
        // The grid's row count must equal the records in the filtered view, so the model shows
        // exactly what the filter left.
        QCOMPARE(changed,
                 static_cast<int>(form.page().grids()->viewIstorija->DataController.RecordCount()));
        form.page().checkPromena->setChecked(false);
        QCOMPARE(form.page().gridIstorija->model()->rowCount(), all);
    }

    // One model and one view per grid for the window's life: a date change refills them,
    // within Qt's model rules.
    void theDateRangeChoosesTheSnapshots() {
        Form form;
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        qtgrid::GridControl* istorija = form.page().gridIstorija;
        qtgrid::GridControl* dogadjaji = form.page().gridDogadjaji;
        QAbstractItemModel* model = istorija->model();
        QAbstractItemModelTester istorijaRules(
            model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester dogadjajiRules(
            dogadjaji->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Resets are counted on the same model object, which proves the grid was refilled in place
        // instead of being given a new model.
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        form.page().editFrom->setDate(QDate(2026, 3, 1));
        form.page().editTo->setDate(QDate(2026, 5, 1));
        // The range from the third to the fifth page keeps 3 snapshots. The history then has the
        // name, 3 dates and 2 more columns, 6 in all, and column 1 is the third page's date.
        QCOMPARE(form.page().currentHistory()->snapshots.size(), size_t{3});
        QCOMPARE(form.page().gridIstorija, istorija);
        QCOMPARE(form.page().gridDogadjaji, dogadjaji);
        QCOMPARE(istorija->model(), model);
        QVERIFY(!resets.isEmpty());
        QCOMPARE(model->columnCount(), 6);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("01.03.2026."));
        // grid() must still be the grid the view owns, so the control was not rebuilt.
        QCOMPARE(&istorija->grid(), &form.page().grids()->gridIstorija);
        QCOMPARE(model->rowCount(),
                 static_cast<int>(form.page().grids()->viewIstorija->DataController.RecordCount()));
        QCOMPARE(
            dogadjaji->model()->rowCount(),
            static_cast<int>(form.page().grids()->viewDogadjaji->DataController.RecordCount()));
    }

    // The window answers while a page is read: "Prekini" is heard and stops the reading
    // before the next file, and the pages read are kept.
    void cancelStopsTheReadingBeforeTheNextFile() {
        Form form;
        HistoryPage& page = form.page();
        // Each read waits on this promise for at most 20 s, so the first file stays in reading
        // while the test checks the busy state and clicks Prekini.
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        page.pageList().setReader([released](const std::filesystem::path& file) {
            released.wait_for(std::chrono::seconds(20));
            return history::readSnapshot(file);
        });
        QSignalSpy added(&page, &HistoryPage::pagesAdded);
        page.addFiles(samplePages(kSix));
        QVERIFY(page.reading());
        QVERIFY(!page.btnAdd->isEnabled());
        QVERIFY(!page.btnRemove->isEnabled());
        // QTRY_COMPARE polls until the reader has started on the first file and its name is shown.
        QTRY_COMPARE(page.labelReading->text(), QString("2026-01-01.htm"));
        QTest::mouseClick(page.btnCancel, Qt::LeftButton);
        // Released only after the click: the first file then finishes and is kept, and the cancel
        // takes effect before the second. That leaves 1 page and no message.
        release.set_value();
        QVERIFY(added.wait(20000));
        QVERIFY(!page.reading());
        QCOMPARE(page.listFiles->count(), 1);
        QVERIFY(page.btnAdd->isEnabled());
        QVERIFY(page.labelNotice->text().contains("bar dva stanja"));
        QVERIFY(form.messages.isEmpty());
    }

    // A std::exception shows its what() text; any other thrown value shows "Unknown error".
    void anErrorOfAnotherKindIsShownAsCommandErrorsAre_data() {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("a standard exception") << true << QStringList{"error: kvar"};
        QTest::newRow("anything else thrown") << false << QStringList{"error: Unknown error"};
    }

    // Reading stops at the error; the pages read before it are kept and shown.
    void anErrorOfAnotherKindIsShownAsCommandErrorsAre() {
        QFETCH(bool, standard);
        QFETCH(QStringList, shown);
        Form form;
        // The reader throws at the third page, so the two pages read before it stay. The page then
        // returns to idle: Add enabled, progress hidden, Excel on.
        form.page().pageList().setReader([standard](const std::filesystem::path& file) {
            if (file.filename() == "2026-03-01.htm") {
                if (standard)
                    throw std::logic_error("kvar");
                throw 42;
            }
            return history::readSnapshot(file);
        });
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        QCOMPARE(form.messages, shown);
        QCOMPARE(form.page().listFiles->count(), 2);
        QVERIFY(form.btnExcel->isEnabled());
        QVERIFY(form.page().btnAdd->isEnabled());
        QVERIFY(form.page().progress->isHidden());
    }

    void theChartShowsTheChosenHoldersAndTheThresholds() {
        Form form;
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        app::HistoryChart& chart = *form.page().chart;
        QCOMPARE(chart.thresholdSeriesCount(), 0);
        auto* grid = form.page().gridIstorija;
        // Selecting row 0 draws one holder series; adding row 2 to the selection draws a second.
        grid->selectRow(0);
        QCOMPARE(chart.holderSeriesCount(), 1);
        QCOMPARE(chart.chart()->series().front()->name(), QString("INVESTICIONI FOND MORAVA A.D."));
        grid->selectionModel()->select(grid->model()->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(chart.holderSeriesCount(), 2);
        // Threshold series appear only in percent mode; after that, every series in the chart is
        // either a holder's or a threshold's.
        form.page().radioPercent->setChecked(true);
        QVERIFY(chart.thresholdSeriesCount() >= 6);  // 5 ... 30 % around a holder of 27 %
        QCOMPARE(chart.chart()->series().size(),
                 chart.holderSeriesCount() + chart.thresholdSeriesCount());
    }

    // Seven rows chosen: the first five are drawn, each with a marker at every page.
    void theChartDrawsFiveHoldersAtMostWithMarkers() {
        Form form;
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        auto* grid = form.page().gridIstorija;
        grid->selectRow(0);
        // Rows 1 to 6 added to row 0 make 7 chosen rows. Each series drawn must be a line with
        // visible markers and 6 points, one per page.
        for (int row = 1; row < 7; ++row)
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        app::HistoryChart& chart = *form.page().chart;
        QCOMPARE(chart.holderSeriesCount(), 5);
        for (QAbstractSeries* series : chart.chart()->series()) {
            auto* line = qobject_cast<QLineSeries*>(series);
            QVERIFY(line && line->pointsVisible());
            QCOMPARE(line->count(), 6);
        }
    }

    // The mouse over a point writes the holder, the page's date and the value as the grid
    // groups it.
    void hoveringAPointShowsItsValue() {
        Form form;
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        form.show();
        form.page().gridIstorija->selectRow(0);
        app::HistoryChart& chart = *form.page().chart;
        auto* line = qobject_cast<QLineSeries*>(chart.chart()->series().front());
        QVERIFY(line);
        QCOMPARE(chart.hoverText(), QString());
        // The hover is sent 0.4 to the right of the third point and must still name that point.
        // The expected value is formatted by chartNumber with "." between thousands, the separator
        // startWithClipboard set.
        emit line->hovered(line->at(2) + QPointF(0.4, 0), true);
        const QString expected =
            "INVESTICIONI FOND MORAVA A.D.\n01.03.2026.  " +
            QString::fromStdString(workflow::chartNumber(line->at(2).y(), 0, {".", ',', false}));
        QCOMPARE(chart.hoverText(), expected);
        QVERIFY2(expected.contains('.'), qPrintable(expected));  // grouped
        // A hover that leaves the point (false) clears the text.
        emit line->hovered(line->at(2), false);
        QCOMPARE(chart.hoverText(), QString());
    }

    // Picking an event on "Događaji" draws its holder.
    void pickingAnEventShowsItsHolder() {
        Form form;
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        form.page().gridPages->setCurrentIndex(1);
        auto* events = form.page().gridDogadjaji;
        // The last event row is selected; its holder is in column 1.
        const int last = events->model()->rowCount() - 1;
        events->selectRow(last);
        const QString holder = events->model()->index(last, 1).data().toString();
        app::HistoryChart& chart = *form.page().chart;
        QCOMPARE(chart.holderSeriesCount(), 1);
        // The series name is the holder's name escaped for HTML, so markup characters in a name
        // show as text.
        QCOMPARE(chart.chart()->series().front()->name(), holder.toHtmlEscaped());
    }

    void atTheDefaultSizeTheGridShowsEightRowsAndTheChartItsLabelsWhole_data() {
        QTest::addColumn<bool>("percent");
        QTest::newRow("holdings") << false;
        QTest::newRow("percents") << true;
    }

    // The window as it opens: the grid shows eight rows or more; the chart is 220 pixels
    // high or more and writes every label whole, at round values and at pages' dates.
    void atTheDefaultSizeTheGridShowsEightRowsAndTheChartItsLabelsWhole() {
        QFETCH(bool, percent);
        Form form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        form.page().radioPercent->setChecked(percent);
        form.page().gridIstorija->selectRow(0);
        QTest::qWait(50);  // the chart lays its axes out from the event loop
        auto* grid = form.page().gridIstorija;
        // Integer division counts whole rows only: a viewport 200 pixels high with rows 24 high
        // shows 8.
        const int rowsShown = grid->viewport()->height() / grid->rowHeight(0);
        QVERIFY2(rowsShown >= 8, qPrintable(QString::number(rowsShown)));
        app::HistoryChart& chart = *form.page().chart;
        QVERIFY2(chart.height() >= 220, qPrintable(QString::number(chart.height())));

        const QStringList values = chart.valueLabels();
        QVERIFY(values.size() >= 3);
        // The value axis starts at 0. The pattern accepts grouped holdings such as "1.000" or
        // "250" and percents such as "12,5 %".
        QCOMPARE(values.front(), percent ? QString("0 %") : QString("0"));
        const QRegularExpression round(percent ? "^\\d+(,\\d+)? %$" : "^\\d{1,3}(\\.\\d{3})*$");
        for (const QString& label : values)
            QVERIFY2(round.match(label).hasMatch(), qPrintable(label));
        // Each date label must be the label of one of the pages, not a date between them.
        QStringList pageDates;
        for (const history::Snapshot& snapshot : form.page().currentHistory()->snapshots)
            pageDates << QString::fromStdString(snapshot.label());
        const QStringList dates = chart.dateLabels();
        QVERIFY(dates.size() >= 2);
        for (const QString& date : dates)
            QVERIFY2(pageDates.contains(date), qPrintable(date));
        // Threshold labels appear only with percents, and then "5 %" is among them.
        const QStringList thresholds = chart.thresholdLabels();
        QCOMPARE(thresholds.isEmpty(), !percent);
        if (percent)
            QVERIFY2(thresholds.contains("5 %"), qPrintable(thresholds.join('|')));

        // Every label drawn whole, inside the chart.
        QStringList drawn;
        // Each visible, non-empty text item in the chart's scene must contain no ellipsis, have
        // its centre inside the chart, and keep its sides within 1 pixel of the chart's edges.
        const QRectF inside = chart.chart()->rect();
        for (QGraphicsItem* item : chart.scene()->items()) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (!text || !text->isVisible() || text->toPlainText().isEmpty())
                continue;
            drawn << text->toPlainText();
            QVERIFY2(
                !text->toPlainText().contains("...") && !text->toPlainText().contains(u'\u2026'),
                qPrintable(text->toPlainText()));
            const QRectF box = text->sceneBoundingRect();
            QVERIFY2(inside.contains(box.center()) && box.left() >= inside.left() - 1 &&
                         box.right() <= inside.right() + 1,
                     qPrintable(text->toPlainText()));
        }
        // Every label the chart reports must also be drawn, so a label missing from the scene
        // fails too.
        for (const QString& label : values + dates + thresholds)
            QVERIFY2(drawn.contains(label), qPrintable(label + " in " + drawn.join('|')));
    }

    // A holder's name that reads as markup is shown in the legend as the text it is.
    void theLegendShowsNamesAsText() {
        Form form;
        test::TempDir dir;
        // The page holds the holder's name as escaped markup; the legend must show its tags as
        // characters instead of rendering them.
        const std::string page = test::registerPage({{"&lt;b&gt;X&lt;/b&gt;", 5}});
        QVERIFY(addPages(form.page(), {str(dir.write("2026-01-01.htm", page)),
                                       str(dir.write("2026-02-01.htm", page))}));
        form.show();
        form.page().gridIstorija->selectRow(0);
        app::HistoryChart& chart = *form.page().chart;
        QCOMPARE(chart.holderSeriesCount(), 1);
        // Processing events lets the legend lay out its items before the scene is read.
        QApplication::processEvents();
        QStringList shown;
        for (QGraphicsItem* item : chart.scene()->items())
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
                shown << text->toPlainText();
        QVERIFY2(shown.contains("<B>X</B>"), qPrintable(shown.join('|')));
    }

    void clipboardAndExcelServeBothGrids() {
        Form form;
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        // The menu choice is made before the button is clicked. From the history grid, the copied
        // text has 13 lines and starts with the holder column and the first date.
        form.menuClipboard_TopClick();
        QTest::mouseClick(form.btnClipboard, Qt::LeftButton);
        QCOMPARE(lineCount(clipboard_.text()), 13);
        QVERIFY(clipboard_.text().starts_with("Akcionar\t01.01.2026."));
        QCOMPARE(form.messages.back(),
                 QString("information: Informacije su iskopirane na clipboard."));

        // On the events sub-page the copy starts with the date and holder columns and has 11
        // lines.
        form.page().gridPages->setCurrentIndex(1);
        form.menuClipboard_SveClick();
        QTest::mouseClick(form.btnClipboard, Qt::LeftButton);
        QVERIFY(clipboard_.text().starts_with("Datum\tAkcionar"));
        QCOMPARE(lineCount(clipboard_.text()), 11);

        // Excel proposes a file named after the current sub-page. The name is compared as UTF-8
        // bytes because filename().string() gives narrow bytes.
        QTest::mouseClick(form.btnExcel, Qt::LeftButton);
        QCOMPARE(form.proposed.filename().string(), std::string("Doga\xC4\x91"
                                                                "aji.xls"));
        QVERIFY(std::filesystem::exists(form.folder.path() / form.proposed.filename()));
        form.page().gridPages->setCurrentIndex(0);
        QTest::mouseClick(form.btnExcel, Qt::LeftButton);
        QCOMPARE(form.proposed.filename().string(), std::string("Istorija.xls"));
        // In the folder the result pages propose, not blindly the program's.
        QCOMPARE(form.proposed.parent_path(), form.folder.path() / "predlog");
        QVERIFY(std::filesystem::exists(form.folder.path() / "Istorija.xls"));
        // The export must not leave a filter active on the history view.
        QVERIFY(!form.page().grids()->viewIstorija->DataController.Filter.Active());
        QCOMPARE(form.messages.size(), 2);  // the two copies; no error
    }

    // One row per page with the figures the tool's `structure` prints for them (those of
    // 01.01.2026. are worked out by hand in the tool's tests), served by "Excel" and
    // "Clipboard" as the other grids are.
    void theStructureSubPageShowsEachPagesFigures() {
        Form form;
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        // One row per page gives 6 rows, with one column per figure, 21 in all. The first row is
        // checked cell by cell, the others as tab-joined text.
        form.page().gridPages->setCurrentIndex(2);
        QCOMPARE(form.page().gridPages->tabText(2), QString("Struktura"));
        const QAbstractItemModel* model = form.page().gridStruktura->model();
        QCOMPARE(model->rowCount(), 6);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("Datum"));
        const QStringList firstRow = {"01.01.2026.", "13", "1.000.000", "41,41", "81,62",   "99,33",
                                      "2230,70",     "5",  "18,39",     "1",     "414.100", "2",
                                      "192.340",     "0",  "0",         "0",     "0",       "1",
                                      "87.500",      "9",  "306.060"};
        QCOMPARE(model->columnCount(), firstRow.size());
        for (int column = 0; column < firstRow.size(); ++column)
            QCOMPARE(model->index(0, column).data().toString(), firstRow[column]);
        // The other pages' rows as `stanjomer-cli structure` prints them.
        const QStringList otherRows = {
            "01.02.2026.\t13\t1.000.000\t39,91\t80,12\t99,33\t2122,97\t6\t14,39\t1\t399.100\t2\t"
            "207.340\t0\t0\t0\t0\t1\t87.500\t9\t306.060",
            "01.03.2026.\t14\t1.000.000\t31,24\t75,99\t98,13\t1609,59\t6\t17,39\t1\t312.440\t2\t"
            "270.000\t0\t0\t0\t0\t2\t117.500\t9\t300.060",
            "01.04.2026.\t13\t1.000.000\t30,04\t79,79\t99,33\t1670,56\t6\t13,59\t1\t300.440\t2\t"
            "320.000\t0\t0\t0\t0\t2\t122.500\t8\t257.060",
            "01.05.2026.\t13\t1.000.000\t26,00\t79,99\t99,33\t1654,09\t6\t13,39\t1\t242.440\t2\t"
            "380.000\t0\t0\t0\t0\t2\t122.500\t8\t255.060",
            "01.06.2026.\t13\t1.000.000\t27,00\t79,29\t99,33\t1683,11\t6\t14,09\t1\t245.440\t2\t"
            "370.000\t0\t0\t0\t0\t2\t129.500\t8\t255.060"};
        for (int row = 1; row < 6; ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            QCOMPARE(cells.join('\t'), otherRows[row - 1]);
        }

        form.menuClipboard_SveClick();
        QTest::mouseClick(form.btnClipboard, Qt::LeftButton);
        // A header and the six pages' rows give 7 lines.
        QCOMPARE(lineCount(clipboard_.text()), 7);
        QVERIFY(clipboard_.text().starts_with("Datum\tAkcionara\tAkcija\t"));
        QVERIFY(clipboard_.text().find("\n01.01.2026.\t13\t1.000.000\t41,41\t81,62\t99,33\t"
                                       "2230,70\t5\t18,39\t1\t414.100\t2\t192.340\t0\t0\t0\t0\t"
                                       "1\t87.500\t9\t306.060") != std::string::npos);
        QTest::mouseClick(form.btnExcel, Qt::LeftButton);
        QCOMPARE(form.proposed.filename().string(), std::string("Struktura.xls"));
        QVERIFY(std::filesystem::exists(form.folder.path() / "Struktura.xls"));
        QVERIFY(!form.page().structure()->viewStruktura->DataController.Filter.Active());
        QCOMPARE(form.messages.size(), 1);  // the copy; no error
    }

    // In the chart's place: the concentration over the dates and the kinds stacked per date.
    void theStructureSubPageShowsItsCharts() {
        Form form;
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        app::StructureCharts* charts = form.page().structureCharts;
        // The chart area shows structureCharts only while the Struktura sub-page is current, and
        // leaves it when sub-page 0 is chosen.
        QVERIFY(form.page().chartPages->currentWidget() != charts);
        form.page().gridPages->setCurrentIndex(2);
        QCOMPARE(form.page().chartPages->currentWidget(), charts);
        QCOMPARE(charts->concentrationNames(), QStringList({QString::fromUtf8("Najve\u0107i %"),
                                                            "Prvih 5 %", "Ispod 5 %", "HHI"}));
        QCOMPARE(charts->kindNames(),
                 QStringList({QString::fromUtf8("Kastodi ra\u010duni"), "Fondovi", "Banke",
                              QString::fromUtf8("Dr\u017eava"), QString::fromUtf8("Preduze\u0107a"),
                              QString::fromUtf8("Fizi\u010dka lica")}));
        QCOMPARE(charts->kindDates().size(), 6);
        QCOMPARE(charts->kindDates().front(), QString("01.01.2026."));
        QCOMPARE(charts->shownChart(), charts->concentration);
        QTest::mouseClick(charts->radioKinds, Qt::LeftButton);
        QCOMPARE(charts->shownChart(), charts->kinds);
        QCOMPARE(charts->shownLegend(), charts->kindsLegend);
        QTest::mouseClick(charts->radioConcentration, Qt::LeftButton);
        QCOMPARE(charts->shownChart(), charts->concentration);
        form.page().gridPages->setCurrentIndex(0);
        QVERIFY(form.page().chartPages->currentWidget() != charts);

        // Fewer than two pages in the range: no history, and empty charts.
        form.page().editFrom->setDate(QDate(2026, 6, 1));
        QVERIFY(charts->concentrationNames().isEmpty());
        QVERIFY(charts->kindDates().isEmpty());
    }

    void theStructureChartWritesItsAxesWhole_data() { structureChartRows(); }

    // As the window opens and at its smallest, the chart chosen writes round percents, pages'
    // dates and, for the concentration, the index at the right, all whole inside the chart.
    void theStructureChartWritesItsAxesWhole() {
        QFETCH(bool, smallest);
        QFETCH(bool, kindsChart);
        Form form;
        app::StructureCharts* shown = showStructureChartOfRow(form);
        QVERIFY(shown);
        app::StructureCharts& charts = *shown;
        QChartView& view = *charts.shownChart();
        QCOMPARE(&view, kindsChart ? charts.kinds : charts.concentration);
        QVERIFY(view.isVisible());
        QVERIFY(!(kindsChart ? charts.concentration : charts.kinds)->isVisible());
        const QStringList values = charts.valueLabels();
        // Fewer labels fit at the smallest size, so 2 values and 1 date suffice there, against 3
        // and 2 otherwise. The percent axis runs from "0 %" to "100 %".
        QVERIFY2(values.size() >= (smallest ? 2 : 3), qPrintable(values.join('|')));
        QCOMPARE(values.front(), QString("0 %"));
        QCOMPARE(values.back(), QString("100 %"));
        const QStringList dates = charts.dateLabels();
        QVERIFY2(dates.size() >= (smallest ? 1 : 2), qPrintable(dates.join('|')));
        for (const QString& date : dates)
            QVERIFY2(charts.kindDates().contains(date), qPrintable(date));
        // HHI labels exist only on the concentration chart, and its index axis starts at "0".
        const QStringList hhi = charts.hhiLabels();
        QCOMPARE(hhi.isEmpty(), kindsChart);
        if (!kindsChart)
            QCOMPARE(hhi.front(), QString("0"));

        // Every text drawn whole, inside the chart, none over another.
        const QRectF inside = view.chart()->rect().adjusted(-1, -1, 1, 1);
        QStringList drawn;
        QList<QRectF> boxes;
        for (QGraphicsItem* item : view.scene()->items()) {
            QString text;
            // Both rich and simple text items are read, since the scene may hold either kind.
            if (auto* rich = dynamic_cast<QGraphicsTextItem*>(item))
                text = rich->toPlainText();
            else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                text = simple->text();
            if (text.isEmpty() || !item->isVisible())
                continue;
            QVERIFY2(!text.contains("...") && !text.contains(u'\u2026'), qPrintable(text));
            const QRectF box = item->sceneBoundingRect();
            QVERIFY2(inside.contains(box), qPrintable(text));
            for (qsizetype i = 0; i < boxes.size(); ++i)
                QVERIFY2(!box.intersects(boxes[i]), qPrintable(text + " over " + drawn[i]));
            drawn << text;
            boxes << box;
        }
        for (const QString& label : values + dates + hhi)
            QVERIFY2(drawn.contains(label), qPrintable(label + " in " + drawn.join('|')));
    }

    void theStructureChartsLegendIsWhole_data() { structureChartRows(); }

    // The legend under the chart chosen names every line or kind whole, on screen, none
    // over another, in as many rows as the width needs (Qt's own legend cut them short).
    void theStructureChartsLegendIsWhole() {
        QFETCH(bool, kindsChart);
        Form form;
        app::StructureCharts* shown = showStructureChartOfRow(form);
        QVERIFY(shown);
        app::StructureCharts& charts = *shown;
        app::ChartLegend& legend = *charts.shownLegend();
        QCOMPARE(&legend, kindsChart ? charts.kindsLegend : charts.concentrationLegend);
        QVERIFY(legend.isVisible());
        QVERIFY(!(kindsChart ? charts.concentrationLegend : charts.kindsLegend)->isVisible());
        // The legend names the 6 kinds or the 4 concentration lines, in the chart's own order.
        QCOMPARE(legend.captions(), kindsChart ? charts.kindNames() : charts.concentrationNames());
        QCOMPARE(legend.captions().size(), kindsChart ? 6 : 4);
        const QList<QRect> captions = legend.captionRects();
        const QStringList names = legend.captions();
        QCOMPARE(captions.size(), names.size());
        const QRegion onScreen = legend.visibleRegion();
        for (qsizetype i = 0; i < captions.size(); ++i) {
            const QString& caption = names[i];
            // A caption is whole when its rectangle is at least as wide as the text's advance in
            // the legend's font.
            QVERIFY2(captions[i].width() >= legend.fontMetrics().horizontalAdvance(caption),
                     qPrintable(caption));
            // The intersection with the visible region equals the whole rectangle only when the
            // caption is entirely on screen.
            QVERIFY2((onScreen & captions[i]) == QRegion(captions[i]), qPrintable(caption));
            for (qsizetype j = 0; j < i; ++j)
                QVERIFY2(!captions[i].intersects(captions[j]), qPrintable(caption));
        }
    }

    // Marked in the history grid (and nowhere in its text), limiting the events while
    // "Samo praćeni" is on; kept over a date change; "Bez liste" drops it.
    void aWatchListMarksItsHoldersAndLimitsTheEvents() {
        Form form;
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        HistoryPage& page = form.page();
        QVERIFY(!page.checkWatched->isEnabled());
        // The list has a comment line, an empty line, one name and one wildcard pattern. The watch
        // box stays disabled until a list is chosen.
        const std::filesystem::path list =
            writeFile(form.folder, "pracenje.txt", "# praćeni\n\nPetrović Marko\n*FOND * A.D.\n");
        chooseInDialog(*page.watchChoice, list);
        QCOMPARE(page.watchChoice->labelFile->text(), QString("pracenje.txt"));
        QVERIFY(page.checkWatched->isEnabled());

        // The bold names of the history grid, without the "*", sorted; a name on two rows appears
        // twice.
        const auto marked = [&page] {
            QStringList names;
            for (const QString& name : shownNames(*page.gridIstorija->model(), 0)) {
                if (name.startsWith('*'))
                    names << name.mid(1);
            }
            names.sort();
            return names;
        };
        const QStringList watched = {QString::fromUtf8("AKCIONARSKI FOND DUNAV A.D."),
                                     QString::fromUtf8("INVESTICIONI FOND MORAVA A.D."),
                                     QString::fromUtf8("PETROVIĆ MARKO"),
                                     QString::fromUtf8("PETROVIĆ MARKO")};
        QCOMPARE(marked(), watched);
        const QModelIndex first = page.gridIstorija->model()->index(0, 0);
        // Watched rows also get a background: row 0 has one and row 1 does not.
        QVERIFY2(first.data(Qt::BackgroundRole).isValid(), "the fund first in the grid");
        QVERIFY(!page.gridIstorija->model()->index(1, 0).data(Qt::BackgroundRole).isValid());
        form.menuClipboard_SveClick();
        QTest::mouseClick(form.btnClipboard, Qt::LeftButton);
        // The marks live only in display roles, so the copied text holds no "*".
        QVERIFY2(clipboard_.text().find('*') == std::string::npos, "marks are on screen only");

        page.gridPages->setCurrentIndex(1);
        const int allEvents = page.gridDogadjaji->model()->rowCount();
        // With Samo praćeni on, every event left is a watched holder's and there are fewer than
        // before. The copy is then a header plus those events.
        page.checkWatched->setChecked(true);
        const QStringList events = shownNames(*page.gridDogadjaji->model(), 1);
        QVERIFY(!events.isEmpty());
        QVERIFY(events.size() < allEvents);
        for (const QString& name : events)
            QVERIFY2(watched.contains(name), qPrintable(name));
        QTest::mouseClick(form.btnClipboard, Qt::LeftButton);
        QCOMPARE(lineCount(clipboard_.text()), 1 + static_cast<int>(events.size()));

        // After a range change the marks come back, and the events stay fewer than all events
        // stored.
        page.editFrom->setDate(QDate(2026, 2, 1));  // the grids are made anew
        QCOMPARE(marked(), watched);
        QVERIFY(page.gridDogadjaji->model()->rowCount() <
                static_cast<int>(page.grids()->dbDogadjaji.StoredRowCount()));

        // Bez liste drops the list: no marks, all stored events shown, the box disabled and the
        // file label hidden.
        QTest::mouseClick(page.watchChoice->btnWithout, Qt::LeftButton);
        QVERIFY(marked().isEmpty());
        QCOMPARE(page.gridDogadjaji->model()->rowCount(),
                 static_cast<int>(page.grids()->dbDogadjaji.StoredRowCount()));
        QVERIFY(!page.checkWatched->isEnabled());
        QVERIFY(page.watchChoice->labelFile->isHidden());
        QCOMPARE(form.messages.size(), 2);  // the two copies; no warning
    }

    // A file with a bad line is refused with a message naming the file and the line; the
    // list chosen before stays.
    void aBadWatchListNamesItsLineAndKeepsTheListBefore() {
        Form form;
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        HistoryPage& page = form.page();
        // The good list is set through choose() without a dialog; the bad one is chosen through
        // the dialog, as a user would.
        QVERIFY(page.watchChoice->choose(writeFile(form.folder, "dobra.txt", "TOMIĆ IGOR\n")));
        const std::filesystem::path bad =
            writeFile(form.folder, "losa.txt", "JOVANOVIĆ ANA\n# dalje\nTOMI\xc6 IGOR\n");
        chooseInDialog(*page.watchChoice, bad);
        QCOMPARE(form.messages.size(), 1);
        QCOMPARE(form.messages.back(),
                 QString::fromUtf8("warning: Lista praćenja nije učitana: losa.txt\n"
                                   "line 3: not UTF-8 text"));
        QCOMPARE(page.watchChoice->labelFile->text(), QString("dobra.txt"));
        QCOMPARE(page.watchList().patterns().size(), size_t{1});
        QVERIFY(page.watchList().matches("TOMI\xc6 IGOR"));
    }

    // The user's rules come before the shipped ones: the custody account naming INTESA
    // becomes a bank's; a malformed line is refused naming the line; "Ugrađena pravila"
    // goes back to the shipped rules alone.
    void userKindsRebuildTheStructure() {
        Form form;
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        HistoryPage& page = form.page();
        page.gridPages->setCurrentIndex(2);
        const auto kindCells = [&page] {
            QStringList cells;  // custody's and bank's holders and shares on the first page
            for (int column : {9, 10, 13, 14})
                cells << page.gridStruktura->model()->index(0, column).data().toString();
            return cells;
        };
        const auto bankShare = [&page] {
            return page.structureCharts->kindPercents(history::HolderKind::Bank).front();
        };
        // Before any user rule, the first page's custody account counts 1 holder with 414.100
        // shares, and banks count nothing.
        QCOMPARE(kindCells(), QStringList({"1", "414.100", "0", "0"}));
        QCOMPARE(bankShare(), 0.0);

        chooseInDialog(*page.kindsChoice,
                       writeFile(form.folder, "vrste.txt", "# banke\nbank intesa\n"));
        QCOMPARE(kindCells(), QStringList({"0", "0", "1", "414.100"}));
        // 414.100 of 1.000.000 shares is 41,41 %, the bank share once the user's rule moves that
        // account from custody to banks.
        QCOMPARE(bankShare(), 41.41);

        // A file whose second line names an unknown kind is refused as a whole: one warning, and
        // the cells stay as the previous rules left them.
        chooseInDialog(*page.kindsChoice,
                       writeFile(form.folder, "lose.txt", "fund DUNAV\nfirma MORAVA\n"));
        QCOMPARE(form.messages.size(), 1);
        QCOMPARE(form.messages.back(),
                 QString::fromUtf8("warning: Pravila za vrste imalaca nisu učitana: lose.txt\n"
                                   "line 2: unknown kind 'firma' (custody, fund, bank, state, "
                                   "company or person)"));
        QCOMPARE(kindCells(), QStringList({"0", "0", "1", "414.100"}));

        // btnWithout goes back to the shipped rules alone, which restores the custody cells and a
        // bank share of 0.
        QTest::mouseClick(page.kindsChoice->btnWithout, Qt::LeftButton);
        QCOMPARE(kindCells(), QStringList({"1", "414.100", "0", "0"}));
        QCOMPARE(bankShare(), 0.0);
    }

    void theStructureSubPageScreenshot() {
        Form form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        form.page().gridPages->setCurrentIndex(2);
        QVERIFY(form.page().gridStruktura->isVisible());
        // The wait lets the charts lay out their axes from the event loop before grab().
        QTest::qWait(50);
        QDir().mkpath(str(apptest::kScreenshots));
        QVERIFY(form.grab().save(str(apptest::kScreenshots / "struktura.png")));
        // The kinds chart replaces the concentration chart for the second screenshot.
        QTest::mouseClick(form.page().structureCharts->radioKinds, Qt::LeftButton);
        QTest::qWait(50);
        QVERIFY(form.grab().save(str(apptest::kScreenshots / "struktura-vrste.png")));
    }

    // At the window's size, as it opens.
    void screenshotOfThePage() {
        Form form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        // Percent mode with two holders chosen, so the screenshot shows two series and the
        // threshold lines.
        form.page().radioPercent->setChecked(true);
        auto* grid = form.page().gridIstorija;
        grid->selectRow(0);
        grid->selectionModel()->select(grid->model()->index(1, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(grid->isVisible());
        QTest::qWait(50);  // the chart lays its axes out from the event loop
        QDir().mkpath(str(apptest::kScreenshots));
        QVERIFY(form.grab().save(str(apptest::kScreenshots / "istorija.png")));
    }

    // The watched holders in bold, at the window's size.
    void screenshotOfTheWatchedHolders() {
        Form form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(addPages(form.page(), samplePages(kSix)));
        // choose() sets the list without a dialog; the wait lets the grid repaint the bold rows
        // before the grab.
        QVERIFY(form.page().watchChoice->choose(
            writeFile(form.folder, "pracenje.txt", "PETROVIĆ MARKO\n*FOND*\n")));
        QTest::qWait(50);
        QDir().mkpath(str(apptest::kScreenshots));
        QVERIFY(form.grab().save(str(apptest::kScreenshots / "istorija-pracenje.png")));
    }
};

QTEST_MAIN(HistoryPageTest)
#include "HistoryPageTest.moc"
