// The main window on the offscreen platform: layout and texts, the checks of
// "Prikaži promene" and where the focus goes, the comparison run, "Excel" and "Clipboard"
// with the shared first-12 choice, the error report, and the screenshots for review.

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>
#include <fstream>
#include <set>

#include "AppTestSupport.h"
#include "app/ButtonEdit.h"
#include "app/FindBar.h"
#include "app/FocusCycle.h"
#include "app/Main.h"
#include "app/dlg_FileSelect.h"
#include "platform/Clipboard.h"
#include "platform/ProgramFolder.h"
#include "platform/RegionalSettings.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/SaveFolder.h"
#include "platform/qt/Shell.h"
#include "qtgrid/GridControl.h"
#include "qtgrid/GridTableModel.h"
#include "tests/TempDir.h"

using app::ButtonEdit;
using app::TformDlgFileSelect;
using app::TformMain;
using workflow::MessageKind;

namespace {

// Converts a path to QString through its UTF-16 form, so folder names outside ASCII, such as the
// Cyrillic candidate in the save-folder test, keep their characters when compared or typed into
// fields.
QString str(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

// The main window with its messages recorded instead of shown, and the shell recorded.
class Form : public TformMain {
  public:
    // Installs both recorders before any test acts. Each shown message adds one entry to each of
    // three parallel lists: its "kind: text" form from apptest::recordedMessage, whether an
    // override cursor was active, and which widget had the focus. Each shell open records the URL
    // and the row count that the active page's view held at that moment, which is how the export
    // tests see how many rows were written.
    Form() {
        setMessagePresenter([this](MessageKind kind, const QString& text) {
            messages << apptest::recordedMessage(kind, text);
            cursorDuringMessages << (QApplication::overrideCursor() != nullptr);
            focusAtMessage << QApplication::focusWidget();
        });
        platform::qt::setShellOpener([this](const QUrl& url) {
            opened << url;
            // The view is chosen by the workflow's active page, viewPromene for Promena and
            // viewRedosled otherwise. The cast gives both branches of the conditional the common
            // type TcxCustomGridTableView.
            auto& view = *workflow().grids.viewPromene;
            rowsWhenOpened << static_cast<int>(
                (workflow().activePage == workflow::Page::Promena
                     ? static_cast<grid::TcxCustomGridTableView&>(view)
                     : *workflow().grids.viewRedosled)
                    .DataController.RecordCount());
            // Returning false makes the window behave as if the desktop found no program for the
            // file. aWorkbookNoProgramOpensIsReportedAndKept sets this to false.
            return desktopHasOpener;
        });
    }
    // Clears the shell opener so that nothing later calls the lambda above, which captures this
    // destroyed form.
    ~Form() override { platform::qt::setShellOpener({}); }

    // Runs on each switch of the hourglass. Only the switch on deletes the file, and only when
    // removeWhenBusy is set. cursorLog lets tests compare the exact order of switches: {true,
    // false} for one run, {true, false, true, false} for two, and an empty list when the checks
    // stopped the run before it began.
    void setHourglassCursor(bool busy) override {
        // A file removed between the checks and the reading.
        if (busy && !removeWhenBusy.empty())
            std::filesystem::remove(removeWhenBusy);
        cursorLog << busy;
        // The base call still runs, so QApplication::overrideCursor() reflects the real state that
        // the message presenter samples.
        TformMain::setHourglassCursor(busy);
    }

    // Focus and Tab checks need a window that is both exposed and active on the offscreen
    // platform. Each QVERIFY fails the current test when the wait times out.
    void showAndActivate() {
        show();
        QVERIFY(QTest::qWaitForWindowExposed(this));
        activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(this));
    }
    // Sets both fields and clicks btnOk with the mouse, so the run goes through the same path as a
    // user's click. The first argument always goes to editFile1 and the second to editFile2.
    void compare(const std::filesystem::path& oldFile, const std::filesystem::path& newFile) {
        editFile1->setText(str(oldFile));
        editFile2->setText(str(newFile));
        QTest::mouseClick(btnOk, Qt::LeftButton);
    }

    // One recorded line per message, in the order shown, such as "error: ..." or "information:
    // ...".
    QStringList messages;
    // Parallel to messages: true when an override cursor was set while the message was shown.
    QList<bool> cursorDuringMessages;
    // Parallel to messages: the widget that had the focus when the message appeared.
    QList<QWidget*> focusAtMessage;
    // Each value passed to setHourglassCursor, in call order.
    QList<bool> cursorLog;
    // Every URL handed to the shell opener, whether or not the opener reported success.
    QList<QUrl> opened;
    // Parallel to opened: the row count of the active page's view when the file was opened.
    QList<int> rowsWhenOpened;
    // When not empty, this file is deleted as the hourglass turns on.
    std::filesystem::path removeWhenBusy;
    // The value the shell opener returns.
    bool desktopHasOpener = true;
};

// The window's first stops of the Tab cycle, on every page.
const QStringList kTopStops = {"editFile1", "editFile2", "btnOk", "btnAbout", "tabs"};

// A stop as the cycle tests name it: the tab bar as "tabs", a control by its object name.
QString stopName(const Form& form, QWidget* control) {
    // The tab bar is tested first and named "tabs", so expected lists can name it without an
    // object name. A null focus widget becomes "(none)", so a lost focus shows up as a mismatch in
    // the compared list instead of a null dereference.
    return control == form.pages->tabBar() ? QString("tabs")
           : control                       ? control->objectName()
                                           : QString("(none)");
}

// Types text as a keyboard would, letters QTest has no key for included.
void typeText(QWidget* field, const QString& text) {
    // Sends each character as a press and release of Key_unknown that carries the character as its
    // text, so a line edit inserts it from the event text. sendEvent delivers the event
    // synchronously, so the field's text and anything that reacts to it are current when the loop
    // ends.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

int lineCount(const QString& text) {
    // Counts newlines plus one, with empty text as zero lines. For example, "a\r\nb" gives 2, so a
    // caption line and 12 rows with no final line break give 13.
    return text.isEmpty() ? 0 : static_cast<int>(text.count('\n')) + 1;
}

// What is cut or too close at the window's present size, each fault by the controls' names.
QStringList smallestSizeFaults(Form& form) {
    // An empty list means the layout passes. Each entry names the control or pair at fault, so a
    // failing QCOMPARE shows what broke.
    QStringList faults;
    // Maps a control's top-left corner into form coordinates, so rectangles of controls with
    // different parents can be compared directly.
    auto place = [&form](const QWidget* control) {
        return QRect(control->mapTo(&form, QPoint(0, 0)), control->size());
    };
    // Every field and command must lie inside this rectangle.
    const QRect client = place(form.centralWidget());
    // The smallest horizontal space allowed between two neighbouring commands of one row.
    constexpr int kGap = 6;
    const QList<QWidget*> fields = {form.editFile1, form.editFile2};
    const QList<QList<QWidget*>> commandRows = {
        {form.btnOk, form.btnAbout},
        {form.btnWeb, form.btnExcel, form.btnClipboard, form.btnClose}};
    // The two fields are checked as one list together with the command rows. Each control must lie
    // inside the client area and must not overlap the control listed before it.
    for (const QList<QWidget*>& row : QList<QList<QWidget*>>{fields} + commandRows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (!client.contains(place(row[i])))
                faults << row[i]->objectName() + " cut";
            if (i > 0 && place(row[i - 1]).intersects(place(row[i])))
                faults << row[i - 1]->objectName() + " / " + row[i]->objectName();
        }
    }
    for (const QList<QWidget*>& row : commandRows) {
        for (qsizetype i = 1; i < row.size(); ++i) {
            // QRect::right() is left plus width minus one, so one more is subtracted to get the
            // free pixels. For example, btnWeb at x 24 with width 105 has right() 128, and
            // btnExcel at x 152 leaves 152 - 128 - 1 = 23 pixels.
            if (place(row[i]).left() - place(row[i - 1]).right() - 1 < kGap)
                faults << row[i - 1]->objectName() + " too close to " + row[i]->objectName();
        }
    }

    // The instruction line's text fits inside its strip's frame.
    const QWidget* strip = form.labelSelect->parentWidget();
    // contentsRect leaves out the strip's frame and margins. Its top-left is mapped into form
    // coordinates so it can be compared with the label.
    const QRect stripInside(strip->mapTo(&form, strip->contentsRect().topLeft()),
                            strip->contentsRect().size());
    // The label's sizeHint is the space its whole text needs. A label the layout has squeezed
    // could fit inside the strip while its text is cut, so its actual size would not reveal the
    // fault.
    const QRect instruction(place(form.labelSelect).topLeft(), form.labelSelect->sizeHint());
    if (!stripInside.contains(instruction))
        faults << "labelSelect cut";

    // Every tab whole inside the tab bar, the tab bar whole inside the page control.
    const QTabBar* tabs = form.pages->tabBar();
    // A tab bar narrower than its size hint has squeezed or elided tabs, even when it lies inside
    // the page control.
    if (tabs->width() < tabs->sizeHint().width() || !place(form.pages).contains(place(tabs)))
        faults << "tabs cut";
    for (int i = 0; i < tabs->count(); ++i) {
        // A tab whose rectangle reaches past the bar's own rectangle is partly hidden.
        if (!tabs->rect().contains(tabs->tabRect(i)))
            faults << "tab " + tabs->tabText(i) + " cut";
    }

    // The vertical order must be the top strip, then the pages, the bottom command row and the
    // status bar. bottom() is inclusive, so a shared pixel row counts as a fault.
    if (place(form.pages).top() < place(form.btnAbout).bottom())
        faults << "pages / btnAbout";
    if (place(form.pages).bottom() >= place(form.btnClose).top())
        faults << "pages / btnClose";
    if (place(form.btnClose).bottom() >= place(form.statusBar()).top())
        faults << "btnClose / status bar";
    // The loop below switches pages, so the page shown is remembered and restored before
    // returning.
    const int shownPage = form.pages->currentIndex();
    for (int page : {0, 1}) {
        form.pages->setCurrentIndex(page);
        // Processes pending events so the newly shown grid is laid out before its rows are
        // measured.
        QTest::qWait(0);
        auto* grid = page == 0 ? form.gridPromene : form.gridRedosled;
        int whole = 0;
        // Counts only rows whose first cell lies wholly inside the viewport, so a half-visible
        // last row does not count.
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            if (grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(row, 0))))
                ++whole;
        }
        // Fewer than three whole rows on either page is a fault.
        if (whole < 3)
            faults << grid->objectName() + " shows " + QString::number(whole) + " rows";
    }
    form.pages->setCurrentIndex(shownPage);
    return faults;
}

}  // namespace

