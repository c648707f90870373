/*
 * Builds the page's controls, places them in three splitter columns and wires their signals, so
 * that a change of pages, date range, watch list, kind rules, view or selection reaches rebuild(),
 * rebuildStructure(), applyWatch() or updateChart(). Adding files starts a std::thread that runs
 * the page list's reading job and reports back through the readingFile and pagesRead signals. The
 * pagesRead handler joins that thread and takes the pages in through the command guard. rebuild()
 * first points the grid controls at the empty grids made in the constructor, then frees the
 * structure, grids and history in that order, and only then builds new ones from the snapshots in
 * the date range.
 */
#include "app/HistoryPage.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/FindBar.h"
#include "app/HistoryChart.h"
#include "app/StructureCharts.h"
#include "app/UserFileChoice.h"
#include "history/Messages.h"
#include "history/SourceTexts.h"
#include "platform/qt/QtText.h"
#include "qtgrid/GridControl.h"
#include "qtgrid/GridTableModel.h"
#include "workflow/StructureSeries.h"
#include "workflow/UserListFiles.h"
#include "workflow/WatchMarks.h"

namespace app {
namespace {

using platform::qt::toQString;

// The holders the chart shows when none is chosen: the largest ones.
constexpr size_t kChartedByDefault = 5;
// The columns' widths at the window's size: what the list needs to be read, the rest
// shared by the grid and the chart.
constexpr int kFilesWidth = 180;
constexpr int kGridWidth = 300;
constexpr int kChartWidth = 300;

QDate qDate(const history::CalendarDate& date) {
    return QDate(date.year, date.month, date.day);
}

// Turns an edit's date into the day number that dateRange() compares against, by way of
// history::CalendarDate.
std::int64_t dayNumber(const QDate& date) {
    return history::CalendarDate{date.year(), date.month(), date.day()}.dayNumber();
}

}  // namespace

// emptyGrids_ is built from emptyHistory_, so emptyHistory_ must stay declared before it in the
// header. The calls run in order: createControls makes the widgets, layOut places them and
// connectControls wires them. rebuild() comes last so the page starts in its no-history state,
// with the notice shown.
HistoryPage::HistoryPage(workflow::MainWorkflow& main, CommandGuard runCommand, QWidget* parent)
    : QWidget(parent),
      main_(main),
      runCommand_(std::move(runCommand)),
      emptyHistory_(history::buildHistory({})),
      emptyGrids_(std::make_unique<history::HistoryGrids>(emptyHistory_)),
      emptyStructure_(
          std::make_unique<history::StructureGrid>(std::span<const history::PageStructure>())) {
    setObjectName("tabIstorija");
    // showReading() turns drops off while a reading runs and back on when it ends.
    setAcceptDrops(true);
    createControls();
    layOut();
    connectControls();
    rebuild();
}

// The page's controls, in reading order.
void HistoryPage::createControls() {
    // Must run first: kindsChoice is placed in the structure tab further down.
    createFileChoices();
    listFiles = new QListWidget;
    listFiles->setObjectName("listFiles");
    // Several pages can be selected, so btnRemoveClick() removes them all at once.
    listFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btnAdd = new QPushButton(toQString("Dodaj..."));
    btnAdd->setObjectName("btnAdd");
    btnAdd->setToolTip(
        toQString("Dodavanje sa\xe8uvanih stranica (mo\x9e"
                  "e i prevla\xe8"
                  "enjem)"));
    btnRemove = new QPushButton(toQString("Ukloni"));
    btnRemove->setObjectName("btnRemove");
    editFrom = new QDateEdit;
    editFrom->setObjectName("editFrom");
    editTo = new QDateEdit;
    editTo->setObjectName("editTo");
    for (QDateEdit* edit : {editFrom, editTo}) {
        edit->setDisplayFormat("dd.MM.yyyy.");
        edit->setCalendarPopup(true);
    }
    checkPromena = new QCheckBox(toQString("Samo sa promenama"));
    checkPromena->setObjectName("checkPromenaIstorija");
    radioShares = new QRadioButton(toQString("Broj akcija"));
    radioShares->setObjectName("radioShares");
    radioPercent = new QRadioButton(toQString("Udeo %"));
    radioPercent->setObjectName("radioPercent");
    radioShares->setChecked(true);
    progress = new QProgressBar;
    progress->setObjectName("progressReading");
    labelReading = new QLabel;
    labelReading->setObjectName("labelReading");
    btnCancel = new QPushButton(toQString("Prekini"));
    btnCancel->setObjectName("btnCancel");
    labelNotice = new QLabel;
    labelNotice->setObjectName("labelNotice");
    // Hidden until showReading(true).
    for (QWidget* reading : std::initializer_list<QWidget*>{progress, labelReading, btnCancel})
        reading->hide();

    chart = new HistoryChart;
    structureCharts = new StructureCharts;
    structureCharts->setObjectName("structureCharts");
    // The controls start on the empty grids; rebuild() swaps in each new history's grids.
    gridIstorija = new qtgrid::GridControl(emptyGrids_->gridIstorija);
    gridIstorija->setObjectName("gridIstorija");
    gridDogadjaji = new qtgrid::GridControl(emptyGrids_->gridDogadjaji);
    gridDogadjaji->setObjectName("gridDogadjaji");
    gridStruktura = new qtgrid::GridControl(emptyStructure_->gridStruktura);
    gridStruktura->setObjectName("gridStruktura");
    gridPages = new QTabWidget;
    gridPages->setObjectName("gridPages");
    // The tab order is relied on: activeGrid() reads index 1 as the events and structureShowing()
    // reads index 2 as the structure, so reordering these addTab calls breaks both.
    gridPages->setTabPosition(QTabWidget::South);
    gridPages->addTab(withFindBar(*gridIstorija), toQString(history::messages::kHistoryCaption));
    gridPages->addTab(withFindBar(*gridDogadjaji), toQString(history::messages::kEventsCaption));
    auto* structureBox = new QWidget;
    auto* structureLayout = new QVBoxLayout(structureBox);
    structureLayout->setContentsMargins(0, 0, 0, 0);
    structureLayout->addWidget(kindsChoice);
    structureLayout->addWidget(withFindBar(*gridStruktura), 1);
    gridPages->addTab(structureBox, toQString(history::messages::kStructureCaption));
}

// The watch list and the kinds' rules, each chosen with its own dialog.
void HistoryPage::createFileChoices() {
    checkWatched =
        new QCheckBox(toQString("Samo pra\xe6"
                                "eni"));
    checkWatched->setObjectName("checkWatched");
    checkWatched->setToolTip(
        toQString("Doga\xf0"
                  "aji samo pra\xe6"
                  "enih akcionara"));
    // The choice calls takeWatchList() and passes on its bool. Clearing the list resets watch_ and
    // watching_, and applyWatch() then disables checkWatched and recomputes the marks for the
    // empty list.
    watchChoice = new UserFileChoice(
        {toQString("Lista pra\xe6"
                   "enja..."),
         toQString("Lista pra\xe6"
                   "enja (UTF-8 tekst, jedno ime u redu, * za bilo koji niz znakova)"),
         toQString("Bez liste")},
        Qt::Vertical, [this](const std::filesystem::path& file) { return takeWatchList(file); },
        [this] {
            watch_ = {};
            watching_ = false;
            applyWatch();
        });
    watchChoice->setObjectName("watchChoice");
    kindsChoice = new UserFileChoice(
        {toQString("Vrste imalaca..."),
         toQString("Pravila za vrste imalaca (UTF-8 tekst: vrsta, razmak, re\xe8 ili izraz)"),
         toQString("Ugra\xf0"
                   "ena pravila")},
        Qt::Horizontal, [this](const std::filesystem::path& file) { return takeKindRules(file); },
        [this] {
            // Back to default-constructed rules; the structure is regrouped under them.
            kinds_ = history::HolderKinds();
            rebuildStructure();
        });
    kindsChoice->setObjectName("kindsChoice");
}

// The list of pages, the date range and the watch list.
QWidget* HistoryPage::filesColumn() {
    auto* files = new QWidget;
    auto* filesLayout = new QVBoxLayout(files);
    filesLayout->setContentsMargins(0, 0, 0, 0);
    filesLayout->addWidget(listFiles, 1);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(btnAdd);
    fileButtons->addWidget(btnRemove);
    filesLayout->addLayout(fileButtons);
    auto* range = new QGridLayout;
    range->addWidget(new QLabel(toQString("Od")), 0, 0);
    range->addWidget(editFrom, 0, 1);
    range->addWidget(new QLabel(toQString("do")), 1, 0);
    range->addWidget(editTo, 1, 1);
    filesLayout->addLayout(range);
    filesLayout->addWidget(watchChoice);
    return files;
}

// Three columns, so that at the window's size the grid shows its rows and the chart its
// labels: the list of pages with the date range; the grids with "Samo sa promenama"; the
// chart with its choice of values. The reading's strip at the bottom.
void HistoryPage::layOut() {
    auto* gridBox = new QWidget;
    auto* gridLayout = new QVBoxLayout(gridBox);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    auto* gridChecks = new QHBoxLayout;
    gridChecks->addWidget(checkPromena);
    gridChecks->addWidget(checkWatched);
    gridChecks->addStretch(1);
    gridLayout->addLayout(gridChecks);
    gridLayout->addWidget(gridPages, 1);

    auto* chartBox = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartBox);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto* chartChoice = new QHBoxLayout;
    chartChoice->addWidget(radioShares);
    chartChoice->addWidget(radioPercent);
    chartChoice->addStretch(1);
    chartLayout->addLayout(chartChoice);
    chartLayout->addWidget(chart, 1);

