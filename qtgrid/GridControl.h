#pragma once
// A grid control on screen: a QTableView that shows the active view of a TcxGrid through
// a GridTableModel. Widths come from the columns and go back to them when the user
// resizes a column; a column the user drags to another place moves in the view (where
// the view allows it), so the clipboard text and the export follow. Whole-row single
// selection, written to the data controller's selected records. Read-only, no sorting.
// The widths stay as the columns give them: a cell too narrow for its text shows the
// whole text as its tooltip. While the grid has the keyboard focus, its current row shows
// a dotted focus frame.

#include <QTableView>

#include "grid/GridView.h"

namespace qtgrid {

class BandedHeaderView;
class GridCellDelegate;
class GridTableModel;

class GridControl : public QTableView {
    Q_OBJECT

  public:
    explicit GridControl(grid::TcxGrid& grid, QWidget* parent = nullptr);
    ~GridControl() override;
    GridControl(const GridControl&) = delete;
    GridControl& operator=(const GridControl&) = delete;

    grid::TcxGrid& grid() const { return *grid_; }
    grid::TcxCustomGridTableView& view() const { return *view_; }
    // Shows another grid through the same model, reset once. The grid shown until then
    // must still exist.
    void setGrid(grid::TcxGrid& grid);
    GridTableModel& gridModel() const { return *model_; }
    BandedHeaderView& bandedHeader() const { return *header_; }

    // The text a cell shows on screen, elided where it does not fit its column.
    QString shownText(const QModelIndex& index) const;
    // A cut-off cell's whole text, shown as its tooltip; empty for a cell shown whole.
    QString cutTextToolTip(const QModelIndex& index) const;

  protected:
    bool viewportEvent(QEvent* event) override;
    // With the keyboard focus, the current row shows a dotted focus frame.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

  private:
    void applyViewOptions();
    void applyColumnWidths();
    void restoreSelection();
    void columnResized(int logicalIndex, int newSize);
    void columnMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void writeSelectedRecords();
    // A row's part of the viewport; empty for no row.
    QRect rowRect(const QModelIndex& index) const;

    grid::TcxGrid* grid_;
    grid::TcxCustomGridTableView* view_;
    GridTableModel* model_ = nullptr;
    BandedHeaderView* header_ = nullptr;
    GridCellDelegate* delegate_ = nullptr;
    bool applyingLayout_ = false;
    std::int64_t selectedTableRow_ = -1;
};

}  // namespace qtgrid