// QtTest runs the private slots in the order they are declared. Each test builds its own Form,
// while clipboard_ is one in-memory clipboard shared by every test and read back in the clipboard
// checks.
class MainWindowTest : public QObject {
    Q_OBJECT

    platform::MemoryClipboard clipboard_;

  private slots:
    // Installs clipboard_ as the clipboard backend before the first test. cleanupTestCase removes
    // it after the last one.
    void initTestCase() { apptest::startWithClipboard(clipboard_); }
    void cleanupTestCase() { apptest::stopClipboard(); }

    // Pins the default window's exact size, geometry, fonts and texts, its start state before any
    // run, and how the anchored controls react to a resize.
    void layoutTextsAndStartState() {
        Form form;
        form.showAndActivate();
        QCOMPARE(form.windowTitle(), "Stanjomer " + apptest::shownVersion() +
                                         " - Promene akcionara u Centralnom Registru HoV");
        // The default size, while the minimum below is the smallest size at which the layout
        // checks still pass.
        QCOMPARE(form.size(), QSize(784, 492));
        QCOMPARE(form.minimumSize(), QSize(672, 344));  // the three tabs whole
        QCOMPARE(form.font().family(), QString("Tahoma"));
        QCOMPARE(form.font().pointSize(), 9);
        QCOMPARE(form.labelSelect->text(),
                 QString::fromUtf8("Izaberite datoteke za poređenje (*.htm snimljene sa strane "
                                   "\"Jedinstvena evidencija akcionara\" na CRHoV):"));
        QCOMPARE(form.editFile1->geometry(), QRect(96, 24, 665, 21));
        QCOMPARE(form.editFile2->geometry(), QRect(96, 48, 665, 21));
        QCOMPARE(form.btnOk->geometry(), QRect(96, 80, 129, 29));
        QCOMPARE(form.btnOk->text(), QString::fromUtf8("Prikaži promene"));
        QCOMPARE(form.btnOk->toolTip(), QString("Obrada podataka i prikaz promena"));
        QCOMPARE(form.btnAbout->geometry(), QRect(656, 80, 105, 29));
        QCOMPARE(form.btnAbout->text(), QString("O programu"));
        QCOMPARE(form.btnAbout->toolTip(), QString("Informacije o programu"));
        // The height of the top strip that holds the fields and the first command row.
        QCOMPARE(form.btnOk->parentWidget()->height(), 125);

        QCOMPARE(form.btnWeb->geometry(), QRect(24, 8, 105, 29));
        QCOMPARE(form.btnWeb->text(), QString("stanjomer.example"));
        QVERIFY(form.btnWeb->font().underline());
        QCOMPARE(form.btnWeb->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
        QCOMPARE(form.btnExcel->geometry(), QRect(152, 8, 105, 29));
        QCOMPARE(form.btnExcel->text(), QString("Excel"));
        QCOMPARE(form.btnExcel->toolTip(), QString("Snimanje u Excel dokument"));
        QCOMPARE(form.btnClipboard->geometry(), QRect(280, 8, 105, 29));
        QCOMPARE(form.btnClipboard->text(), QString("Clipboard"));
        QCOMPARE(form.btnClipboard->toolTip(), QString("Kopiranje na Clipboard"));
        QCOMPARE(form.btnClose->geometry(), QRect(656, 8, 105, 29));
        QCOMPARE(form.btnClose->text(), QString("Zatvori"));
        QCOMPARE(form.btnClose->toolTip(), QString("Zatvaranje programa"));
        // The height of the bottom strip that holds the command row under the pages.
        QCOMPARE(form.btnClose->parentWidget()->height(), 48);

        // The drop-down buttons share one menu; "Kopiraj prvih 12" is checked.
        QCOMPARE(form.btnExcel->popupMode(), QToolButton::MenuButtonPopup);
        // Both buttons return the same QMenu object, so a choice made from either menu is one
        // checked state shared by both.
        QCOMPARE(form.btnExcel->menu(), form.menuClipboard);
        QCOMPARE(form.btnClipboard->menu(), form.menuClipboard);
        QCOMPARE(form.menuClipboard->actions().size(), 2);
        QCOMPARE(form.menuClipboard->actions()[0]->text(), QString("Kopiraj prvih 12"));
        QCOMPARE(form.menuClipboard->actions()[1]->text(), QString("Kopiraj sve"));
        QVERIFY(form.menuClipboard_Top->isChecked());
        QVERIFY(!form.menuClipboard_Sve->isChecked());

        // Pages, tabs and radio buttons.
        QCOMPARE(form.pages->count(), 3);
        QCOMPARE(form.pages->tabText(0), QString("Promena broja akcija"));
        QCOMPARE(form.pages->tabText(1), QString("Promena redosleda"));
        QCOMPARE(form.pages->tabText(2), QString("Istorija"));
        // The first tab's size. The smallest-size test depends on all three tabs fitting without
        // scroll arrows.
        QCOMPARE(form.pages->tabBar()->tabRect(0).size(), QSize(224, 28));
        QVERIFY(!form.pages->tabIcon(0).isNull() && !form.pages->tabIcon(1).isNull());
        QCOMPARE(form.pages->currentIndex(), 0);
        QCOMPARE(form.checkPregled->text(), QString("Pregled svih"));
        // Positions relative to the radio buttons' own strip, whose height is checked below.
        QCOMPARE(form.checkPregled->pos(), QPoint(208, 2));
        QCOMPARE(form.checkPromena->text(), QString("Samo sa promenama"));
        QCOMPARE(form.checkPromena->pos(), QPoint(304, 2));
        QCOMPARE(form.checkPregled->parentWidget()->height(), 21);
        QVERIFY(form.checkPregled->isChecked());

        // Status bar: "Stanjomer v1.10" centred in 112 pixels, then the notice.
        QCOMPARE(form.statusVersion->text(), "Stanjomer " + apptest::shownVersion());
        QCOMPARE(form.statusVersion->width(), 112);
        QCOMPARE(form.statusVersion->alignment(), Qt::AlignCenter);
        QCOMPARE(form.statusNotice->text(),
                 QString::fromUtf8("Besplatan program — © 2026 Stanjomer tim"));

        // Before the first run the commands cannot be pressed.
        QVERIFY(!form.btnExcel->isEnabled());
        QVERIFY(!form.btnClipboard->isEnabled());
        // A disabled button ignores the click, so no message must be recorded.
        QTest::mouseClick(form.btnClipboard, Qt::LeftButton);
        QVERIFY(form.messages.isEmpty());

        // The focus starts in the first field; Tab goes on as the strip reads.
        QCOMPARE(QApplication::focusWidget(), form.editFile1);
        QWidget* order[] = {form.editFile2, form.btnOk, form.btnAbout};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }

        // Anchors: the fields stretch, "O programu" and "Zatvori" stay at the right edge.
        form.resize(984, 592);
        QTest::qWait(0);
        QCOMPARE(form.editFile1->width(), 865);
        QCOMPARE(form.btnAbout->x(), 856);
        QCOMPARE(form.btnClose->x(), 856);
        QCOMPARE(form.btnExcel->x(), 152);
        // A resize below the minimum is clamped to the minimum size.
        form.resize(100, 100);
        QCOMPARE(form.size(), QSize(672, 344));
    }