    // Stretch 0 keeps the file list at its width when the window grows, and the grid and chart
    // columns share the extra space equally. setSizes only gives the starting widths of 180, 300
    // and 300.
    auto* split = new QSplitter(Qt::Horizontal);
    split->setObjectName("splitIstorija");
    split->addWidget(filesColumn());
    split->addWidget(gridBox);
    // Index 0 is the chart box and index 1 the structure charts; the tab handler picks widget(0)
    // by position.
    chartPages = new QStackedWidget;
    chartPages->setObjectName("chartPages");
    chartPages->addWidget(chartBox);
    chartPages->addWidget(structureCharts);
    split->addWidget(chartPages);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 1);
    split->setSizes({kFilesWidth, kGridWidth, kChartWidth});

    auto* readingStrip = new QHBoxLayout;
    readingStrip->addWidget(labelNotice, 1);
    readingStrip->addWidget(labelReading, 1);
    readingStrip->addWidget(progress, 1);
    readingStrip->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(split, 1);
    layout->addLayout(readingStrip);
}

void HistoryPage::connectControls() {
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { btnRemoveClick(); });
    // Delete in the list removes the selected pages, as the button does.
    auto* removeKey =
        new QShortcut(QKeySequence::Delete, listFiles, nullptr, nullptr, Qt::WidgetShortcut);
    connect(removeKey, &QShortcut::activated, this, [this] { btnRemoveClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(editFrom, &QDateEdit::dateChanged, this, [this] { rebuild(); });
    connect(editTo, &QDateEdit::dateChanged, this, [this] { rebuild(); });
    // rebuild() reapplies this setting from the box, so a new history keeps it.
    connect(checkPromena, &QCheckBox::toggled, this, [this](bool on) {
        if (grids_)
            grids_->setChangedOnly(on);
    });
    connect(checkWatched, &QCheckBox::toggled, this, [this] { applyWatch(); });
    connect(radioPercent, &QRadioButton::toggled, this, [this] { updateChart(); });
    connect(gridIstorija->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateChart(); });
    connect(gridDogadjaji->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateChart(); });
    // A tab change swaps the chart pages, and it also changes activeGrid(), so the tracks are
    // recomputed.
    connect(gridPages, &QTabWidget::currentChanged, this, [this] {
        chartPages->setCurrentWidget(structureShowing() ? static_cast<QWidget*>(structureCharts)
                                                        : chartPages->widget(0));
        updateChart();
    });
    // Both come from the reading's thread: queued, they run in the window's.
    connect(this, &HistoryPage::readingFile, this, [this](int index) {
        // readingFiles_ is set before the thread starts and cannot change while it runs, because
        // addFiles() returns early during a reading.
        labelReading->setText(QFileInfo(readingFiles_[index]).fileName());
        progress->setValue(index);
    });
    connect(this, &HistoryPage::pagesRead, this,
            [this](const std::shared_ptr<workflow::PagesRead>& read) {
                // The join comes first so reading() is false before takePages(). The thread emits
                // pagesRead as its last act, so the join returns promptly.
                reader_.join();
                showReading(false);
                takePages(*read);
                emit pagesAdded();
            });
}

