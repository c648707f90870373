/*
 * Serves a grid view's records to Qt views, reading each cell's text, alignment, colours and font
 * through the view's columns and data controller on request. Each reset takes a Stamp of the bound
 * table, its version, the filter's version and the displayed columns; the table and filter
 * listeners call refresh, which resets only when that stamp has changed. attach and detach pair
 * the listeners with view_, so setView detaches from the old view before taking the new one, all
 * inside one reset. Marked rows add bold text and a tint, and the selection model supplies the
 * selected flag passed to the view's cell-drawing handler.
 */
#include "qtgrid/GridTableModel.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

#include "platform/qt/QtText.h"

namespace qtgrid {

namespace {

Qt::Alignment toQtAlignment(grid::TAlignment alignment) {
    switch (alignment) {
        case grid::TAlignment::taCenter:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case grid::TAlignment::taRightJustify:
            return Qt::AlignRight | Qt::AlignVCenter;
        case grid::TAlignment::taLeftJustify:
            break;
    }
    // Left justification, and any value the switch does not list, falls through to here.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

GridTableModel::GridTableModel(grid::TcxCustomGridTableView& view, QObject* parent)
    : QAbstractTableModel(parent), view_(&view) {
    attach();
}

GridTableModel::~GridTableModel() {
    detach();
}

void GridTableModel::setView(grid::TcxCustomGridTableView& view) {
    beginResetModel();
    detach();
    // The marks are indexed by the old view's table rows, so they would land on unrelated rows of
    // the new view.
    markedRows_.clear();
    view_ = &view;
    attach();
    endResetModel();
}

void GridTableModel::attach() {
    stamp_ = currentStamp();
    // The row count is cached here and in reload only, so rowCount() stays fixed between a reset's
    // begin and end, as Qt requires.
    rowCount_ = static_cast<int>(view_->DataController.RecordCount());
    listenTo(view_->DataController.DataSet());
    filterListenerId_ = view_->DataController.Filter.AddListener([this] { refresh(); });
}

void GridTableModel::detach() {
    listenTo(nullptr);
    view_->DataController.Filter.RemoveListener(filterListenerId_);
}

void GridTableModel::listenTo(grid::TdxMemData* table) {
    // Asking again for the table already heard leaves its one listener in place instead of
    // registering a second.
    if (table == listenedTable_)
        return;
    if (listenedTable_)
        listenedTable_->RemoveListener(listenerId_);
    listenedTable_ = table;
    if (listenedTable_)
        listenerId_ = listenedTable_->AddListener([this] { refresh(); });
}

GridTableModel::Stamp GridTableModel::currentStamp() const {
    Stamp stamp;
    stamp.table = view_->DataController.DataSet();
    // Without a bound table the version counts as 0.
    stamp.tableVersion = stamp.table ? stamp.table->Version() : 0;
    stamp.filterVersion = view_->DataController.Filter.Version();
    // The column list is part of the stamp, so a refresh also resets when columns were moved or
    // hidden.
    stamp.columns = view_->ColumnsInDisplayOrder();
    return stamp;
}

bool GridTableModel::refresh() {
    // A notification that changes nothing in the stamp returns false and leaves the model
    // untouched.
    if (currentStamp() == stamp_)
        return false;
    reload();
    return true;
}

void GridTableModel::reload() {
    beginResetModel();
    stamp_ = currentStamp();
    rowCount_ = static_cast<int>(view_->DataController.RecordCount());
    // The view may now be bound to another table; the listener follows it.
    listenTo(view_->DataController.DataSet());
    endResetModel();
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount_;
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(stamp_.columns.size());
}

const grid::TcxGridColumn& GridTableModel::column(int section) const {
    // at throws std::out_of_range for a section outside the displayed columns.
    return *stamp_.columns.at(static_cast<size_t>(section));
}

const grid::TcxGridBand* GridTableModel::band(int section) const {
    const auto* banded = dynamic_cast<const grid::TcxGridBandedTableView*>(view_);
    const auto* column = dynamic_cast<const grid::TcxGridBandedColumn*>(&this->column(section));
    if (!banded || !column)
        return nullptr;
    const int index = column->Position.BandIndex;
    // A band index outside the view's bands gives nullptr rather than a band.
    return index >= 0 && index < banded->BandCount() ? &banded->Bands(index) : nullptr;
}

std::int64_t GridTableModel::tableRow(int modelRow) const {
    const auto& rows = view_->DataController.ViewRows();
    // ViewRows maps model rows to table rows: with ViewRows {2, 5, 9}, model row 1 is table row 5
    // and model row 3 gives -1.
    if (modelRow < 0 || static_cast<size_t>(modelRow) >= rows.size())
        return -1;
    return static_cast<std::int64_t>(rows[static_cast<size_t>(modelRow)]);
}

int GridTableModel::modelRow(size_t tableRow) const {
    // The view shows its rows in table order, so the list is sorted.
    const auto& rows = view_->DataController.ViewRows();
    // Binary search over the sorted list: with {2, 5, 9}, table row 5 gives 1, while table row 6
    // finds 9, which differs, and gives -1.
    const auto found = std::lower_bound(rows.begin(), rows.end(), tableRow);
    if (found == rows.end() || *found != tableRow)
        return -1;
    return static_cast<int>(found - rows.begin());
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;  // read-only
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    // The column is checked first, since column() throws for a section out of range.
    if (!index.isValid() || index.column() >= columnCount())
        return {};
    const std::int64_t row = tableRow(index.row());
    // A model row the data controller no longer maps shows an empty cell.
    if (row < 0)
        return {};
    const grid::TcxGridColumn& column = this->column(index.column());
    const auto tableRowNumber = static_cast<size_t>(row);
    switch (role) {
        case Qt::DisplayRole:
            return platform::qt::toQString(column.ShownText(tableRowNumber));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(toQtAlignment(column.Properties->Alignment.Horz));
        case Qt::ForegroundRole:
            return foreground(column, tableRowNumber, index.row());
        case Qt::FontRole:
            if (markedRow(tableRowNumber)) {
                // Only the weight is set: the rest comes from the grid's own font.
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        case Qt::BackgroundRole:
            if (markedRow(tableRowNumber))
                return markedBackground();
            return {};
        default:
            return {};
    }
}

void GridTableModel::setMarkedRows(std::vector<bool> byTableRow) {
    markedRows_ = std::move(byTableRow);
    // With no rows or no columns there is no valid range to signal, since index(0, 0) would be
    // invalid.
    if (rowCount_ > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1),
                         {Qt::FontRole, Qt::BackgroundRole});
    }
}

// A quarter of the selection's colour over the cells' own: seen in light and dark schemes
// alike, and still unlike a selected row.
QColor GridTableModel::markedBackground() {
    // Each channel moves a quarter of the way from Base to Highlight: a Base red of 255 and a
    // Highlight red of 48 give 255 + (48 - 255) * 0.25 = 203.25, truncated to 203.
    constexpr double kTint = 0.25;
    const QPalette palette = QGuiApplication::palette();
    const QColor base = palette.color(QPalette::Base);
    const QColor tint = palette.color(QPalette::Highlight);
    const auto mix = [](int from, int to) { return static_cast<int>(from + (to - from) * kTint); };
    return QColor(mix(base.red(), tint.red()), mix(base.green(), tint.green()),
                  mix(base.blue(), tint.blue()));
}

QVariant GridTableModel::foreground(const grid::TcxGridColumn& column, size_t tableRow,
                                    int modelRow) const {
    const grid::TcxStyle* content = column.Styles.Content;
    // Only a content style that sets a text colour counts; otherwise the handler starts from the
    // palette's text colour.
    const bool styled = content && content->TextColor;
    grid::TColor color =
        styled ? *content->TextColor
               : platform::qt::fromQColor(QGuiApplication::palette().color(QPalette::Text));
    // The handler receives a canvas preset with the starting colour, and a colour it changes wins
    // over the column's style.
    if (view_->OnCustomDrawCell) {
        grid::TcxCanvas canvas;
        canvas.FontColor = color;
        grid::TcxGridTableDataCellViewInfo cell;
        cell.Column = &column;
        cell.Row = tableRow;
        // Without a selection model no cell is passed as selected.
        cell.Selected = selection_ && selection_->isRowSelected(modelRow, {});
        bool done = false;
        view_->OnCustomDrawCell(*view_, canvas, cell, done);
        if (canvas.FontColor != color)
            return platform::qt::toQColor(canvas.FontColor);
    }
    if (styled)
        return platform::qt::toQColor(color);
    // An unstyled cell the handler left alone returns no colour, so the view's palette applies.
    return {};
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal header has sections; the vertical header gets nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const grid::TcxGridColumn& column = this->column(section);
    switch (role) {
        case Qt::DisplayRole:
            return platform::qt::toQString(column.ShownCaption());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(toQtAlignment(column.HeaderAlignmentHorz));
        case Qt::ForegroundRole:
            if (column.Styles.Header && column.Styles.Header->TextColor)
                return platform::qt::toQColor(*column.Styles.Header->TextColor);
            return {};
        default:
            return {};
    }
}

}  // namespace qtgrid
