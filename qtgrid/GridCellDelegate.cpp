/*
 * Paints grid cells with narrow margins: the style draws the background and the selection with the
 * text removed, then the delegate draws the elided text itself inside textRect. shownText is also
 * what GridControl compares with the whole text to know whether a cell's text was cut.
 */
#include "qtgrid/GridCellDelegate.h"

#include <QApplication>
#include <QPainter>

namespace qtgrid {

QRect GridCellDelegate::textRect(const QRect& cell) {
    // For a 60-pixel cell at x 0 the text gets x 2 to 58, 57 pixels wide.
    return cell.adjusted(kLeftMargin, 0, -kRightMargin, 0);
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Without State_HasFocus the style draws no focus frame around the current cell.
    option->state &= ~QStyle::State_HasFocus;
}

QString GridCellDelegate::shownText(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QFontMetrics metrics(cell.font);
    return metrics.elidedText(cell.text, Qt::ElideRight, textRect(cell.rect).width());
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = shownText(option, index);
    // The style paints the background and the selection; the text is ours.
    cell.text.clear();
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    // A disabled cell takes the Disabled colours, otherwise Active or Inactive by the window's
    // activity, so the pen uses the same group as the background the style drew.
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive;
    const QPalette::ColorRole role =
        (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    // save and restore keep this font and pen from reaching whatever is painted next with this
    // painter.
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, role));
    painter->drawText(textRect(cell.rect), static_cast<int>(cell.displayAlignment), text);
    painter->restore();
}

}  // namespace qtgrid