HistoryPage::~HistoryPage() {
    // The job stops before its next file, and the join keeps the thread from outliving the page.
    cancelled_ = true;
    if (reader_.joinable())
        reader_.join();
    // The grid controls listen to the history's tables: they go first.
    delete gridIstorija;
    delete gridDogadjaji;
    delete gridStruktura;
}

void HistoryPage::btnAddClick() {
    const QStringList files =
        QFileDialog::getOpenFileNames(this, toQString("Sa\xe8uvane stranice"), QString(),
                                      toQString("Stranice (*.htm *.html);;Sve datoteke (*)"));
    // A cancelled dialog gives an empty list and no reading starts.
    if (!files.isEmpty())
        addFiles(files);
}

void HistoryPage::addFiles(const QStringList& files) {
    // The guard also matters for std::thread: assigning to reader_ while it is still joinable
    // would call std::terminate.
    if (reading())
        return;
    std::vector<std::filesystem::path> paths;
    for (const QString& file : files)
        paths.emplace_back(file.toStdU16String());
    readingFiles_ = files;
    cancelled_ = false;
    showReading(true);
    // The job is made from pages_ here, in the window's thread, and moved into the lambda. The
    // thread touches this only to emit signals and to read cancelled_.
    reader_ = std::thread([this, job = pages_.reading(std::move(paths))] {
        auto read = std::make_shared<workflow::PagesRead>(
            job.run({&cancelled_,
                     [this](std::size_t index) { emit readingFile(static_cast<int>(index)); }}));
        emit pagesRead(read);
    });
}

