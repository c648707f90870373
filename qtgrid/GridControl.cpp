#include "qtgrid/GridControl.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>
#include <stdexcept>

#include "qtgrid/BandedHeaderView.h"
#include "qtgrid/GridCellDelegate.h"
#include "qtgrid/GridScrollBarStyle.h"
#include "qtgrid/GridTableModel.h"

namespace qtgrid {

namespace {

grid::TcxCustomGridTableView& activeTableView(grid::TcxGrid& grid) {
    auto* view = dynamic_cast<grid::TcxCustomGridTableView*>(grid.ActiveView());
    if (!view)
        throw std::logic_error("grid " + grid.Name + " shows no table view");
    return *view;
}

}  // namespace

GridControl::GridControl(grid::TcxGrid& grid, QWidget* parent)
    : QTableView(parent), grid_(&grid), view_(&activeTableView(grid)) {
    setObjectName(QString::fromStdString(grid.Name));
    model_ = new GridTableModel(*view_, this);
    header_ = new BandedHeaderView(this);
    setHorizontalHeader(header_);
    setModel(model_);
    model_->setSelectionModel(selectionModel());
    delegate_ = new GridCellDelegate(this);
    setItemDelegate(delegate_);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    auto* scrollBarStyle = new GridScrollBarStyle;
    scrollBarStyle->setParent(this);
    horizontalScrollBar()->setStyle(scrollBarStyle);
    verticalScrollBar()->setStyle(scrollBarStyle);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 5);
    header_->setStretchLastSection(false);
    header_->setMinimumSectionSize(8);

    // The selection keeps its colours when the grid loses the focus.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    }
    setPalette(colours);

    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        restoreSelection();
    });
    connect(header_, &QHeaderView::sectionResized, this,
            [this](int logical, int, int newSize) { columnResized(logical, newSize); });
    connect(header_, &QHeaderView::sectionMoved, this, &GridControl::columnMoved);

    applyViewOptions();
    applyColumnWidths();
    restoreSelection();
}

GridControl::~GridControl() = default;

void GridControl::setGrid(grid::TcxGrid& grid) {
    grid::TcxCustomGridTableView& view = activeTableView(grid);
    grid_ = &grid;
    view_ = &view;
    // The other grid's rows are not this one's: its first record is selected, as on opening.
    selectedTableRow_ = -1;
    applyViewOptions();
    model_->setView(view);  // the reset lays the columns out and selects again
}

void GridControl::applyViewOptions() {
    const auto* banded = dynamic_cast<const grid::TcxGridBandedTableView*>(view_);
    header_->setBandsVisible(banded && banded->BandCount() > 0 && banded->OptionsView.BandHeaders);
    header_->setVisible(view_->OptionsView.Header);
    setShowGrid(view_->OptionsView.GridLines != grid::TcxGridLines::glNone);
    setSelectionBehavior(view_->OptionsSelection.CellSelect ? QAbstractItemView::SelectItems
                                                            : QAbstractItemView::SelectRows);
    setSelectionMode(view_->OptionsSelection.MultiSelect ? QAbstractItemView::ExtendedSelection
                                                         : QAbstractItemView::SingleSelection);
    header_->setSectionResizeMode(
        view_->OptionsCustomize.ColumnHorzSizing ? QHeaderView::Interactive : QHeaderView::Fixed);
    // A banded view's columns belong to their bands; only plain views let columns move.
    header_->setSectionsMovable(banded == nullptr && view_->OptionsCustomize.ColumnMoving);
    header_->setFirstSectionMovable(true);
}

void GridControl::applyColumnWidths() {
    applyingLayout_ = true;
    for (int section = 0; section < model_->columnCount(); ++section)
        header_->resizeSection(section, model_->column(section).Width);
    applyingLayout_ = false;
    header_->viewport()->update();
}

void GridControl::columnResized(int logicalIndex, int newSize) {
    if (applyingLayout_ || logicalIndex < 0 || logicalIndex >= model_->columnCount())
        return;
    const_cast<grid::TcxGridColumn&>(model_->column(logicalIndex)).Width = newSize;
}

