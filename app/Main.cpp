/*
 * Builds the main window from three stacked parts (a fixed-height top strip with the two file
 * fields and the compare and about buttons, a tab control holding the two result grids and the
 * history page, and a fixed-height bottom strip of commands) plus a status bar. The window owns
 * the workflow object. It mirrors field edits, radio choices and clicks into the workflow, and
 * implements the host calls through which the workflow shows messages, sets the cursor, moves
 * focus, enables commands, asks for a save file and opens files. Every workflow or history command
 * passes through runCommand, which turns an escaping exception into an error report. Tab and
 * Shift+Tab follow the window's own focus cycle, which is rebuilt from the current page on each
 * key press.
 */
#include "app/Main.h"

#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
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
#include <QUrl>
#include <QVBoxLayout>

#include "app/About.h"
#include "app/AnchoredPanel.h"
#include "app/ButtonEdit.h"
#include "app/FindBar.h"
#include "app/FocusCycle.h"
#include "app/FormSupport.h"
#include "app/HistoryPage.h"
#include "app/Icons.h"
#include "app/LinkLabel.h"
#include "app/MakerInfo.h"
#include "app/SerbianLocale.h"
#include "app/Version.h"
#include "app/dlg_FileSelect.h"
#include "platform/qt/QtText.h"
#include "platform/qt/SaveFolder.h"
#include "platform/qt/Shell.h"
#include "qtgrid/GridControl.h"
#include "workflow/Messages.h"
#include "workflow/PageChecks.h"

namespace app {

namespace {

using platform::qt::toQString;

// Design client size: both strips are created at this width, and smallestClientWidth measures
// right-anchored distances against it.
constexpr QSize kClientSize{784, 492};  // an outer size of 800 x 528
// The smallest height shows the top strip and the bottom row whole and three rows of either
// grid; the smallest width is measured from the controls (smallestClientWidth).
constexpr int kSmallestClientHeight = 344;
// The least room between two commands of one row.
constexpr int kCommandGap = 6;
// Both strips keep these heights, so the page control, added with stretch 1, takes every pixel of
// height they leave.
constexpr int kTopStripHeight = 125;
constexpr int kBottomStripHeight = 48;
// Every tab reports this size, so the three tabs ask for about 3 × 224 = 672 pixels, one of the
// widths smallestClientWidth compares.
constexpr QSize kTabSize{224, 28};
constexpr int kRadioStripHeight = 21;
// The version label keeps this width, and the notice label gets the rest of the status bar.
constexpr int kStatusVersionWidth = 112;

// The version macro is a string literal joined at compile time, so the caption is one constant
// string.
const char* const kCaption =
    "Stanjomer " STANJOMER_SHOWN_VERSION " - Promene akcionara u Centralnom Registru HoV";
// Title of every message box and error report the window shows.
const char* const kApplicationTitle = "Stanjomer";

// The page control's tabs all have one size.
class PageTabBar : public QTabBar {
  public:
    using QTabBar::QTabBar;