void HistoryPage::showReading(bool on) {
    // The range is 0 to the file count, and readingFile sets the index of the file read next. For
    // 3 files the bar shows 0, 1 and 2 out of 3 before the page hides it.
    progress->setRange(0, static_cast<int>(readingFiles_.size()));
    progress->setValue(0);
    for (QWidget* reading : std::initializer_list<QWidget*>{progress, labelReading, btnCancel})
        reading->setVisible(on);
    if (on)
        labelNotice->hide();
    // One reading at a time: what starts another is off while one runs.
    btnAdd->setEnabled(!on);
    btnRemove->setEnabled(!on);
    // With drops off, dropEvent() cannot start another reading.
    setAcceptDrops(!on);
}

void HistoryPage::takePages(workflow::PagesRead& read) {
    // The list, date range and rebuild are refreshed before any problems are shown, so pages taken
    // before a failure are visible. The failure is then rethrown and the command guard shows it as
    // it shows other command errors. read is moved from here.
    runCommand_([this, &read] {
        const workflow::AddedPages added = pages_.take(std::move(read));
        refillList();
        resetDateRange();
        rebuild();
        if (const std::string problems = added.text(); !problems.empty())
            main_.host().showMessage(workflow::MessageKind::Warning, problems);
        if (added.failure)
            std::rethrow_exception(added.failure);
    });
}

void HistoryPage::btnRemoveClick() {
    std::vector<int> rows;
    for (const QListWidgetItem* item : listFiles->selectedItems())
        rows.push_back(listFiles->row(item));
    // Rows are removed from the highest down so each removal leaves the lower indices valid. With
    // rows 1 and 3 selected, row 3 goes first; removing 1 first would shift the old row 3 to 2.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows)
        pages_.remove(static_cast<size_t>(row));
    refillList();
    resetDateRange();
    rebuild();
}