    // Guards the keyboard's reach: Tab and Shift+Tab walk every command of the window, on
    // both pages, before and after a run, and leave the grids.
    void tabAndShiftTabWalkTheWholeCycle_data() {
        // Each row gives the page shown, whether a run came first, which radio button is checked,
        // and the stops expected after kTopStops.
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("afterRun");
        QTest::addColumn<bool>("samoSaPromenama");
        QTest::addColumn<QStringList>("middle");
        QTest::addColumn<QStringList>("bottom");
        // Of the two radio buttons the checked one is a stop; the arrow keys choose.
        const QStringList before = {"btnWeb", "btnClose"};
        const QStringList after = {"btnWeb", "btnExcel", "btnClipboard", "btnClose"};
        // Page 0 has only its grid between the tabs and the bottom row. Page 1 adds the checked
        // radio button before its grid.
        QTest::newRow("changes, before a run")
            << 0 << false << false << QStringList{"gridPromene"} << before;
        QTest::newRow("ranking, before a run")
            << 1 << false << false << QStringList{"checkPregled", "gridRedosled"} << before;
        QTest::newRow("changes, after a run")
            << 0 << true << false << QStringList{"gridPromene"} << after;
        QTest::newRow("ranking, after a run")
            << 1 << true << false << QStringList{"checkPregled", "gridRedosled"} << after;
        QTest::newRow("ranking, changed rows only")
            << 1 << true << true << QStringList{"checkPromena", "gridRedosled"} << after;
    }

