#pragma once
// A grid table view of the grid view model as a Qt table model. Rows are served on
// demand from the view's data controller (no copy of the table), in the view's column
// display order; hidden columns are not part of the model. The model observes the bound
// table and the view's filter and resets itself when either tells it of a change.

#include <QAbstractTableModel>
#include <QColor>
#include <QItemSelectionModel>
#include <QPointer>
#include <cstdint>
#include <vector>

#include "grid/GridView.h"

namespace qtgrid {

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit GridTableModel(grid::TcxCustomGridTableView& view, QObject* parent = nullptr);
    ~GridTableModel() override;
    GridTableModel(const GridTableModel&) = delete;
    GridTableModel& operator=(const GridTableModel&) = delete;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    grid::TcxCustomGridTableView& view() const { return *view_; }
    // Shows another view (another grid's, with columns of its own) in one reset. The view
    // shown until then must still exist: the model stops listening to it.
    void setView(grid::TcxCustomGridTableView& view);
    // The grid column shown in a model column.
    const grid::TcxGridColumn& column(int section) const;
    // The band a model column lies in (banded views only), else nullptr.
    const grid::TcxGridBand* band(int section) const;
    // The table row shown in a model row; -1 when out of range.
    std::int64_t tableRow(int modelRow) const;
    // The model row that shows a table row; -1 when the view does not show it.
    int modelRow(size_t tableRow) const;

    // The cell-drawing handler learns whether a cell is selected from here.
    void setSelectionModel(QItemSelectionModel* selection) { selection_ = selection; }

    // Rows shown marked (in bold, on a tint of the selection's colour), by table row. On
    // screen only: the view's text and export know nothing of it. Showing another view
    // drops the marks.
    void setMarkedRows(std::vector<bool> byTableRow);
    bool markedRow(size_t tableRow) const {
        return tableRow < markedRows_.size() && markedRows_[tableRow];
    }

    // Resets the model unconditionally: for the columns, which are moved or hidden without
    // notice (the grid control does it after a drag).
    void reload();

  private:
    struct Stamp {
        const grid::TdxMemData* table = nullptr;
        std::uint64_t tableVersion = 0;
        std::uint64_t filterVersion = 0;
        std::vector<const grid::TcxGridColumn*> columns;
        bool operator==(const Stamp&) const = default;
    };
    Stamp currentStamp() const;
    // Resets the model when the table, its filter or the columns differ from the last
    // reset (a notification can arrive for a change that shows nothing new).
    bool refresh();
    void listenTo(grid::TdxMemData* table);
    // Takes the view's rows and columns and listens to its table and filter; detach()
    // stops listening.
    void attach();
    void detach();
    QVariant foreground(const grid::TcxGridColumn& column, size_t tableRow, int modelRow) const;
    static QColor markedBackground();

    grid::TcxCustomGridTableView* view_;
    Stamp stamp_;
    int rowCount_ = 0;
    grid::TdxMemData* listenedTable_ = nullptr;
    int listenerId_ = 0;
    int filterListenerId_ = 0;
    QPointer<QItemSelectionModel> selection_;
    std::vector<bool> markedRows_;
};

}  // namespace qtgrid