// List row i stays snapshot i, which btnRemoveClick() relies on when it passes rows as indices.
void HistoryPage::refillList() {
    listFiles->clear();
    for (const history::Snapshot& snapshot : pages_.snapshots()) {
        const QString name = QString::fromStdString(snapshot.fileName);
        auto* item = new QListWidgetItem(
            toQString(snapshot.label()) + "  " + QFileInfo(name).fileName() + "  (" +
            toQString(history::dateSourceText(snapshot.dateSource)) +
            toQString(history::percentSourceText(snapshot.percentSource)) + ")");
        item->setToolTip(name);
        listFiles->addItem(item);
    }
}

// The edits span the first to the last snapshot and select the whole span. With no snapshots they
// keep their old range; chosenSnapshots() then finds fewer than two and returns none.
void HistoryPage::resetDateRange() {
    const auto& all = pages_.snapshots();
    // The setters emit dateChanged, which would call rebuild() several times over half-set dates.
    // The flag makes those calls return, and the caller rebuilds once.
    rebuilding_ = true;
    if (!all.empty()) {
        editFrom->setDateRange(qDate(all.front().date), qDate(all.back().date));
        editTo->setDateRange(qDate(all.front().date), qDate(all.back().date));
        editFrom->setDate(qDate(all.front().date));
        editTo->setDate(qDate(all.back().date));
    }
    rebuilding_ = false;
}

void HistoryPage::rebuild() {
    if (rebuilding_)
        return;
    // The controls leave the old grids (they listen to their tables) before those go.
    gridIstorija->setGrid(emptyGrids_->gridIstorija);
    gridDogadjaji->setGrid(emptyGrids_->gridDogadjaji);
    gridStruktura->setGrid(emptyStructure_->gridStruktura);
    structure_.reset();
    grids_.reset();
    history_.reset();

    const std::span<const history::Snapshot> chosen = chosenSnapshots();
    hasHistory_ = !chosen.empty();
    if (hasHistory_)
        labelNotice->clear();
    else
        labelNotice->setText(toQString(history::messages::kTooFewSnapshots));
    labelNotice->setVisible(!hasHistory_);
    // Even with no snapshots chosen a History is built from the empty span, so grids_ is set after
    // every rebuild.
    history_ = std::make_unique<history::History>(history::buildHistory(chosen));
    grids_ = std::make_unique<history::HistoryGrids>(*history_);
    grids_->setChangedOnly(checkPromena->isChecked());
    gridIstorija->setGrid(grids_->gridIstorija);
    gridDogadjaji->setGrid(grids_->gridDogadjaji);
    // These read the new grids and range; updateChart() comes last because it reads the grids'
    // selection.
    applyWatch();
    rebuildStructure();
    updateChart();
    if (onCommandsEnabled)
        onCommandsEnabled(hasHistory_);
}

std::span<const history::Snapshot> HistoryPage::chosenSnapshots() const {
    const auto [first, count] =
        pages_.set().dateRange(dayNumber(editFrom->date()), dayNumber(editTo->date()));
    // A history needs at least two dates. For example, a range holding one snapshot gives an empty
    // span, and rebuild() shows the notice.
    if (count < 2)
        return {};
    return std::span<const history::Snapshot>(pages_.snapshots()).subspan(first, count);
}

void HistoryPage::rebuildStructure() {
    // The control leaves the old grid (it listens to its table) before that goes.
    gridStruktura->setGrid(emptyStructure_->gridStruktura);
    structure_.reset();
    // Built from the same date range as the history, so with fewer than two snapshots the
    // structure is empty too. The charts and the grid use this one vector.
    const std::vector<history::PageStructure> structure =
        history::structureOf(chosenSnapshots(), kinds_);
    structure_ = std::make_unique<history::StructureGrid>(structure);
    structureCharts->show(workflow::structureSeriesOf(structure));
    gridStruktura->setGrid(structure_->gridStruktura);
}

void HistoryPage::applyWatch() {
    // The box stays off until a list is chosen, even when the list names no one.
    checkWatched->setEnabled(watching_);
    if (!grids_)
        return;
    gridIstorija->gridModel().setMarkedRows(workflow::watchedHistoryRows(*grids_, watch_));
    workflow::limitEventsToWatched(*grids_, watch_, checkWatched->isChecked());
}

