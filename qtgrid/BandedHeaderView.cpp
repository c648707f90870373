/*
 * A horizontal header that is two lines tall while bands are shown: QHeaderView paints each column
 * caption in the lower line through paintSection, and paintEvent then draws the band line over the
 * top lineHeight pixels. A band's width is the sum of the section sizes of the neighbouring
 * columns the model gives the same band.
 */
#include "qtgrid/BandedHeaderView.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include "platform/qt/QtText.h"
#include "qtgrid/GridTableModel.h"

namespace qtgrid {

BandedHeaderView::BandedHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setHighlightSections(false);
    setSectionsClickable(false);
    setDefaultAlignment(Qt::AlignCenter);
    // A wider band must centre its caption again: repaint the whole line.
    connect(this, &QHeaderView::sectionResized, this, [this] { viewport()->update(); });
}

void BandedHeaderView::setBandsVisible(bool visible) {
    bandsVisible_ = visible;
    // updateGeometry makes the layout ask sizeHint again, so the header grows or shrinks by one
    // line.
    updateGeometry();
    viewport()->update();
}

int BandedHeaderView::lineHeight() const {
    // Six pixels over the font height: a 13-pixel font gives 19-pixel lines, 38 pixels with the
    // band line.
    return fontMetrics().height() + 6;
}

QSize BandedHeaderView::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    size.setHeight(lineHeight() * (bandsVisible_ ? 2 : 1));
    return size;
}

const GridTableModel* BandedHeaderView::gridModel() const {
    return qobject_cast<const GridTableModel*>(model());
}

void BandedHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!bandsVisible_) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QRect columnLine = rect;
    // The column caption is drawn only in the lower line; the top of the section's rectangle is
    // left for paintBands.
    columnLine.setTop(rect.top() + lineHeight());
    QHeaderView::paintSection(painter, columnLine, logicalIndex);
}

void BandedHeaderView::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    if (!bandsVisible_)
        return;
    QPainter painter(viewport());
    paintBands(painter);
}

void BandedHeaderView::paintBands(QPainter& painter) const {
    const GridTableModel* grid = gridModel();
    if (!grid)
        return;
    const int height = lineHeight();
    int right = 0;
    // The columns of a band lie next to each other in display order.
    for (int visual = 0; visual < count();) {
        // Each pass takes a run of visual sections whose columns share one band pointer, sums
        // their widths, draws one header over the run and goes on after it; columns with no band
        // form runs of their own.
        const int first = logicalIndex(visual);
        const grid::TcxGridBand* band = grid->band(first);
        int width = 0;
        int next = visual;
        while (next < count() && grid->band(logicalIndex(next)) == band) {
            width += sectionSize(logicalIndex(next));
            ++next;
        }
        // The position is in viewport coordinates, already shifted by the horizontal scrolling.
        const int left = sectionViewportPosition(first);
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = QRect(left, 0, width, height);
        option.section = visual;
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::Middle;
        if (band) {
            option.text = platform::qt::toQString(band->Caption);
            if (band->Styles.Header && band->Styles.Header->TextColor) {
                option.palette.setColor(QPalette::ButtonText,
                                        platform::qt::toQColor(*band->Styles.Header->TextColor));
            }
        }
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        right = left + width;
        visual = next;
    }
    // The rest of the line, past the last band, as an empty header.
    if (right < viewport()->width()) {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = QRect(right, 0, viewport()->width() - right, height);
        option.position = QStyleOptionHeader::End;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

}  // namespace qtgrid