  protected:
    // The index is ignored: every tab gets the same size, whatever its caption.
    QSize tabSizeHint(int) const override { return kTabSize; }
};

class PageControl : public QTabWidget {
  public:
    // The custom tab bar must be set before any tab is added, because setTabBar replaces the bar
    // the tabs live in.
    explicit PageControl(QWidget* parent = nullptr) : QTabWidget(parent) {
        setTabBar(new PageTabBar(this));
        setIconSize({16, 16});
        // All tabs show whole: the window is never narrower than the tab bar.
        tabBar()->setUsesScrollButtons(false);
    }
};

// Both conversions go through UTF-16, so non-ASCII file names keep their characters in both
// directions.
std::filesystem::path toPath(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

QString fromPath(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

// The folder part of a name: everything up to and including its last separator or drive colon.
QString folderPart(const QString& name) {
    // Takes the furthest of the three separators, each -1 when absent: "C:\dir\a.htm" gives
    // "C:\dir\", "C:a.htm" gives "C:", and "a.htm" gives an empty string.
    const qsizetype end =
        std::max({name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char(':')),
                  name.lastIndexOf(QLatin1Char('/'))});
    return end < 0 ? QString() : name.left(end + 1);
}

// A tooltip shows text that looks like markup as rich text: such text is shown escaped.
QString plainToolTip(const std::string& programText) {
    // Text that Qt's heuristic does not take for markup is returned unchanged.
    QString text = toQString(programText);
    if (!Qt::mightBeRichText(text))
        return text;
    // The escaped text is wrapped in a pre-formatted paragraph so its spaces and line breaks stay
    // as written.
    return "<p style=\"white-space:pre\">" + text.toHtmlEscaped() + "</p>";
}

// Builds a plain push button with tooltip and glyph; the caller names it and places it.
QPushButton* button(const QString& caption, const char* hint, const char* icon) {
    auto* result = new QPushButton(caption);
    result->setToolTip(toQString(hint));
    result->setIcon(glyph(icon));
    return result;
}

// "Excel" and "Clipboard": the main part runs the command, the arrow opens the menu, and so
// do Alt+Down and the menu key.
class DropDownButton : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    // Alt+Down and the menu key open the attached menu; every other key keeps QToolButton's own
    // handling.
    void keyPressEvent(QKeyEvent* event) override {
        const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
        if (altDown || event->key() == Qt::Key_Menu) {
            showMenu();
            return;
        }
        QToolButton::keyPressEvent(event);
    }
};

// A drop-down button with its glyph beside its caption.
QToolButton* dropDownButton(const char* caption, const char* hint, const char* icon, QMenu* menu) {
    // With MenuButtonPopup, clicked() comes only from the main part, while the arrow opens the
    // menu.
    auto* result = new DropDownButton;
    result->setText(toQString(caption));
    result->setToolTip(toQString(hint));
    result->setIcon(glyph(icon));
    result->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    result->setPopupMode(QToolButton::MenuButtonPopup);
    result->setMenu(menu);
    return result;
}

}  // namespace

// The workflow is constructed with this window as its host, before any control exists, so the
// constructor body builds every control before FormCreate hands control to the workflow.
TformMain::TformMain(QWidget* parent) : QMainWindow(parent), workflow_(*this) {
    setObjectName("formMain");
    setWindowTitle(toQString(kCaption));
    setWindowIcon(programIcon());
    setFont(formFont("Tahoma", 12));
    resize(kClientSize);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The strips are built before smallestClientWidth runs, because it reads their controls'
    // geometry and the tab bar's size hint.
    layout->addWidget(createTopStrip());
    layout->addWidget(createPages(), 1);
    layout->addWidget(createBottomStrip());
    setCentralWidget(central);
    createStatusBar();
    // Measured before the first show, while the strips still have their design width.
    setMinimumSize(smallestClientWidth(), kSmallestClientHeight);

    // Each setTabOrder call links one control to the next, so Qt's own chain follows the same
    // order as focusCycle.
    QWidget* tabOrder[] = {editFile1,   editFile2,    btnOk,        btnAbout,     pages,
                           gridPromene, checkPregled, checkPromena, gridRedosled, btnWeb,
                           btnExcel,    btnClipboard, btnClose};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Runs once every control exists: it styles the web button, then lets the workflow start.
    FormCreate();
    editFile1->setFocus();
}

TformMain::~TformMain() {
    // The grids listen to the workflow's tables: they go before the tables do.
    delete gridPromene;
    // Deleting a child widget removes it from its parent. The grids therefore go now, while
    // workflow_ still exists, instead of in QWidget's destructor, which runs after the members are
    // destroyed.
    delete gridRedosled;
    // Pops every wait cursor still pushed by setHourglassCursor(true), so the application does not
    // keep a wait cursor after the window is gone.
    while (hourglassDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --hourglassDepth_;
    }
}

// With the placed rectangles, the top row needs 96 + 129 = 225, plus 6, plus 784 − 656 = 128,
// which is 359. The bottom row needs 280 + 105 = 385, plus 6, plus 128, which is 519. The
// instruction line and the tab bar are measured from their size hints.
int TformMain::smallestClientWidth() const {
    // Measured while the strips still have their design width: a control anchored right
    // keeps its distance to the right edge.
    auto rightDistance = [](const QWidget* control) {
        return kClientSize.width() - control->geometry().left();
    };
    auto rightEnd = [](const QWidget* control) { return control->geometry().right() + 1; };
    const int topRow = rightEnd(btnOk) + kCommandGap + rightDistance(btnAbout);
    const int bottomRow = rightEnd(btnClipboard) + kCommandGap + rightDistance(btnClose);
    // The label's parent is the top strip, a framed panel; its frame width adds the right border
    // the text must clear.
    const auto* topStrip = static_cast<const QFrame*>(labelSelect->parentWidget());
    const int instruction =
        labelSelect->x() + labelSelect->sizeHint().width() + topStrip->frameWidth();
    const int tabs = pages->tabBar()->sizeHint().width();
    return std::max({topRow, bottomRow, instruction, tabs});
}

QWidget* TformMain::createTopStrip() {
    // Controls are placed in design coordinates; akRight fields stretch with the window, and
    // akTop|akRight buttons keep their distance to the right edge.
    auto* strip = new AnchoredPanel({kClientSize.width(), kTopStripHeight});
    strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    strip->setFixedHeight(kTopStripHeight);

    // The literal is split after the escape so the following letter is not read as part of the hex
    // escape.
    labelSelect =
        new QLabel(toQString(std::string("Izaberite datoteke za pore\xf0"
                                         "enje (*.htm snimljene sa strane ") +
                             '"' + "Jedinstvena evidencija akcionara" + '"' + " na CRHoV):"));
    strip->place(labelSelect, {24, 8, 665, 15});
    strip->place(new QLabel(toQString("Staro stanje")), {24, 28, 70, 15});
    editFile1 = new ButtonEdit;
    editFile1->setObjectName("editFile1");
    strip->place(editFile1, {96, 24, 665, 21}, akLeft | akTop | akRight);
    strip->place(new QLabel(toQString("Novo stanje")), {24, 52, 70, 15});
    editFile2 = new ButtonEdit;
    editFile2->setObjectName("editFile2");
    strip->place(editFile2, {96, 48, 665, 21}, akLeft | akTop | akRight);

    btnOk = button(toQString("Prika\x9ei promene"), "Obrada podataka i prikaz promena", "compare");
    btnOk->setObjectName("btnOk");
    strip->place(btnOk, {96, 80, 129, 29});
    btnAbout = button(toQString("O programu"), "Informacije o programu", "about");
    btnAbout->setObjectName("btnAbout");
    strip->place(btnAbout, {656, 80, 105, 29}, akTop | akRight);

    // Both fields share the handlers: the lambda captures the field, so one method serves
    // whichever field was used, and a double-click acts like the button.
    for (ButtonEdit* field : {editFile1, editFile2}) {
        field->onButtonClick = [this, field] { editFile_ButtonClick(*field); };
        field->onDblClick = [this, field] { editFile_DblClick(*field); };
    }
    // A field's tooltip tells what the page last compared from it says of itself.
    connect(editFile1, &QLineEdit::textChanged, this, [this](const QString& text) {
        workflow_.editFile1 = toPath(text);
        editFile1->setToolTip({});
    });
    connect(editFile2, &QLineEdit::textChanged, this, [this](const QString& text) {
        workflow_.editFile2 = toPath(text);
        editFile2->setToolTip({});
    });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnAbout, &QPushButton::clicked, this, [this] { btnAboutClick(); });