bool HistoryPage::takeWatchList(const std::filesystem::path& file) {
    workflow::WatchListFile read = workflow::readWatchListFile(file);
    // On failure the warning is shown, the old list is kept and false goes back to the choice.
    if (!read.list) {
        main_.host().showMessage(workflow::MessageKind::Warning, read.message);
        return false;
    }
    watch_ = std::move(*read.list);
    watching_ = true;
    applyWatch();
    return true;
}

bool HistoryPage::takeKindRules(const std::filesystem::path& file) {
    workflow::KindRulesFile read = workflow::readKindRulesFile(file);
    // On failure the old rules are kept and false goes back to the choice.
    if (!read.rules) {
        main_.host().showMessage(workflow::MessageKind::Warning, read.message);
        return false;
    }
    kinds_ = history::HolderKinds(std::move(*read.rules));
    rebuildStructure();
    return true;
}

// The holders chosen in the history grid (the largest ones when none is), or on the events'
// page the holder of the event chosen.
void HistoryPage::updateChart() {
    if (!hasHistory_ || !grids_) {
        chart->show(nullptr, {}, false);
        return;
    }
    std::vector<std::uint32_t> tracks;
    // On the structure tab activeGrid() answers Istorija, so the hidden chart still follows the
    // history grid.
    if (activeGrid() == workflow::HistoryGridChoice::Dogadjaji) {
        // An event record maps to its holder through the history's events; a history row maps
        // through trackOfRow.
        for (size_t record : grids_->viewDogadjaji->DataController.SelectedRecords)
            tracks.push_back(history_->events.at(record).track);
    } else {
        for (size_t row : grids_->viewIstorija->DataController.SelectedRecords)
            tracks.push_back(grids_->trackOfRow.at(row));
    }
    if (tracks.empty()) {
        // With nothing selected, the first five view rows are taken in their current order.
        const auto& rows = grids_->viewIstorija->DataController.ViewRows();
        for (size_t i = 0; i < rows.size() && i < kChartedByDefault; ++i)
            tracks.push_back(grids_->trackOfRow.at(rows[i]));
    }
    // One holder may be picked by several events.
    std::vector<std::uint32_t> distinct;
    for (std::uint32_t track : tracks) {
        if (std::find(distinct.begin(), distinct.end(), track) == distinct.end())
            distinct.push_back(track);
    }
    chart->show(history_.get(), distinct, radioPercent->isChecked());
}

workflow::HistoryGridChoice HistoryPage::activeGrid() const {
    // Every tab other than index 1, including the structure tab, counts as the history grid.
    return gridPages->currentIndex() == 1 ? workflow::HistoryGridChoice::Dogadjaji
                                          : workflow::HistoryGridChoice::Istorija;
}

bool HistoryPage::structureShowing() const {
    return gridPages->currentIndex() == 2;
}

std::optional<std::filesystem::path> HistoryPage::btnExcelClick() {
    // Without a history there is nothing to save; otherwise the returned path comes from the save
    // call.
    if (!hasHistory_)
        return std::nullopt;
    if (structureShowing())
        return workflow::saveStructureWorkbook(main_.host(), *structure_, main_.kopirajPrvih12());
    return workflow::saveHistoryWorkbook(main_.host(), *grids_, activeGrid(),
                                         main_.kopirajPrvih12());
}

void HistoryPage::btnClipboardClick() {
    if (!hasHistory_)
        return;
    if (structureShowing()) {
        workflow::copyStructureGrid(main_.host(), *structure_, main_.kopirajPrvih12());
        return;
    }
    workflow::copyHistoryGrid(main_.host(), *grids_, activeGrid(), main_.kopirajPrvih12());
}

void HistoryPage::dragEnterEvent(QDragEnterEvent* event) {
    // Any URLs are accepted on entry; dropEvent() keeps only the local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void HistoryPage::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    event->acceptProposedAction();
    // A drop of only non-local URLs starts nothing.
    if (!files.isEmpty())
        addFiles(files);
}

}  // namespace app
