#pragma once
// The window's page "Istorija": the saved pages of one issuer (added with the open dialog
// or dropped from the file manager, each shown with its date and where the date came
// from), the history grid, a chart of the chosen holders, the events grid and the
// ownership structure per date. The pages
// are read on a thread of their own and come back by a queued signal, so the window stays
// responsive, shows the file being read and can be told to stop; what was read is taken
// into the list in the window's thread, through the window's command guard.

#include <QStringList>
#include <QWidget>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "history/HistoryGrids.h"
#include "history/HolderKinds.h"
#include "history/StructureGrid.h"
#include "history/WatchList.h"
#include "workflow/HistoryCommands.h"
#include "workflow/HistoryPageList.h"
#include "workflow/MainWorkflow.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace qtgrid {
class GridControl;
}

namespace app {

class HistoryChart;
class StructureCharts;
class UserFileChoice;

class HistoryPage : public QWidget {
    Q_OBJECT

  public:
    // Runs a command the way the window runs all of them: an error it does not handle is
    // shown as the window shows every command's.
    using CommandGuard = std::function<void(const std::function<void()>&)>;

    // The first-12 choice, the messages and the save dialog are the main window's.
    HistoryPage(workflow::MainWorkflow& main, CommandGuard runCommand, QWidget* parent = nullptr);
    ~HistoryPage() override;
    HistoryPage(const HistoryPage&) = delete;
    HistoryPage& operator=(const HistoryPage&) = delete;

    // Starts reading the pages (ignored while a reading runs); then rebuilds the history
    // and shows the problems in one message, and an error of another kind as the window
    // shows command errors. pagesAdded() tells that it is done.
    void addFiles(const QStringList& files);
    bool reading() const { return reader_.joinable(); }
    // Removes the pages selected in the list.
    void btnRemoveClick();
    void btnAddClick();
    // Stops the reading before its next file; the pages read are kept.
    void btnCancelClick() { cancelled_ = true; }

    // "Excel" and "Clipboard" on the grid showing ("Istorija", "DogaÄ‘aji" or "Struktura").
    std::optional<std::filesystem::path> btnExcelClick();
    void btnClipboardClick();
    bool commandsEnabled() const { return hasHistory_; }
    // Told when the commands become possible or impossible.
    std::function<void(bool)> onCommandsEnabled;

    const std::vector<history::Snapshot>& snapshots() const { return pages_.snapshots(); }
    // The pages and their adding (tests replace its reading of a file).
    workflow::HistoryPageList& pageList() { return pages_; }
    const history::History* currentHistory() const { return history_.get(); }
    const history::WatchList& watchList() const { return watch_; }
    history::HistoryGrids* grids() const { return grids_.get(); }
    history::StructureGrid* structure() const { return structure_.get(); }

    QListWidget* listFiles;
    QPushButton* btnAdd;
    QPushButton* btnRemove;
    QDateEdit* editFrom;
    QDateEdit* editTo;
    QCheckBox* checkPromena;  // "Samo sa promenama"
    // "Lista praæenja...": the holders marked in the history grid; "Samo praæeni" limits
    // the events to them.
    UserFileChoice* watchChoice;
    QCheckBox* checkWatched;
    // "Vrste imalaca...": the user's rules for the kinds, tried before the shipped ones.
    UserFileChoice* kindsChoice;
    QRadioButton* radioShares;
    QRadioButton* radioPercent;
    QTabWidget* gridPages;  // "Istorija", "DogaÄ‘aji" and "Struktura"
    // Kept for the page's life: each history's grids are shown in them.
    qtgrid::GridControl* gridIstorija;
    qtgrid::GridControl* gridDogadjaji;
    qtgrid::GridControl* gridStruktura;
    HistoryChart* chart;
    // In the chart's place while "Struktura" shows.
    StructureCharts* structureCharts;
    QStackedWidget* chartPages;
    QProgressBar* progress;
    QLabel* labelReading;
    QPushButton* btnCancel;
    QLabel* labelNotice;

  signals:
    // The pages of an addFiles() are taken into the list (or were not, on an error) and
    // the history is rebuilt.
    void pagesAdded();
    // From the reading's thread: the file given at `index` is read next; what was read.
    void readingFile(int index);
    void pagesRead(std::shared_ptr<workflow::PagesRead> read);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void createControls();
    void createFileChoices();
    void layOut();
    QWidget* filesColumn();
    void connectControls();
    void showReading(bool on);
    // Takes what the reading gave, in the window's thread.
    void takePages(workflow::PagesRead& read);
    void refillList();
    void resetDateRange();
    void rebuild();
    // The snapshots in the date range; none when fewer than two are.
    std::span<const history::Snapshot> chosenSnapshots() const;
    void rebuildStructure();
    // Marks the watched holders and limits the events as the check box says.
    void applyWatch();
    bool takeWatchList(const std::filesystem::path& file);
    bool takeKindRules(const std::filesystem::path& file);
    void updateChart();
    // The grid showing: the history's or the events' (the history's also while the
    // structure shows).
    workflow::HistoryGridChoice activeGrid() const;
    bool structureShowing() const;

    workflow::MainWorkflow& main_;
    CommandGuard runCommand_;
    workflow::HistoryPageList pages_;
    std::unique_ptr<history::History> history_;
    std::unique_ptr<history::HistoryGrids> grids_;
    history::HolderKinds kinds_;
    history::WatchList watch_;
    bool watching_ = false;  // a watch list was chosen (it may name no one)
    std::unique_ptr<history::StructureGrid> structure_;
    // What the grid controls show while the history is built anew, so that the old and the
    // new one are never held at once.
    history::History emptyHistory_;
    std::unique_ptr<history::HistoryGrids> emptyGrids_;
    std::unique_ptr<history::StructureGrid> emptyStructure_;
    QStringList readingFiles_;
    std::thread reader_;
    std::atomic<bool> cancelled_ = false;
    bool rebuilding_ = false;
    bool hasHistory_ = false;  // two or more snapshots in the date range
};

}  // namespace app