    // One open-file dialog for both fields, for the window's lifetime.
    dlgFile = new QFileDialog(this);
    // The proxy model and the translated texts apply only to Qt's own dialog, not to a native one.
    dlgFile->setOption(QFileDialog::DontUseNativeDialog);
    // The pattern in the last parentheses is the mask; the text before it is what the
    // list shows. The second entry's text names *.htm while its mask is *.html.
    dlgFile->setOption(QFileDialog::HideNameFilterDetails);
    // HideNameFilterDetails shows only the text before the last parenthesized pattern.
    dlgFile->setNameFilters({toQString("HTM datoteke (*.htm) (*.htm)"),
                             toQString("HTML datoteke (*.htm) (*.html)"),
                             toQString("Sve datoteke (*.*) (*)")});
    // AnyFile lets a name be typed that does not exist yet; the dialog itself does not reject it.
    dlgFile->setFileMode(QFileDialog::AnyFile);  // existence is checked by "Prikaži promene"
    dlgFile->setAcceptMode(QFileDialog::AcceptOpen);
    dlgFile->setProxyModel(new FileColumnsInLocale(dlgFile));
    return strip;
}

QWidget* TformMain::createPages() {
    pages = new PageControl;
    pages->setObjectName("pages");
    // Each grid control is built over a table owned by the workflow, which is why the destructor
    // deletes the grids first.
    auto& grids = workflow_.grids;

    tabPromena = new QWidget;
    tabPromena->setObjectName("tabPromena");
    gridPromene = new qtgrid::GridControl(grids.gridPromene);
    auto* promenaLayout = new QVBoxLayout(tabPromena);
    promenaLayout->setContentsMargins(2, 2, 2, 2);
    promenaLayout->addWidget(withFindBar(*gridPromene));

    tabRedosled = new QWidget;
    tabRedosled->setObjectName("tabRedosled");
    // The strip has no layout: both radios sit at fixed x positions (208 and 304), and adjustSize
    // fits each to its caption.
    auto* radioStrip = new QWidget;
    radioStrip->setFixedHeight(kRadioStripHeight);
    checkPregled = new QRadioButton(toQString("Pregled svih"), radioStrip);
    checkPregled->setObjectName("checkPregled");
    checkPregled->move(208, 2);
    checkPregled->adjustSize();
    checkPromena = new QRadioButton(toQString("Samo sa promenama"), radioStrip);
    checkPromena->setObjectName("checkPromena");
    checkPromena->move(304, 2);
    checkPromena->adjustSize();
    // Both radios share a parent, so they are auto-exclusive; starting with "Pregled svih" checked
    // leaves "Samo sa promenama" unchecked.
    checkPregled->setChecked(true);
    gridRedosled = new qtgrid::GridControl(grids.gridRedosled);
    auto* redosledLayout = new QVBoxLayout(tabRedosled);
    redosledLayout->setContentsMargins(2, 0, 2, 2);
    redosledLayout->setSpacing(0);
    redosledLayout->addWidget(radioStrip);
    redosledLayout->addWidget(withFindBar(*gridRedosled));

    pages->addTab(tabPromena, glyph("promena"), toQString("Promena broja akcija"));
    pages->addTab(tabRedosled, glyph("redosled"), toQString("Promena redosleda"));
    // The history page's commands are routed through runCommand, so their exceptions reach the
    // same error report.
    tabIstorija = new HistoryPage(
        workflow_, [this](const std::function<void()>& command) { runCommand(command); });
    pages->addTab(tabIstorija, glyph("redosled"), toQString("Istorija"));
    pages->setCurrentIndex(0);

    // "Excel" and "Clipboard" serve the history page's grids while it shows.
    auto enableCommands = [this] {
        const bool on = pages->currentWidget() == tabIstorija ? tabIstorija->commandsEnabled()
                                                              : workflow_.commandsEnabled();
        btnExcel->setEnabled(on);
        btnClipboard->setEnabled(on);
    };
    // The flag passed in is ignored: the state is recomputed, so while the history page is hidden
    // the workflow's state still wins.
    tabIstorija->onCommandsEnabled = [enableCommands](bool) { enableCommands(); };
    connect(pages, &QTabWidget::currentChanged, this, [this, enableCommands](int index) {
        // Index 0 maps to Promena and any other index to Redosled, so while the history tab shows,
        // activePage is Redosled.
        workflow_.activePage = index == 0 ? workflow::Page::Promena : workflow::Page::Redosled;
        enableCommands();
    });
    // toggled fires on both check and uncheck, so clicking "Pregled svih" also reaches the handler
    // through the exclusive pair.
    connect(checkPromena, &QRadioButton::toggled, this, [this] { checkPromena_Click(); });
    return pages;
}

