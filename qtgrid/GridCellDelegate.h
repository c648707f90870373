#pragma once
// Paints a grid cell as the grid of the program's design does: text within about two
// pixels of each edge (the grid line included), so that the column widths the grids give
// hold the numbers they were laid out for, and no focus frame on the current cell (the
// whole row is selected). Text still too wide for its cell is cut with an ellipsis.

#include <QStyledItemDelegate>

namespace qtgrid {

class GridCellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Pixels between a cell's edge and its text; the right one shares the grid line's pixel.
    static constexpr int kLeftMargin = 2;
    static constexpr int kRightMargin = 1;

    // Where a cell's text goes, inside the cell's rectangle.
    static QRect textRect(const QRect& cell);
    // The text a cell shows: its display text, elided when it does not fit.
    QString shownText(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace qtgrid
