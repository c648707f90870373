#pragma once
// The window's page "Istorija": the saved pages of one issuer (added with the open dialog
// or dropped from the file manager, each shown with its date and where the date came
// from), the history grid, a chart of the chosen holders and the events grid. The pages
// are read in the window's thread, with events processed between files, so the window
// stays responsive, shows the file being read and can be told to stop.

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "history/HistoryGrids.h"
#include "history/SnapshotSet.h"
#include "workflow/HistoryCommands.h"
#include "workflow/MainWorkflow.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qtgrid {
class GridControl;
}

namespace app {

class HistoryChart;

class HistoryPage : public QWidget {
    Q_OBJECT

  public:
    // The first-12 choice, the messages and the save dialog are the main window's.
    explicit HistoryPage(workflow::MainWorkflow& main, QWidget* parent = nullptr);
    ~HistoryPage() override;

    // Reads the pages and rebuilds the history; problems are shown in one message.
    void addFiles(const QStringList& files);
    // Removes the pages selected in the list.
    void btnRemoveClick();
    void btnAddClick();
    void btnCancelClick() { cancelled_ = true; }

    // "Excel" and "Clipboard" on the grid showing ("Istorija" or "Događaji").
    std::optional<std::filesystem::path> btnExcelClick();
    void btnClipboardClick();
    bool commandsEnabled() const { return hasHistory_; }
    // Told when the commands become possible or impossible.
    std::function<void(bool)> onCommandsEnabled;

    const history::SnapshotSet& snapshots() const { return set_; }
    const history::History* currentHistory() const { return history_.get(); }
    history::HistoryGrids* grids() const { return grids_.get(); }

    QListWidget* listFiles;
    QPushButton* btnAdd;
    QPushButton* btnRemove;
    QDateEdit* editFrom;
    QDateEdit* editTo;
    QCheckBox* checkPromena;  // "Samo sa promenama"
    QRadioButton* radioShares;
    QRadioButton* radioPercent;
    QTabWidget* gridPages;  // "Istorija" and "Događaji"
    // Kept for the page's life: each history's grids are shown in them.
    qtgrid::GridControl* gridIstorija;
    qtgrid::GridControl* gridDogadjaji;
    HistoryChart* chart;
    QProgressBar* progress;
    QLabel* labelReading;
    QPushButton* btnCancel;
    QLabel* labelNotice;

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void refillList();
    void resetDateRange();
    void rebuild();
    void updateChart();
    // The grid showing: the history's or the events'.
    workflow::HistoryGridChoice activeGrid() const;

    workflow::MainWorkflow& main_;
    history::SnapshotSet set_;
    std::unique_ptr<history::History> history_;
    std::unique_ptr<history::HistoryGrids> grids_;
    // What the grid controls show while the history is built anew, so that the old and the
    // new one are never held at once.
    history::History emptyHistory_;
    std::unique_ptr<history::HistoryGrids> emptyGrids_;
    bool cancelled_ = false;
    bool rebuilding_ = false;
    bool hasHistory_ = false;  // two or more snapshots in the date range
};

}  // namespace app