QWidget* TformMain::createBottomStrip() {
    auto* strip = new AnchoredPanel({kClientSize.width(), kBottomStripHeight});
    strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    strip->setFixedHeight(kBottomStripHeight);

    menuClipboard = new QMenu(this);
    menuClipboard->setObjectName("menuClipboard");
    // The exclusive group keeps exactly one of the two copy modes checked; "Kopiraj prvih 12"
    // starts checked.
    auto* choice = new QActionGroup(menuClipboard);
    choice->setExclusive(true);
    menuClipboard_Top = menuClipboard->addAction(toQString("Kopiraj prvih 12"));
    menuClipboard_Sve = menuClipboard->addAction(toQString("Kopiraj sve"));
    for (QAction* item : {menuClipboard_Top, menuClipboard_Sve}) {
        item->setCheckable(true);
        choice->addAction(item);
    }
    menuClipboard_Top->setChecked(true);
    connect(menuClipboard_Top, &QAction::triggered, this, [this] { menuClipboard_TopClick(); });
    connect(menuClipboard_Sve, &QAction::triggered, this, [this] { menuClipboard_SveClick(); });

    // The web button's caption, an address, is its glyph.
    btnWeb = new LinkButton(toQString(maker::kWebHost));
    btnWeb->setToolTip(toQString(maker::kWebHost));
    btnWeb->setObjectName("btnWeb");
    strip->place(btnWeb, {24, 8, 105, 29});
    // Excel and Clipboard share the same menu, so the copy mode chosen from either arrow is the
    // one both use.
    btnExcel = dropDownButton("Excel", "Snimanje u Excel dokument", "excel", menuClipboard);
    btnExcel->setObjectName("btnExcel");
    strip->place(btnExcel, {152, 8, 105, 29});
    btnClipboard =
        dropDownButton("Clipboard", "Kopiranje na Clipboard", "clipboard", menuClipboard);
    btnClipboard->setObjectName("btnClipboard");
    strip->place(btnClipboard, {280, 8, 105, 29});
    btnClose = button(toQString("Zatvori"), "Zatvaranje programa", "close");
    btnClose->setObjectName("btnClose");
    // Close is the only bottom command anchored right; the others keep their left positions.
    strip->place(btnClose, {656, 8, 105, 29}, akTop | akRight);

    connect(btnWeb, &QPushButton::clicked, this, [this] { btnWebClick(); });
    connect(btnExcel, &QToolButton::clicked, this, [this] { btnExcelClick(); });
    connect(btnClipboard, &QToolButton::clicked, this, [this] { btnClipboardClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    return strip;
}

void TformMain::createStatusBar() {
    statusVersion = new QLabel(toQString("Stanjomer " STANJOMER_SHOWN_VERSION));
    statusVersion->setObjectName("statusVersion");
    statusVersion->setAlignment(Qt::AlignCenter);
    statusVersion->setFixedWidth(kStatusVersionWidth);
    statusNotice = new QLabel(toQString(maker::kNotice));
    statusNotice->setObjectName("statusNotice");
    statusBar()->addWidget(statusVersion);
    statusBar()->addWidget(statusNotice, 1);
}

void TformMain::FormCreate() {
    // The web button is styled here, after construction: underlined font and blue button text,
    // through copies of its current font and palette.
    QFont underlined = btnWeb->font();
    underlined.setUnderline(true);
    btnWeb->setFont(underlined);
    QPalette blue = btnWeb->palette();
    blue.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    btnWeb->setPalette(blue);
    // The workflow's startup runs last, when every control and the host calls it may use are
    // ready.
    workflow_.FormCreate();
}

QList<QWidget*> TformMain::focusCycle() const {
    // Only the current page's tab stops are inserted, so controls of hidden pages never enter the
    // cycle.
    QList<QWidget*> cycle{editFile1, editFile2, btnOk, btnAbout, pages->tabBar()};
    if (QWidget* page = pages->currentWidget())
        cycle << tabStopsIn(*page);
    cycle << QList<QWidget*>{btnWeb, btnExcel, btnClipboard, btnClose};
    return cycle;
}

bool TformMain::focusNextPrevChild(bool next) {
    // Every control hands Tab up to the window, the grids included (the arrow keys move
    // within a grid), so the cycle is the window's and not the controls' own.
    return moveFocusInCycle(focusCycle(), next) || QMainWindow::focusNextPrevChild(next);
}

void TformMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Centred only on the first show; later shows keep wherever the user moved the window.
    if (!centred_) {
        centred_ = true;
        centreOnScreen(*this);
    }
}

// ---- workflow host ----

void TformMain::showMessage(workflow::MessageKind kind, const std::string& text) {
    // An installed presenter takes every message instead of a blocking box.
    const QString message = toQString(text);
    if (presenter_) {
        presenter_(kind, message);
        return;
    }
    // Warning maps to a warning icon and Error to a critical one; any other kind gets the
    // information icon.
    const QMessageBox::Icon icon = kind == workflow::MessageKind::Warning ? QMessageBox::Warning
                                   : kind == workflow::MessageKind::Error
                                       ? QMessageBox::Critical
                                       : QMessageBox::Information;
    QMessageBox box(icon, toQString(kApplicationTitle), message, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);  // a message may quote a name that looks like markup
    box.exec();
}

void TformMain::setHourglassCursor(bool busy) {
    // Each busy call pushes one override cursor and each idle call pops one, and only if one is
    // pushed: true, true, false leaves one wait cursor, and extra false calls do nothing.
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++hourglassDepth_;
    } else if (hourglassDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --hourglassDepth_;
    }
}