void GridControl::columnMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex) {
    if (applyingLayout_)
        return;
    // The header's visual order equals the model's column order between moves, so the
    // column at the new place is the model's column of that number.
    const grid::TcxGridColumn& moved = model_->column(logicalIndex);
    const grid::TcxGridColumn& target = model_->column(newVisualIndex);
    view_->MoveColumn(moved.Index(), target.Index());
    // Put the header back in model order and reload the columns once the header has
    // finished its own handling of the drag.
    QMetaObject::invokeMethod(
        this,
        [this, oldVisualIndex, newVisualIndex] {
            applyingLayout_ = true;
            header_->moveSection(newVisualIndex, oldVisualIndex);
            applyingLayout_ = false;
            model_->reload();
        },
        Qt::QueuedConnection);
}

void GridControl::restoreSelection() {
    if (model_->rowCount() == 0 || model_->columnCount() == 0) {
        // An emptied table starts again at its first record when it is filled.
        selectedTableRow_ = -1;
        writeSelectedRecords();
        return;
    }
    const std::int64_t remembered = selectedTableRow_;
    int row = remembered >= 0 ? model_->modelRow(static_cast<size_t>(remembered)) : -1;
    const bool shown = row >= 0;
    if (!shown)
        row = 0;  // the focused record is the first one, as after opening the table
    const QModelIndex current = model_->index(row, 0);
    selectionModel()->setCurrentIndex(
        current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Rows narrowed for a while (a command's first 12) give the record back when they
    // return: it stays the one to select again.
    if (!shown && remembered >= 0)
        selectedTableRow_ = remembered;
    // The reset kept the old scroll position, which in the new rows shows another place:
    // the selected record is brought into view (the scroll range first follows the rows).
    updateGeometries();
    scrollTo(current, QAbstractItemView::EnsureVisible);
}

QString GridControl::shownText(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return delegate_->shownText(option, index);
}

QString GridControl::cutTextToolTip(const QModelIndex& index) const {
    if (!index.isValid())
        return {};
    QString whole = index.data().toString();
    if (shownText(index) == whole)
        return {};
    // A name that looks like markup is shown as the plain text it is.
    if (!Qt::mightBeRichText(whole))
        return whole;
    return "<p style=\"white-space:pre\">" + whole.toHtmlEscaped() + "</p>";
}

bool GridControl::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = cutTextToolTip(index);
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
    return true;
}

void GridControl::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!hasFocus())
        return;
    const QRect row = rowRect(currentIndex());
    if (row.isEmpty())
        return;
    QPainter painter(viewport());
    const bool selected = selectionModel()->isRowSelected(currentIndex().row(), QModelIndex());
    QPen dots(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    dots.setStyle(Qt::DotLine);
    dots.setCosmetic(true);
    painter.setPen(dots);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(row.adjusted(0, 0, -1, -1));
}

void GridControl::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    viewport()->update(rowRect(currentIndex()));
}

void GridControl::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update(rowRect(currentIndex()));
}

void GridControl::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    viewport()->update(rowRect(previous));
    viewport()->update(rowRect(current));
}

QRect GridControl::rowRect(const QModelIndex& index) const {
    if (!index.isValid())
        return {};
    // From the first column's left edge to the last one's right edge, as far as it shows.
    const QRect row(-horizontalOffset(), rowViewportPosition(index.row()),
                    horizontalHeader()->length(), rowHeight(index.row()));
    return row.intersected(viewport()->rect());
}

void GridControl::selectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    writeSelectedRecords();
}

void GridControl::writeSelectedRecords() {
    auto& records = view_->DataController.SelectedRecords;
    records.clear();
    if (!selectionModel())
        return;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        const std::int64_t row = model_->tableRow(index.row());
        if (row >= 0)
            records.push_back(static_cast<size_t>(row));
    }
    // The selected record, to select again when the grid reloads (a reset clears the
    // selection without a signal).
    if (!records.empty())
        selectedTableRow_ = static_cast<std::int64_t>(records.front());
}

}  // namespace qtgrid