    // From editFile1 the test presses Tab once per expected stop. For page 0 before a run, that is
    // 5 + 1 + 2 = 8 presses, and the nine names seen must be the expected list followed by
    // editFile1, which proves the cycle wraps. The same number of Shift+Tab presses must then give
    // the list in reverse, starting and ending at editFile1.
    void tabAndShiftTabWalkTheWholeCycle() {
        QFETCH(int, page);
        QFETCH(bool, afterRun);
        QFETCH(bool, samoSaPromenama);
        QFETCH(QStringList, middle);
        QFETCH(QStringList, bottom);
        Form form;
        form.showAndActivate();
        if (afterRun)
            form.compare(apptest::kOldSample, apptest::kNewSample);
        form.pages->setCurrentIndex(page);
        (samoSaPromenama ? form.checkPromena : form.checkPregled)->setChecked(true);
        const QStringList expected = kTopStops + middle + bottom;
        // The walk always starts from editFile1, whatever focus the run left behind.
        form.editFile1->setFocus();
        QStringList forwards{stopName(form, QApplication::focusWidget())};
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forwards << stopName(form, QApplication::focusWidget());
        }
        QCOMPARE(forwards, expected + QStringList{"editFile1"});
        QStringList backwards{stopName(form, QApplication::focusWidget())};
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            backwards << stopName(form, QApplication::focusWidget());
        }
        QStringList reversed{"editFile1"};
        for (qsizetype i = expected.size() - 1; i >= 0; --i)
            reversed << expected[i];
        QCOMPARE(backwards, reversed);
    }

    // A further page takes part in the cycle the same way: its own stops between the tabs
    // and the bottom row, its grids left by Tab like the others; inside a grid the arrow
    // keys move the selected row.
    void aFurtherPageTakesPartInTheTabCycle() {
        // Page 2's stops come from app::tabStopsIn and are not listed in the test. The page must
        // offer at least one GridControl, and the walk must reach exactly those stops between the
        // tabs and the bottom row.
        Form form;
        form.showAndActivate();
        form.compare(apptest::kOldSample, apptest::kNewSample);
        form.pages->setCurrentIndex(2);
        QStringList further;
        bool hasGrid = false;
        for (QWidget* stop : app::tabStopsIn(*form.pages->currentWidget())) {
            further << stopName(form, stop);
            hasGrid = hasGrid || qobject_cast<qtgrid::GridControl*>(stop);
        }
        QVERIFY(hasGrid);
        // The bottom row is built from the commands' enabled state, the same rule the data-driven
        // cycle test spells out case by case.
        QStringList bottom{"btnWeb"};
        for (QWidget* command : {form.btnExcel, form.btnClipboard})
            if (command->isEnabled())
                bottom << command->objectName();
        bottom << "btnClose";
        const QStringList expected = kTopStops + further + bottom;
        // A date field takes Tab through its day, month and year before it passes it on.
        form.editFile1->setFocus();
        QStringList walked{stopName(form, QApplication::focusWidget())};
        // Stops when the focus is back at editFile1 after at least one move, or after 100 presses
        // so a broken cycle cannot loop forever. Only changes of the focused control are recorded,
        // so several presses inside one control count as one stop.
        for (int press = 0; press < 100 && (walked.size() == 1 || walked.back() != "editFile1");
             ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (stopName(form, QApplication::focusWidget()) != walked.back())
                walked << stopName(form, QApplication::focusWidget());
        }
        QCOMPARE(walked, expected + QStringList{"editFile1"});

        // Down moves the current row from 0 to 1 while the focus stays in the grid, so the arrow
        // keys are not taken as focus moves.
        form.pages->setCurrentIndex(0);
        form.gridPromene->setFocus();
        form.gridPromene->selectRow(0);
        QTest::keyClick(form.gridPromene, Qt::Key_Down);
        QCOMPARE(form.gridPromene->currentIndex().row(), 1);
        QCOMPARE(QApplication::focusWidget(), form.gridPromene);
    }

    // Guards the keyboard's way into the drop-down menu and the browse dialogs.
    void theMenuAndTheBrowseDialogsOpenFromTheKeyboard() {
        // Runs the four pairs of btnExcel or btnClipboard with Alt+Down or the Menu key, each time
        // against the same shared menu.
        Form form;
        form.showAndActivate();
        form.compare(apptest::kOldSample, apptest::kNewSample);
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        for (QToolButton* button : {form.btnExcel, form.btnClipboard}) {
            for (const Key key : {Key{Qt::Key_Down, Qt::AltModifier}, Key{Qt::Key_Menu, {}}}) {
                button->setFocus();
                bool opened = false;
                // The timer is armed before the key press because opening a tool button's menu can
                // hold keyClick inside the menu's own event loop. The timer fires there, records
                // whether the active popup is the shared menu, and closes it so the key press
                // returns.
                QTimer::singleShot(50, [&] {
                    auto* popup = QApplication::activePopupWidget();
                    opened = popup == form.menuClipboard;
                    if (popup)
                        popup->close();
                });
                QTest::keyClick(button, key.key, key.modifiers);
                // QTRY_VERIFY waits until the timer has run.
                QTRY_VERIFY(opened);
            }
        }
        // Opening the menu must not trigger any of its actions, and the actions are what would
        // show a message.
        QVERIFY(form.messages.isEmpty());

        // Ctrl+Return in each field must open one file dialog. whenModal rejects it and counts the
        // answer in answered.
        for (ButtonEdit* field : {form.editFile1, form.editFile2}) {
            int answered = 0;
            apptest::whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); },
                                            &answered);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(answered, 1);
        }
    }

    // Guards the smallest size: the page tabs whole with no scroll arrows, the instruction
    // line and the top strip whole, the commands of a row at least 6 px apart, and at least
    // three rows of either grid on screen; one pixel narrower breaks one of them.
    void nothingOverlapsAtTheSmallestSize() {
        // A run comes first so both grids have rows for the three-rows check. Asking for 100 by
        // 100 is clamped to the minimum size.
        Form form;
        form.showAndActivate();
        form.compare(apptest::kOldSample, apptest::kNewSample);
        form.resize(100, 100);
        QTest::qWait(0);
        QCOMPARE(form.size(), form.minimumSize());
        QVERIFY(!form.pages->tabBar()->usesScrollButtons());
        QCOMPARE(smallestSizeFaults(form), QStringList());

        // Lowers the minimum by one pixel of width and resizes to it. At 671 pixels at least one
        // fault must appear, which shows the minimum is no larger than it needs to be.
        const QSize smallest = form.minimumSize();
        form.setMinimumSize(smallest - QSize(1, 0));
        form.resize(smallest - QSize(1, 0));
        QTest::qWait(0);
        QCOMPARE(form.width(), smallest.width() - 1);
        QVERIFY(!smallestSizeFaults(form).isEmpty());
    }

    // The checks and their order are the workflow's (its tests hold the table of cases); the
    // window shows the message and puts the focus into the field concerned, with no run.
    void aFailedCheckIsShownAndTheFocusGoesToTheFieldConcerned() {
        // Gives a folder as the newer file. The check reports it, the focus moves to editFile2
        // although it was in editFile1, the commands stay disabled, and cursorLog stays empty.
        test::TempDir dir;
        Form form;
        form.showAndActivate();
        form.editFile1->setFocus();
        form.compare(apptest::kOldSample, dir.path());  // a folder
        QCOMPARE(form.messages, QStringList{"error: Datoteka ne postoji."});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.editFile2));
        QVERIFY(!form.btnExcel->isEnabled());
        QVERIFY(form.cursorLog.isEmpty());  // no run
    }

    // Comparing a page with itself still counts as a run.
    void theSameFileTwiceReportsNoDifferencesAndEnablesTheCommands() {
        Form form;
        form.showAndActivate();
        form.compare(apptest::kNewSample, apptest::kNewSample);
        QCOMPARE(form.messages,
                 QStringList{"information: Nema razlika izmedju starog i novog stanja."});
        // One run turns the hourglass on and then off.
        QCOMPARE(form.cursorLog, (QList<bool>{true, false}));
        // The message is shown only after the hourglass is off, and the focus is already in the
        // changes grid.
        QCOMPARE(form.cursorDuringMessages, QList<bool>{false});
        QCOMPARE(form.focusAtMessage.front(), form.gridPromene);
        QVERIFY(form.btnExcel->isEnabled());
        QVERIFY(form.btnClipboard->isEnabled());
        // No holder changed, so the changes grid is empty, while the ranking lists all 39 holders
        // of the page.
        QCOMPARE(form.gridPromene->model()->rowCount(), 0);
        QCOMPARE(form.gridRedosled->model()->rowCount(), 39);
    }

    // Pages of two issuers, or the newer page given as the old one, gave made-up changes.
    void eachFieldTellsItsPagesIssuerAndDateAndTheChecksWarn() {
        // Each field's tooltip names the issuer and the date read from its page. Both warnings are
        // shown in order, and the run is not stopped by them.
        Form form;
        form.showAndActivate();
        form.compare(apptest::kNewSample,
                     std::filesystem::path(STANJOMER_SOURCE_DIR) / "tests/pages/drugi-emitent.htm");
        QCOMPARE(form.editFile1->toolTip(),
                 QString("Emitent: PRIMER INDUSTRIJA A.D. NOVI SAD, stanje na dan 01.12.2026."));
        QCOMPARE(form.editFile2->toolTip(),
                 QString("Emitent: DRUGI EMITENT A.D. BEOGRAD, stanje na dan 01.11.2026."));
        QCOMPARE(form.messages,
                 (QStringList{QString::fromUtf8("warning: Stranice su različitih emitenata: "
                                                "PRIMER INDUSTRIJA A.D. NOVI SAD i DRUGI EMITENT "
                                                "A.D. BEOGRAD"),
                              "warning: Staro stanje je novije od novog: 01.12.2026. i "
                              "01.11.2026."}));
        // Another file in a field: its tooltip no longer tells of the page compared.
        form.editFile2->setText(str(apptest::kOldSample));
        // Setting new text clears only the tooltip of the field that changed. editFile1 keeps its
        // own.
        QCOMPARE(form.editFile2->toolTip(), QString());
        QCOMPARE(form.editFile1->toolTip(),
                 QString("Emitent: PRIMER INDUSTRIJA A.D. NOVI SAD, stanje na dan 01.12.2026."));
    }

    // Names are text, never markup: as the page reader gives them (markup characters saved
    // by reference, the letters upper-cased), they show literally in the grids, the find bar and
    // the tooltips.
    void namesThatLookLikeMarkupShowAsTheyAre() {
        // Each name is saved with "<" and ">" replaced by entities, as a saved page holds them.
        // The reader gives the characters back and upper-cases them.
        const QStringList names = {"<b>X</b>", "<img src=x onerror=alert(1)>"};
        auto saved = [](QString name) {
            return name.replace("<", "&lt;").replace(">", "&gt;").toStdString();
        };
        const std::string issuer =
            "<p>Emitent: <b>" + saved(names[0]) + "</b>, stanje na dan 01.11.2026</p>\n";
        test::TempDir dir;
        // The amounts swap the order: on the old page names[0] leads with 10, and on the new page
        // names[1] leads with 12.
        const auto oldPage = dir.write(
            "old.htm", issuer + apptest::page({{saved(names[0]), 10}, {saved(names[1]), 5}}));
        const auto newPage = dir.write(
            "new.htm", issuer + apptest::page({{saved(names[1]), 12}, {saved(names[0]), 3}}));
        Form form;
        form.showAndActivate();
        form.compare(oldPage, newPage);
        QVERIFY(form.messages.isEmpty());

        // The field's tooltip: escaped, so that it shows the name's characters.
        for (ButtonEdit* field : {form.editFile1, form.editFile2}) {
            QTextDocument shown;
            shown.setHtml(field->toolTip());
            QCOMPARE(shown.toPlainText().trimmed(),
                     "Emitent: " + names[0].toUpper() + ", stanje na dan 01.11.2026.");
        }

        qtgrid::GridControl& grid = *form.gridRedosled;
        form.pages->setCurrentIndex(1);
        // The column bound to the field "Name" is found by its binding, not by its position. The
        // result is -1 when no column has that binding.
        const int nameColumn = [&grid] {
            for (int i = 0; i < grid.gridModel().columnCount(); ++i) {
                if (grid.gridModel().column(i).DataBinding.FieldName == "Name")
                    return i;
            }
            return -1;
        }();
        QStringList shown;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            shown << grid.shownText(grid.model()->index(row, nameColumn));
        // In the new ranking names[1] is first with 12 and names[0] second with 3.
        QCOMPARE(shown, (QStringList{names[1].toUpper(), names[0].toUpper()}));  // as read

        // A column too narrow for the name: the tooltip shows its characters.
        grid.setColumnWidth(nameColumn, 40);
        for (int row = 0; row < 2; ++row) {
            QTextDocument tip;
            tip.setHtml(grid.cutTextToolTip(grid.model()->index(row, nameColumn)));
            QCOMPARE(tip.toPlainText().trimmed(), shown[row]);
        }

        // The find bar finds the name by its characters.
        auto* bar = grid.parentWidget()->findChild<app::FindBar*>();
        QVERIFY(bar);
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(bar->editFind->hasFocus());
        // Typing "<b>x" in lower case must find the upper-cased "<B>X</B>", so the search ignores
        // case. The match is in row 1, where names[0] stands in the ranking.
        typeText(bar->editFind, "<b>x");
        QCOMPARE(bar->matches().size(), size_t{1});
        QCOMPARE(grid.currentIndex().row(), 1);

        // A message quoting such a name (pages of two issuers) shows it as text.
        const auto otherPage = dir.write("other.htm", "<p>Emitent: <b>" + saved(names[1]) +
                                                          "</b>, stanje na dan 01.12.2026</p>\n" +
                                                          apptest::page({{"A", 1}}));
        // A plain TformMain keeps the real message presenter, so a real QMessageBox opens and its
        // text format can be read.
        TformMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.editFile1->setText(str(oldPage));
        window.editFile2->setText(str(otherPage));
        Qt::TextFormat format = Qt::AutoText;
        QString message;
        // Only the first box is recorded. The second handler accepts any further box so that the
        // click on btnOk does not stay blocked.
        apptest::whenModal<QMessageBox>([&](QMessageBox& box) {
            if (message.isEmpty()) {
                format = box.textFormat();
                message = box.text();
            }
            box.accept();
        });
        apptest::whenModal<QMessageBox>([](QMessageBox& box) { box.accept(); });
        QTest::mouseClick(window.btnOk, Qt::LeftButton);
        QVERIFY2(message.contains(names[1].toUpper()), qPrintable(message));
        // PlainText means the quoted name is shown as written and not read as markup.
        QCOMPARE(format, Qt::PlainText);
    }

    // checkPromena is chosen before any run. The run must keep it: 20 of the 40 ranking rows are
    // shown, and the focus goes to the ranking grid because page 1 is shown.
    void onlyChangedRowsStayAcrossARunWithTheFocusInTheRankingGrid() {
        Form form;
        form.showAndActivate();
        form.pages->setCurrentIndex(1);
        QTest::mouseClick(form.checkPromena, Qt::LeftButton);
        QVERIFY(form.checkPromena->isChecked());
        form.compare(apptest::kOldSample, apptest::kNewSample);
        QVERIFY(form.messages.isEmpty());
        QCOMPARE(QApplication::focusWidget(), form.gridRedosled);
        QCOMPARE(form.gridRedosled->model()->rowCount(), 20);
        // Switching between the two radio buttons moves between all 40 rows and the 20 changed
        // ones without a new run.
        QTest::mouseClick(form.checkPregled, Qt::LeftButton);
        QCOMPARE(form.gridRedosled->model()->rowCount(), 40);
        QTest::mouseClick(form.checkPromena, Qt::LeftButton);
        QCOMPARE(form.gridRedosled->model()->rowCount(), 20);
        // A second run keeps the filter too.
        form.compare(apptest::kOldSample, apptest::kNewSample);
        QCOMPARE(form.gridRedosled->model()->rowCount(), 20);
        // Two runs, each with the hourglass on and then off.
        QCOMPARE(form.cursorLog, (QList<bool>{true, false, true, false}));
    }

    // A first successful run fills the grids. The second run's file passes the checks and is then
    // deleted as the hourglass turns on, so the failure happens while reading.
    void aFileRemovedBeforeTheReadReachesTheErrorReport() {
        test::TempDir dir;
        Form form;
        form.showAndActivate();
        form.compare(apptest::kOldSample, apptest::kNewSample);
        QCOMPARE(form.gridRedosled->model()->rowCount(), 40);
        const auto gone = dir.write("gone.htm", apptest::page({{"A", 1}}));
        form.removeWhenBusy = gone;
        form.compare(gone, apptest::kNewSample);
        // Exactly one message is shown. It is an error naming the file, it appears with the
        // hourglass already off, and no override cursor is left afterwards.
        QCOMPARE(form.messages.size(), 1);
        QVERIFY2(form.messages.front().startsWith("error: "), qPrintable(form.messages.front()));
        QVERIFY(form.messages.front().contains("gone.htm"));
        QCOMPARE(form.cursorDuringMessages, QList<bool>{false});
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // Both stored tables and both grids are emptied, so no rows of the earlier run remain.
        QCOMPARE(form.workflow().dbPromene.StoredRowCount(), size_t{0});
        QCOMPARE(form.workflow().dbRedosled.StoredRowCount(), size_t{0});
        QCOMPARE(form.gridPromene->model()->rowCount(), 0);
        QCOMPARE(form.gridRedosled->model()->rowCount(), 0);
        QVERIFY(form.btnExcel->isEnabled());  // as it was
        // The window waits for the user again: a new run works.
        form.removeWhenBusy.clear();
        form.compare(apptest::kOldSample, apptest::kNewSample);
        QCOMPARE(form.gridRedosled->model()->rowCount(), 40);
    }

    // Checks which folder the browse dialog opens in for an empty field, for a bare name and for a
    // full path, and that a file chosen in one field is offered by the other field.
    void theFileDialogOpensWhereTheRulesSay() {
        test::TempDir dir;
        const auto chosen = dir.write("izabrana.htm", "x");
        Form form;
        form.showAndActivate();
        // The dialog's filters as set on dlgFile, and a file mode that also accepts names that do
        // not exist yet.
        const QStringList filters{"HTM datoteke (*.htm) (*.htm)", "HTML datoteke (*.htm) (*.html)",
                                  "Sve datoteke (*.*) (*)"};
        QCOMPARE(form.dlgFile->nameFilters(), filters);
        QCOMPARE(form.dlgFile->fileMode(), QFileDialog::AnyFile);

        QString seenFolder;
        QStringList shownFilters;
        // Records the folder the dialog shows and the items of its filter combo box, then cancels.
        // The combo box is looked up by its object name "fileTypeCombo". When no such box is
        // found, shownFilters keeps its previous value.
        auto cancelNoting = [&](QFileDialog& files) {
            seenFolder = QDir(files.directory()).absolutePath();
            if (auto* box = files.findChild<QComboBox*>("fileTypeCombo")) {
                shownFilters.clear();
                for (int i = 0; i < box->count(); ++i)
                    shownFilters << box->itemText(i);
            }
            files.reject();
        };
        // An empty field: the program's folder.
        apptest::whenModal<QFileDialog>(cancelNoting);
        // Triggering the field's button opens the dialog. Cancelling leaves the empty field empty.
        form.editFile1->button()->trigger();
        QCOMPARE(seenFolder, QDir(QCoreApplication::applicationDirPath()).absolutePath());
        // The combo box shows each filter without its final pattern group.
        QCOMPARE(shownFilters, (QStringList{"HTM datoteke (*.htm)", "HTML datoteke (*.htm)",
                                            "Sve datoteke (*.*)"}));
        QCOMPARE(form.editFile1->text(), QString());
        // A bare name: the program's folder; a path: its folder.
        form.editFile2->setText("samo-ime.htm");
        apptest::whenModal<QFileDialog>(cancelNoting);
        // A double-click in the field opens the dialog too. With only a name, the program's folder
        // is shown and the text is kept after cancel.
        QTest::mouseDClick(form.editFile2, Qt::LeftButton);
        QCOMPARE(seenFolder, QDir(QCoreApplication::applicationDirPath()).absolutePath());
        QCOMPARE(form.editFile2->text(), QString("samo-ime.htm"));
        form.editFile2->setText(str(apptest::kOldSample));
        apptest::whenModal<QFileDialog>(cancelNoting);
        form.editFile2->button()->trigger();
        // A field holding a full path opens in that file's folder, the samples folder here.
        QCOMPARE(seenFolder, str(apptest::kSamples));

        // A chosen file fills the field and is offered the next time, from either field.
        apptest::whenModal<QFileDialog>(
            [&](QFileDialog& files) { apptest::chooseFile(files, str(chosen)); });
        form.editFile1->button()->trigger();
        QCOMPARE(form.editFile1->text(), str(chosen));
        QStringList offered;
        apptest::whenModal<QFileDialog>([&](QFileDialog& files) {
            seenFolder = QDir(files.directory()).absolutePath();
            offered = files.selectedFiles();
            files.reject();
        });
        // Opening from editFile2 starts in the folder of the file chosen through editFile1, with
        // that file preselected, even though editFile2 holds another path.
        form.editFile2->button()->trigger();
        QCOMPARE(seenFolder, str(dir.path()));
        QCOMPARE(offered, QStringList{str(chosen)});
        QCOMPARE(form.editFile2->text(), str(apptest::kOldSample));  // cancel keeps the text
    }

    // Checks the save dialog across four uses: cancel, a changed name, an unchecked open box, and
    // an empty name.
    void excelProposesTheDefaultNameEveryTimeAndOpensTheFileWritten() {
        test::TempDir dir;
        Form form;
        form.showAndActivate();
        form.compare(apptest::kOldSample, apptest::kNewSample);
        const QString folder = str(platform::programFolder());
        const std::filesystem::path target = dir.path() / "izvestaj.dat";

        // proposed and boxChecked get one entry per dialog shown, so the final checks cover all
        // four dialogs.
        QStringList proposed;
        QList<bool> boxChecked;
        // Wraps a dialog action so that the proposed name and the open box's state are recorded
        // before the action runs. then is copied into the returned lambda, while the two lists are
        // captured by reference and outlive every dialog.
        auto noteAnd = [&](const std::function<void(TformDlgFileSelect&)>& then) {
            return [&, then](TformDlgFileSelect& dialog) {
                proposed << dialog.editFile->text();
                boxChecked << dialog.checkView->isChecked();
                then(dialog);
            };
        };
        // Cancel: nothing written, nothing opened, no message.
        apptest::whenModal<TformDlgFileSelect>(noteAnd([](TformDlgFileSelect& dialog) {
            QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
        }));
        QTest::mouseClick(form.btnExcel, Qt::LeftButton);
        QVERIFY(form.messages.isEmpty() && form.opened.isEmpty());

        // Confirmed under another name with another extension: the ".xls" file is written
        // and opened.
        apptest::whenModal<TformDlgFileSelect>(noteAnd([&](TformDlgFileSelect& dialog) {
            dialog.editFile->setText(str(target));
            QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        }));
        // The name typed ends in ".dat", but the file written is "izvestaj.xls" in the same
        // folder, and that file is the one opened.
        QTest::mouseClick(form.btnExcel, Qt::LeftButton);
        QVERIFY2(form.messages.isEmpty(), qPrintable(form.messages.join('\n')));
        const auto written = dir.path() / "izvestaj.xls";
        QVERIFY(std::filesystem::exists(written));
        QCOMPARE(form.opened, QList<QUrl>{QUrl::fromLocalFile(str(written))});
        // The changes grid of the samples has 11 rows: fewer than 12 are taken whole.
        QCOMPARE(form.rowsWhenOpened, QList<int>{11});
        QCOMPARE(form.gridPromene->model()->rowCount(), 11);

        // An unchecked box writes without opening; the ranking page proposes its own name.
        form.pages->setCurrentIndex(1);
        std::filesystem::remove(written);
        apptest::whenModal<TformDlgFileSelect>(noteAnd([&](TformDlgFileSelect& dialog) {
            dialog.editFile->setText(str(written));
            dialog.checkView->setChecked(false);
            QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        }));
        // The file is written again but not opened, so opened still holds one URL.
        QTest::mouseClick(form.btnExcel, Qt::LeftButton);
        QVERIFY(std::filesystem::exists(written));
        QCOMPARE(form.opened.size(), 1);

        // An empty name writes nothing.
        apptest::whenModal<TformDlgFileSelect>(noteAnd([&](TformDlgFileSelect& dialog) {
            dialog.editFile->clear();
            QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        }));
        // An empty name writes and opens nothing, shows one warning, and leaves the ranking grid's
        // 40 rows as they were.
        QTest::mouseClick(form.btnExcel, Qt::LeftButton);
        QCOMPARE(form.messages, QStringList{"warning: Nije izabrana datoteka."});
        QCOMPARE(form.opened.size(), 1);
        QCOMPARE(form.gridRedosled->model()->rowCount(), 40);

        const QString promena = folder + "/Promena broja akcija.xls";
        const QString redosled = folder + "/Promena redosleda.xls";
        // Every dialog proposes its page's default name in the program's folder, even after
        // another name was confirmed. The open box starts checked each time, even after it was
        // unchecked in the third dialog.
        QCOMPARE(proposed, (QStringList{promena, promena, redosled, redosled}));
        QCOMPARE(boxChecked, (QList<bool>{true, true, true, true}));
    }

    // Guards the proposed save folder: the program's folder only when the user may write
    // there and the program's code page spells it, else documents, else home.
    void theProposedSaveFolderIsWritableAndSpelledInTheCodePage_data() {
        // Candidates in order of preference: the program's folder, the documents folder, then
        // home. The expected result names one of them.
        QTest::addColumn<QStringList>("candidates");  // folder names in the test's folder
        QTest::addColumn<QString>("proposed");
        QTest::newRow("a portable copy")
            << QStringList{"program", "Documents", "home"} << "program";
        QTest::newRow("an installed program")
            << QStringList{"installed", "Documents", "home"} << "Documents";
        QTest::newRow("documents the code page cannot spell")
            << QStringList{"installed", QString::fromUtf8("Документи"), "home"} << "home";
        QTest::newRow("no documents folder") << QStringList{"installed", "none", "home"} << "home";
        // When no candidate qualifies, the first one is returned although it does not exist.
        QTest::newRow("nothing better: as the program always did")
            << QStringList{"installed", QString::fromUtf8("Документи")} << "installed";
    }

    void theProposedSaveFolderIsWritableAndSpelledInTheCodePage() {
        QFETCH(QStringList, candidates);
        QFETCH(QString, proposed);
        test::TempDir dir;
        // "installed" and "none" are never made: the user may not write there.
        for (const char16_t* made : {u"program", u"Documents", u"Документи", u"home"})
            std::filesystem::create_directories(dir.path() / std::filesystem::path(made));
        std::vector<std::filesystem::path> folders;
        for (const QString& candidate : candidates)
            folders.push_back(dir.path() / std::filesystem::path(candidate.toStdU16String()));
        // Both sides are converted with str, so the Cyrillic name is compared by its characters.
        QCOMPARE(str(platform::qt::chooseSaveFolder(folders)),
                 str(dir.path() / std::filesystem::path(proposed.toStdU16String())));
    }

    // Here the program's folder (the test's) is writable, so the window proposes it.
    void theWindowProposesTheProgramsFolderWhenItIsWritable() {
        Form form;
        // No window is shown and no run is made, since the proposal does not depend on either.
        QCOMPARE(str(form.proposedSaveFolder()), str(platform::programFolder()));
    }

    // Guards relative names in the save dialog: taken in the proposed folder, and the shell
    // gets the absolute path.
    void aRelativeNameIsSavedInTheProposedFolder() {
        test::TempDir dir;
        // Overrides the virtual proposedSaveFolder so the window proposes the temporary folder
        // instead of the program's folder.
        struct InFolder : Form {
            std::filesystem::path folder;
            std::filesystem::path proposedSaveFolder() override { return folder; }
        } form;
        form.folder = dir.path();
        form.showAndActivate();
        form.compare(apptest::kOldSample, apptest::kNewSample);
        QStringList proposed;
        apptest::whenModal<TformDlgFileSelect>([&](TformDlgFileSelect& dialog) {
            proposed << dialog.editFile->text();
            // A relative name with a subfolder and no extension.
            dialog.editFile->setText("izvestaji/promene");
            QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        });
        // The subfolder is created before the click. A missing folder makes the export fail, as
        // anExportErrorReachesTheErrorReportAndTheWindowGoesOn shows.
        std::filesystem::create_directories(dir.path() / "izvestaji");
        QTest::mouseClick(form.btnExcel, Qt::LeftButton);
        QVERIFY2(form.messages.isEmpty(), qPrintable(form.messages.join('\n')));
        // The proposal is the default name inside the overridden folder. The file is then written
        // as promene.xls inside the subfolder, and the shell gets its absolute path.
        QCOMPARE(proposed, QStringList{str(dir.path() / "Promena broja akcija.xls")});
        const auto written = dir.path() / "izvestaji" / "promene.xls";
        QVERIFY(std::filesystem::exists(written));
        QCOMPARE(form.opened, QList<QUrl>{QUrl::fromLocalFile(str(written))});
    }

    // Guards the silent failure after saving: without a program for .xls files the user is
    // told, with the saved file's name, and the file stays as written.
    void aWorkbookNoProgramOpensIsReportedAndKept() {
        // With desktopHasOpener false, the shell opener reports that no program opened the file.
        test::TempDir dir;
        Form form;
        form.desktopHasOpener = false;
        form.showAndActivate();
        form.compare(apptest::kOldSample, apptest::kNewSample);
        const auto target = dir.path() / "promene.xls";
        apptest::whenModal<TformDlgFileSelect>([&](TformDlgFileSelect& dialog) {
            dialog.editFile->setText(str(target));
            QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(form.btnExcel, Qt::LeftButton);
        // The open was still tried once. The warning then names the saved path, and the file keeps
        // its content.
        QCOMPARE(form.opened.size(), 1);
        QCOMPARE(form.messages,
                 QStringList{QString::fromUtf8("warning: Datoteka je snimljena, ali na ovom "
                                               "računaru nema programa koji otvara .xls "
                                               "datoteke: ") +
                             str(target)});
        QVERIFY(std::filesystem::file_size(target) > 0);
    }

    // Guards the desktop's verdict: the opener's exit status decides, not its start.
    void theShellReportsTheOpenersExitStatus() {
        // For exit statuses 0, 3 and 4, an executable script named xdg-open is written into the
        // temporary folder and that folder is put first in PATH. shellOpen must return true only
        // when the script exits with 0.
        test::TempDir dir;
        const QByteArray path = qgetenv("PATH");
        const auto file = dir.write("a.xls", "x");
        for (const auto& [status, opened] : {std::pair{0, true}, {3, false}, {4, false}}) {
            const auto opener =
                dir.write("xdg-open", "#!/bin/sh\nexit " + std::to_string(status) + "\n");
            std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
            // PATH is restored right after the call and before QCOMPARE, because a failing compare
            // returns from the test and would otherwise leave the changed PATH for the tests that
            // follow.
            qputenv("PATH", QByteArray(dir.path().c_str()) + ":" + path);
            const bool result = platform::qt::shellOpen(QUrl::fromLocalFile(str(file)));
            qputenv("PATH", path);
            QCOMPARE(result, opened);
        }
        // Opening must leave the file in place.
        QVERIFY(std::filesystem::exists(file));
    }

    // On the ranking page, checks that "Kopiraj prvih 12" limits each command's output without
    // changing the grid, and that a choice made through one button's menu holds for the other
    // button.
    void theFirstTwelveChoiceIsSharedAndLiftedAfterEachCommand() {
        test::TempDir dir;
        Form form;
        form.showAndActivate();
        form.compare(apptest::kOldSample, apptest::kNewSample);
        form.pages->setCurrentIndex(1);

        // "Clipboard" under "Kopiraj prvih 12": 12 rows and the caption line.
        QTest::mouseClick(form.btnClipboard, Qt::LeftButton);
        QCOMPARE(form.messages,
                 QStringList{"information: Informacije su iskopirane na clipboard."});
        // Under the first-12 choice the clipboard gets a caption line and 12 rows, 13 lines in
        // all, while the grid still shows all 40 rows.
        QCOMPARE(lineCount(QString::fromStdString(clipboard_.text())), 13);
        QCOMPARE(form.gridRedosled->model()->rowCount(), 40);

        // "Kopiraj sve" chosen from the menu of "Excel" counts for "Clipboard" too.
        form.btnExcel->menu()->actions()[1]->trigger();
        QVERIFY(form.menuClipboard_Sve->isChecked() && !form.menuClipboard_Top->isChecked());
        QVERIFY(!form.workflow().kopirajPrvih12());
        QTest::mouseClick(form.btnClipboard, Qt::LeftButton);
        // Now all 40 rows plus the caption, 41 lines.
        QCOMPARE(lineCount(QString::fromStdString(clipboard_.text())), 41);

        apptest::whenModal<TformDlgFileSelect>([&](TformDlgFileSelect& dialog) {
            dialog.editFile->setText(str(dir.path() / "sve.xls"));
            QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(form.btnExcel, Qt::LeftButton);
        // The export held all 40 rows when the file was opened.
        QCOMPARE(form.rowsWhenOpened, QList<int>{40});

        // And back through the menu of "Clipboard".
        form.btnClipboard->menu()->actions()[0]->trigger();
        QVERIFY(form.workflow().kopirajPrvih12());
        apptest::whenModal<TformDlgFileSelect>([&](TformDlgFileSelect& dialog) {
            dialog.editFile->setText(str(dir.path() / "prvih12.xls"));
            QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(form.btnExcel, Qt::LeftButton);
        // This export held 12 rows when opened, and afterwards the grid shows all 40 again.
        QCOMPARE(form.rowsWhenOpened, (QList<int>{40, 12}));
        QCOMPARE(form.gridRedosled->model()->rowCount(), 40);
    }

    // Guards the place in the grid: after "Clipboard" and "Excel" under "Kopiraj prvih 12"
    // the selected row and the scroll position are those before.
    void theCommandsKeepTheSelectedRowAndTheScrollPosition_data() {
        // Each row gives the page and whether btnExcel or btnClipboard is pressed.
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("excel");
        QTest::newRow("changes, Clipboard") << 0 << false;
        QTest::newRow("changes, Excel") << 0 << true;
        QTest::newRow("ranking, Clipboard") << 1 << false;
        QTest::newRow("ranking, Excel") << 1 << true;
    }
    void theCommandsKeepTheSelectedRowAndTheScrollPosition() {
        QFETCH(int, page);
        QFETCH(bool, excel);
        test::TempDir dir;
        // 3000 holders, with holder i holding 100000 - i on the old page. On the new page odd i
        // gain i and even i lose i: holder 1 goes from 99999 to 100000, and holder 2 from 99998 to
        // 99996. Only holder 0 stays unchanged, so both grids have well over 1000 rows.
        std::vector<std::pair<std::string, int>> oldHolders, newHolders;
        for (int i = 0; i < 3000; ++i) {
            oldHolders.emplace_back("AKCIONAR " + std::to_string(i), 100000 - i);
            newHolders.emplace_back("AKCIONAR " + std::to_string(i), 100000 - i + (i % 2 ? i : -i));
        }
        Form form;
        form.showAndActivate();
        form.compare(dir.write("old.htm", apptest::page(oldHolders)),
                     dir.write("new.htm", apptest::page(newHolders)));
        form.pages->setCurrentIndex(page);
        qtgrid::GridControl& grid = page == 0 ? *form.gridPromene : *form.gridRedosled;
        // The window starts under "Kopiraj prvih 12", the case in which the command limits the
        // rows and must restore the view afterwards.
        QVERIFY(form.workflow().kopirajPrvih12());
        // Selects row 1000, centres it and scrolls fully right. The vertical position must be
        // above zero, or comparing it after the command would prove nothing.
        grid.selectRow(1000);
        grid.scrollTo(grid.model()->index(1000, 0), QAbstractItemView::PositionAtCenter);
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        const int vertical = grid.verticalScrollBar()->value();
        const int horizontal = grid.horizontalScrollBar()->value();
        QVERIFY(vertical > 0);
        if (excel) {
            apptest::whenModal<TformDlgFileSelect>([&](TformDlgFileSelect& dialog) {
                dialog.editFile->setText(str(dir.path() / "prvih12.xls"));
                QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
            });
            QTest::mouseClick(form.btnExcel, Qt::LeftButton);
            QCOMPARE(form.rowsWhenOpened, QList<int>{12});
        } else {
            QTest::mouseClick(form.btnClipboard, Qt::LeftButton);
            QCOMPARE(lineCount(QString::fromStdString(clipboard_.text())), 13);
        }
        // The same current row, a single selected row, and both scroll positions must be back
        // after the command.
        QCOMPARE(grid.currentIndex().row(), 1000);
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
        QCOMPARE(grid.selectionModel()->selectedRows().front().row(), 1000);
        QCOMPARE(grid.verticalScrollBar()->value(), vertical);
        QCOMPARE(grid.horizontalScrollBar()->value(), horizontal);
    }

    void theClipboardHoldsTheExactTextAsUnicode() {
        test::TempDir dir;
        Form form;
        form.showAndActivate();
        // Both pages hold the same long name with different amounts. B is unchanged, C is only on
        // the old page and N only on the new one.
        form.compare(dir.write("old.htm", apptest::page({{"\xc8UPI\xc6 \x8e"
                                                          "ELJKO",
                                                          1234567},
                                                         {"B", 5},
                                                         {"C", 7}})),
                     dir.write("new.htm", apptest::page({{"B", 5},
                                                         {"\xc8UPI\xc6 \x8e"
                                                          "ELJKO",
                                                          1000},
                                                         {"N", 3}})));
        // The real QtClipboard backend is installed here so that the text can be read through
        // QGuiApplication's clipboard. The memory backend is installed again at the end.
        platform::qt::QtClipboard system;
        platform::setClipboardBackend(&system);
        QTest::mouseClick(form.btnClipboard, Qt::LeftButton);
        // The text uses tabs between cells and CRLF between lines, with no line break after the
        // last line, and thousands grouped by dots. The changes page puts two groups of four
        // columns side by side, and an empty cell stands where a side has no amount.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromUtf8("Akcionar\tStaro\tNovo\tRazlika\tAkcionar\tStaro\tNovo\tRazlika"
                                   "\r\nN\t\t3\t3\tČUPIĆ ŽELJKO\t1.234.567\t1.000\t-1.233.567\r\n"
                                   "\t\t\t\tC\t7\t\t-7"));
        form.pages->setCurrentIndex(1);
        QTest::mouseClick(form.btnClipboard, Qt::LeftButton);
        // In the ranking, a holder missing from one page has rank 0 and amount 0 on that side. The
        // unchanged B shows a difference of 0.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromUtf8(
                     "Stari red.br.\tNovi red.br.\tAkcionar\tStaro stanje\tNovo stanje\tRazlika\r\n"
                     "2\t1\tB\t5\t5\t0\r\n"
                     "1\t2\tČUPIĆ ŽELJKO\t1.234.567\t1.000\t-1.233.567\r\n"
                     "0\t3\tN\t0\t3\t3\r\n"
                     "3\t0\tC\t7\t0\t-7"));
        platform::setClipboardBackend(&clipboard_);
    }

    // The file name points into a folder that does not exist, so writing fails.
    void anExportErrorReachesTheErrorReportAndTheWindowGoesOn() {
        test::TempDir dir;
        Form form;
        form.showAndActivate();
        form.compare(apptest::kOldSample, apptest::kNewSample);
        apptest::whenModal<TformDlgFileSelect>([&](TformDlgFileSelect& dialog) {
            dialog.editFile->setText(str(dir.path() / "nema-foldera" / "x.xls"));
            QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(form.btnExcel, Qt::LeftButton);
        // One error is reported and nothing is opened.
        QCOMPARE(form.messages.size(), 1);
        QVERIFY2(form.messages.front().startsWith("error: "), qPrintable(form.messages.front()));
        QVERIFY(form.opened.isEmpty());
        // After the failure the changes grid again shows all 11 rows, and the view's filter is
        // inactive. The first-12 limit is lifted on failure too, and the window stays open.
        QCOMPARE(form.gridPromene->model()->rowCount(), 11);
        QVERIFY(!form.workflow().grids.viewPromene->DataController.Filter.Active());
        QVERIFY(form.isVisible());
    }

    // Guards the language of the export's messages: the library's texts come in Serbian.
    // A ranking longer than one sheet is saved, not refused.
    void aLongRankingIsSavedAndExportErrorsAreReportedInSerbian() {
        // 65,536 holders, compared with themselves, so the ranking has that many rows.
        std::vector<std::pair<std::string, int>> holders;
        holders.reserve(65536);
        for (int i = 0; i < 65536; ++i)
            holders.emplace_back("AKCIONAR " + std::to_string(i), 1000 + i);
        test::TempDir dir;
        const auto oldFile = dir.write("old.htm", apptest::page(holders));
        Form form;
        form.showAndActivate();
        form.compare(oldFile, oldFile);
        // Comparing a page with itself shows a no-differences message, which is cleared so the
        // export's messages can be checked alone.
        form.messages.clear();
        form.pages->setCurrentIndex(1);
        // "Kopiraj sve" makes the export take every ranking row, not just the first 12.
        form.menuClipboard_Sve->trigger();
        apptest::whenModal<TformDlgFileSelect>([&](TformDlgFileSelect& dialog) {
            dialog.editFile->setText(str(dir.path() / "svi.xls"));
            QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(form.btnExcel, Qt::LeftButton);
        // The long ranking must be written with no message at all.
        QVERIFY2(form.messages.isEmpty(), qPrintable(form.messages.join("; ")));
        QVERIFY(std::filesystem::exists(dir.path() / "svi.xls"));

        apptest::whenModal<TformDlgFileSelect>([&](TformDlgFileSelect& dialog) {
            dialog.editFile->setText(str(dir.path() / "nema-foldera" / "x.xls"));
            QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        });
        // A missing folder must give one error whose text starts with the Serbian phrase and
        // contains the Serbian wording of the failure.
        QTest::mouseClick(form.btnExcel, Qt::LeftButton);
        QCOMPARE(form.messages.size(), 1);
        QVERIFY2(form.messages.front().startsWith("error: Excel datoteka"),
                 qPrintable(form.messages.front()));
        QVERIFY2(form.messages.front().contains(QString::fromUtf8("ne može da se napravi")),
                 qPrintable(form.messages.front()));
    }

    // Guards the language of Qt's own open-file dialog: Serbian captions, labels, buttons,
    // context menu and column headers; the message boxes keep their single "OK".
    void theOpenFileDialogSpeaksSerbian() {
        // An existing file is put in the field so the dialog opens in its folder and has an entry
        // to list.
        test::TempDir dir;
        dir.write("staro.htm", "x");
        Form form;
        form.showAndActivate();
        form.editFile1->setText(str(dir.path() / "staro.htm"));
        QStringList shown;
        // Switches to the detail view so the header columns exist, and waits 100 ms for the view
        // to fill. It then collects the texts of labels, buttons with their tooltips, actions and
        // header captions, saves a screenshot, and cancels.
        apptest::whenModal<QFileDialog>([&](QFileDialog& dialog) {
            dialog.setViewMode(QFileDialog::Detail);
            QTest::qWait(100);
            for (auto* label : dialog.findChildren<QLabel*>())
                shown << label->text();
            for (auto* button : dialog.findChildren<QAbstractButton*>())
                shown << button->text() << button->toolTip();
            for (auto* action : dialog.findChildren<QAction*>())
                shown << action->text();
            for (auto* header : dialog.findChildren<QHeaderView*>()) {
                for (int i = 0; i < header->count(); ++i)
                    shown << header->model()->headerData(i, Qt::Horizontal).toString();
            }
            QDir().mkpath(str(apptest::kScreenshots));
            dialog.grab().save(str(apptest::kScreenshots / "open-file-dialog.png"));
            dialog.reject();
        });
        // Ctrl+Return opens the dialog from the field, the same way as in
        // theMenuAndTheBrowseDialogsOpenFromTheKeyboard.
        QTest::keyClick(form.editFile1, Qt::Key_Return, Qt::ControlModifier);
        const QStringList serbian = {"Pogledaj u:",
                                     "&Ime datoteke:",
                                     "Tip datoteka:",
                                     "&Otvori",
                                     QString::fromUtf8("Otkaži"),
                                     "&Preimenuj",
                                     QString::fromUtf8("O&briši"),
                                     "&Novi folder",
                                     "Ime",
                                     QString::fromUtf8("Veličina"),
                                     "Tip",
                                     "Izmenjeno"};
        // Every Serbian text must appear among the collected strings, and none of the English ones
        // may appear.
        for (const QString& text : serbian)
            QVERIFY2(shown.contains(text), qPrintable(text));
        const QStringList english = {"Look in:",
                                     "File &name:",
                                     "Files of type:",
                                     "&Open",
                                     "Cancel",
                                     "&Rename",
                                     "&Delete",
                                     "Show &hidden files",
                                     "&New Folder",
                                     "Name",
                                     "Size",
                                     "Type",
                                     "Date Modified",
                                     "Back",
                                     "Forward",
                                     "Parent Directory",
                                     "Create New Folder",
                                     "List View",
                                     "Detail View"};
        for (const QString& text : english)
            QVERIFY2(!shown.contains(text), qPrintable(text));

        // A message box built here with only QMessageBox::Ok must still label that button "OK".
        QMessageBox box(QMessageBox::Warning, "Stanjomer", "x", QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QString("OK"));
    }

    // Guards finding a holder among 100,000: Ctrl+F opens the bar under the grid, the grid
    // goes to the first name holding the typed text, F3 / Enter and Shift+F3 / Shift+Enter
    // walk the names found, Escape closes the bar and gives the focus back; the grid's
    // filter and the first-12 choice stay.
    void theFindBarFindsAHolderAmongAHundredThousand() {
        test::TempDir dir;
        std::vector<std::pair<std::string, int>> oldHolders, newHolders;
        // Three holders at 7, 50001 and 99990 share the searched name, and holder 3 is named
        // without the diacritic. The results therefore show both case folding and the lack of
        // diacritic folding.
        const std::set<int> petrovici = {7, 50001, 99990};
        for (int i = 0; i < 100000; ++i) {
            const std::string name = petrovici.count(i)
                                         ? "Petrovi\xC4\x87 Marko " + std::to_string(i)
                                     : i == 3 ? std::string("PETROVIC JOVAN")
                                              : "AKCIONAR " + std::to_string(i);
            oldHolders.emplace_back(name, 1000000 - i);
            // The new amount is the old one plus (i % 3) - 1, so holder 0 loses 1, holder 1 is
            // unchanged and holder 2 gains 1.
            newHolders.emplace_back(name, 1000000 - i + (i % 3) - 1);
        }
        Form form;
        form.showAndActivate();
        form.compare(dir.write("old.htm", apptest::page(oldHolders)),
                     dir.write("new.htm", apptest::page(newHolders)));
        form.pages->setCurrentIndex(1);
        qtgrid::GridControl& grid = *form.gridRedosled;
        // checkPregled is checked, so the ranking shows all 100,000 rows.
        QCOMPARE(grid.model()->rowCount(), 100000);
        auto* bar = grid.parentWidget()->findChild<app::FindBar*>();
        QVERIFY(bar);
        QVERIFY(!bar->isVisible());
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->labelFind->text(), QString::fromUtf8("Traži:"));
        QCOMPARE(QApplication::focusWidget(), bar->editFind);
        // The bar's top edge must not be above the grid's bottom edge, so the bar sits below the
        // grid and covers none of it.
        QVERIFY(bar->mapTo(&form, QPoint(0, 0)).y() >=
                grid.mapTo(&form, QPoint(0, grid.height())).y());

        // Returns the name shown in the current row, looking up the "Name" column by its binding
        // each time.
        auto currentName = [&grid] {
            const int name = [&grid] {
                for (int c = 0; c < grid.model()->columnCount(); ++c)
                    if (grid.gridModel().column(c).DataBinding.FieldName == "Name")
                        return c;
                return -1;
            }();
            return grid.model()->index(grid.currentIndex().row(), name).data().toString();
        };
        // Lower-case typing finds the three upper-cased names. The first match in grid order,
        // holder 7, becomes current, and the counter shows 1/3.
        typeText(bar->editFind, QString::fromUtf8("petrović"));
        QCOMPARE(bar->matches().size(), size_t{3});
        QCOMPARE(currentName(), QString::fromUtf8("PETROVIĆ MARKO 7"));
        QCOMPARE(bar->labelCount->text(), QString("1/3"));
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
        // F3 and Return step forward, and Shift with either steps back, each wrapping around. From
        // match 1 the walk goes 2, 3, wraps to 1, back-wraps to 3, then 2.
        const QList<std::pair<QKeyCombination, QString>> steps = {
            {Qt::Key_F3, "PETROVIĆ MARKO 50001"},
            {Qt::Key_Return, "PETROVIĆ MARKO 99990"},
            {Qt::Key_F3, "PETROVIĆ MARKO 7"},
            {Qt::SHIFT | Qt::Key_F3, "PETROVIĆ MARKO 99990"},
            {Qt::SHIFT | Qt::Key_Return, "PETROVIĆ MARKO 50001"}};
        for (const auto& [key, expected] : steps) {
            QTest::keyClick(bar->editFind, key.key(), key.keyboardModifiers());
            QCOMPARE(currentName(), expected);
            // After each step the current cell must be at least partly inside the viewport, so the
            // grid scrolled to it.
            QVERIFY(grid.viewport()->rect().intersects(grid.visualRect(grid.currentIndex())));
        }
        bar->editFind->clear();
        // Without the diacritic only PETROVIC JOVAN matches, so the search does not fold
        // diacritics.
        typeText(bar->editFind, "PETROVIC");
        QCOMPARE(bar->labelCount->text(), QString("1/1"));
        QCOMPARE(currentName(), QString("PETROVIC JOVAN"));
        bar->editFind->clear();
        // No name contains this text, and the counter shows 0/0.
        typeText(bar->editFind, "PETROVIC M");
        QCOMPARE(bar->matches().size(), size_t{0});
        QCOMPARE(bar->labelCount->text(), QString("0/0"));

        // Escape hides the bar and returns the focus to the grid. The radio choice, the 100,000
        // rows and the first-12 choice are unchanged.
        QTest::keyClick(bar->editFind, Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), &grid);
        QVERIFY(form.checkPregled->isChecked());
        QCOMPARE(grid.model()->rowCount(), 100000);
        QVERIFY(form.menuClipboard_Top->isChecked());

        // Every grid of the window has its bar.
        for (qtgrid::GridControl* each : form.findChildren<qtgrid::GridControl*>())
            QVERIFY2(each->parentWidget()->findChild<app::FindBar*>(),
                     qPrintable(each->objectName()));
        form.pages->setCurrentIndex(0);
        form.gridPromene->setFocus();
        QTest::keyClick(form.gridPromene, Qt::Key_F, Qt::ControlModifier);
        auto* promeneBar = form.gridPromene->parentWidget()->findChild<app::FindBar*>();
        QVERIFY(promeneBar->isVisible());
        // The changes grid's own bar finds matches there too, before the window is captured.
        typeText(promeneBar->editFind, QString::fromUtf8("petrović"));
        QVERIFY(!promeneBar->matches().empty());
        QDir().mkpath(str(apptest::kScreenshots));
        QVERIFY(form.grab().save(str(apptest::kScreenshots / "find-bar.png")));
    }

    void theWebButtonOpensTheMakersAddress() {
        Form form;
        // The window is never shown, yet the click still reaches the shell opener, which records
        // the URL.
        QTest::mouseClick(form.btnWeb, Qt::LeftButton);
        QCOMPARE(form.opened, QList<QUrl>{QUrl("https://stanjomer.example/")});
    }

    void screenshotsOfBothPagesAfterARun() {
        // The README shows this picture: the pages come from a folder a user might have,
        // not from wherever the checkout happens to be.
        const std::filesystem::path downloads =
            std::filesystem::path(QDir::tempPath().toStdString()) / "Preuzimanja";
        // The samples are copied into a "Preuzimanja" folder under the system's temporary folder,
        // overwriting copies left by earlier runs, so the paths shown in the fields come from
        // there.
        std::filesystem::create_directories(downloads);
        const auto oldPage = downloads / apptest::kOldSample.filename();
        const auto newPage = downloads / apptest::kNewSample.filename();
        std::filesystem::copy_file(apptest::kOldSample, oldPage,
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(apptest::kNewSample, newPage,
                                   std::filesystem::copy_options::overwrite_existing);
        Form form;
        form.showAndActivate();
        form.compare(oldPage, newPage);
        // A selected row is set on each page before it is captured.
        form.gridPromene->selectRow(0);
        QDir().mkpath(str(apptest::kScreenshots));
        QVERIFY(form.grab().save(str(apptest::kScreenshots / "main.png")));
        form.pages->setCurrentIndex(1);
        form.gridRedosled->selectRow(2);
        QVERIFY(form.grab().save(str(apptest::kScreenshots / "main-ranking.png")));
        // Opens the shared menu 29 pixels below the button's top, the button's height, and waits
        // until it is exposed before capturing it.
        form.btnExcel->menu()->popup(form.btnExcel->mapToGlobal(QPoint(0, 29)));
        QVERIFY(QTest::qWaitForWindowExposed(form.btnExcel->menu()));
        QVERIFY(form.btnExcel->menu()->grab().save(str(apptest::kScreenshots / "menu.png")));
        form.btnExcel->menu()->hide();
        // The copied pages are removed after the captures.
        std::filesystem::remove_all(downloads);
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