void TformMain::setFocus(workflow::FocusTarget target) {
    // A grid given the focus is shown: after a run started from "Istorija" the focus rule
    // brings its page forward.
    if (target == workflow::FocusTarget::GridPromene && pages->currentWidget() == tabIstorija)
        pages->setCurrentWidget(tabPromena);
    if (target == workflow::FocusTarget::GridRedosled && pages->currentWidget() == tabIstorija)
        pages->setCurrentWidget(tabRedosled);
    // Indexed by the target's numeric value, so this array's order must follow the enumeration's
    // order.
    QWidget* widgets[] = {editFile1, editFile2, gridPromene, gridRedosled};
    widgets[static_cast<int>(target)]->setFocus(Qt::OtherFocusReason);
}

void TformMain::setCommandsEnabled(bool enabled) {
    // Called by the workflow; both buttons always follow the same state.
    btnExcel->setEnabled(enabled);
    btnClipboard->setEnabled(enabled);
}

bool TformMain::selectExcelFile(std::filesystem::path& fileName, bool& openAfter) {
    QString name = fromPath(fileName);
    // On cancel the caller's name and flag stay as they were passed.
    if (!SelectExcelFile(name, openAfter, this))
        return false;
    // A relative name is taken in the proposed folder, not in the working directory.
    if (!name.isEmpty() && QDir::isRelativePath(name))
        name = QDir(fromPath(fileName.parent_path())).absoluteFilePath(name);
    fileName = toPath(name);
    return true;
}

std::filesystem::path TformMain::proposedSaveFolder() {
    // Delegates to the platform layer's choice of folder.
    return platform::qt::proposedSaveFolder();
}

void TformMain::shellOpen(const std::filesystem::path& file) {
    // The workbook is written by now and stays as it is; the user learns why nothing opened.
    if (!platform::qt::shellOpen(QUrl::fromLocalFile(fromPath(file)))) {
        showMessage(workflow::MessageKind::Warning,
                    workflow::messages::kNoProgramForWorkbook +
                        platform::qt::fromQString(QDir::toNativeSeparators(fromPath(file))));
    }
}

// ---- handlers ----

void TformMain::editFile_ButtonClick(ButtonEdit& field) {
    // Until a file is chosen the dialog opens in the field's folder (the program's folder
    // for an empty field or a bare name); afterwards it offers the last file chosen.
    if (lastChosenFile_.isEmpty()) {
        // An empty field or a bare name has no folder part, so the program's folder is used.
        QString folder = folderPart(field.text());
        if (folder.isEmpty())
            folder = QCoreApplication::applicationDirPath();
        dlgFile->setDirectory(folder);
        // Clears any name left selected from an earlier use of the shared dialog.
        dlgFile->selectFile(QString());
    } else {
        dlgFile->setDirectory(QFileInfo(lastChosenFile_).absolutePath());
        dlgFile->selectFile(lastChosenFile_);
    }
    // Cancel, or no selection, leaves the field and the remembered file unchanged.
    if (dlgFile->exec() != QDialog::Accepted || dlgFile->selectedFiles().isEmpty())
        return;
    // One remembered file serves both fields, so the second field's dialog starts at the first
    // field's choice.
    lastChosenFile_ = dlgFile->selectedFiles().front();
    // setText fires textChanged, which updates the workflow's path and clears the tooltip.
    field.setText(QDir::toNativeSeparators(lastChosenFile_));
}

void TformMain::editFile_DblClick(ButtonEdit& field) {
    editFile_ButtonClick(field);
}

void TformMain::btnOkClick() {
    // A run from "Istorija" fills the comparison's pages: it ends on "Promena broja akcija".
    if (pages->currentWidget() == tabIstorija)
        workflow_.activePage = workflow::Page::Promena;
    runCommand([this] {
        // When the run did not happen, the tooltips stay as they are.
        if (!workflow_.btnOkClick().ran())
            return;
        // After a run, each tooltip carries its page's identity text, escaped if it looks like
        // markup.
        editFile1->setToolTip(
            plainToolTip(workflow::pageIdentityText(workflow_.lastRun().oldPage)));
        editFile2->setToolTip(
            plainToolTip(workflow::pageIdentityText(workflow_.lastRun().newPage)));
    });
}

void TformMain::btnWebClick() {
    // The result is ignored: a failed open of the web address shows no message.
    platform::qt::shellOpen(QUrl(QString::fromLatin1(maker::kWebAddress)));
}

void TformMain::btnAboutClick() {
    // Modal: exec returns once the About window closes, and the dialog is destroyed at the end of
    // the method.
    TformAbout about(this);
    about.exec();
    about.hide();
}

void TformMain::btnCloseClick() {
    close();
}

void TformMain::btnExcelClick() {
    if (pages->currentWidget() == tabIstorija)
        return runCommand([this] { tabIstorija->btnExcelClick(); });
    // runCommand runs inside keepingGridPlace and catches the command's exceptions, so the scroll
    // position is restored even when the export fails.
    keepingGridPlace([this] { runCommand([this] { workflow_.btnExcelClick(); }); });
}

void TformMain::btnClipboardClick() {
    if (pages->currentWidget() == tabIstorija)
        return runCommand([this] { tabIstorija->btnClipboardClick(); });
    keepingGridPlace([this] { runCommand([this] { workflow_.btnClipboardClick(); }); });
}

void TformMain::keepingGridPlace(const std::function<void()>& command) {
    // The command narrows the grid's rows for a while; the grid is shown again where it was.
    qtgrid::GridControl* grid =
        workflow_.activePage == workflow::Page::Promena ? gridPromene : gridRedosled;
    // Both scroll values are read before the command and set back after it.
    const int vertical = grid->verticalScrollBar()->value();
    const int horizontal = grid->horizontalScrollBar()->value();
    command();
    grid->verticalScrollBar()->setValue(vertical);
    grid->horizontalScrollBar()->setValue(horizontal);
}

void TformMain::menuClipboard_TopClick() {
    // Keeps the group's check on the chosen item before the workflow switches its copy mode.
    menuClipboard_Top->setChecked(true);
    workflow_.menuClipboard_TopClick();
}

void TformMain::menuClipboard_SveClick() {
    menuClipboard_Sve->setChecked(true);
    workflow_.menuClipboard_SveClick();
}

void TformMain::checkPromena_Click() {
    // The new mode is mirrored before the command runs, so the workflow filters by the state just
    // clicked.
    workflow_.samoSaPromenama = checkPromena->isChecked();
    runCommand([this] { workflow_.checkPromena_Click(); });
}

// ---- commands ----

void TformMain::runCommand(const std::function<void()>& command) {
    // Exceptions not derived from std::exception are reported with a fixed text, since they carry
    // no message.
    QString error;
    try {
        command();
    } catch (const std::exception& failure) {
        error = toQString(failure.what());
    } catch (...) {
        error = toQString("Unknown error");
    }
    // Only a caught exception sets the error, so a normal return shows nothing.
    if (!error.isNull())
        showErrorReport(error);
}

void TformMain::showErrorReport(const QString& text) {
    // Same presenter rule as showMessage, with the text already a QString.
    if (presenter_) {
        presenter_(workflow::MessageKind::Error, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, toQString(kApplicationTitle), text, QMessageBox::Ok,
                    this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace app
