/*
 * A legend widget that wraps its entries into centred rows. placed computes each entry's swatch
 * and caption rectangles for a given width. heightForWidth, sizeHint, minimumSizeHint,
 * captionRects and paintEvent all recompute from placed, and nothing is cached. setEntries stores
 * the list and makes the layout measure again. Each entry is as wide as the font's ascent (the
 * swatch's box), plus a gap and its caption.
 */
#include "app/ChartLegend.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace app {
namespace {

constexpr int kMargin = 2;
// Between a swatch and its caption, and between two entries of a row.
constexpr int kSwatchGap = 4;
constexpr int kEntryGap = 12;

}  // namespace

ChartLegend::ChartLegend(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height-for-width lets the layout give the legend as many rows as the width it gets requires.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ChartLegend::setEntries(const QList<Entry>& entries) {
    entries_ = entries;
    // updateGeometry makes the layout ask for the new size hints, and update repaints.
    updateGeometry();
    update();
}

QStringList ChartLegend::captions() const {
    QStringList captions;
    for (const Entry& entry : entries_)
        captions << entry.caption;
    return captions;
}

QList<QRect> ChartLegend::captionRects() const {
    QList<QRect> rects;
    for (const Placed& entry : placed(width()))
        rects << entry.caption;
    return rects;
}

int ChartLegend::entryWidth(const Entry& entry) const {
    const QFontMetrics metrics = fontMetrics();
    return metrics.ascent() + kSwatchGap + metrics.horizontalAdvance(entry.caption);
}

QList<ChartLegend::Placed> ChartLegend::placed(int width) const {
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.height();
    const int room = std::max(0, width - 2 * kMargin);
    // Rows of entries, first to last, each as wide as it fits (one entry at least).
    QList<QList<qsizetype>> rows;
    int rowWidth = 0;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        const int needed = entryWidth(entries_[i]);
        // A new row starts with the first entry and whenever the gap plus the entry would exceed
        // room. An entry wider than the room still gets a row of its own, where it overflows.
        if (rows.isEmpty() || rowWidth + kEntryGap + needed > room) {
            rows.append(QList<qsizetype>{i});
            rowWidth = needed;
        } else {
            rows.back().append(i);
            rowWidth += kEntryGap + needed;
        }
    }
    QList<Placed> placed(entries_.size());
    int top = kMargin;
    for (const QList<qsizetype>& row : rows) {
        // used starts at minus one gap, so n entries add n-1 gaps. For example, widths 50 and 70
        // give -12+12+50+12+70 = 132.
        int used = -kEntryGap;
        for (qsizetype i : row)
            used += kEntryGap + entryWidth(entries_[i]);
        // Centring: with room 200 and used 132, the row starts at 2 + 34 = 36. A row wider than
        // the room starts at the margin.
        int left = kMargin + std::max(0, (room - used) / 2);
        for (qsizetype i : row) {
            // The swatch is three quarters of the ascent. It is centred horizontally in an
            // ascent-wide box and vertically in the line height.
            const int swatch = metrics.ascent() * 3 / 4;
            placed[i].swatch = QRect(left + (metrics.ascent() - swatch) / 2,
                                     top + (lineHeight - swatch) / 2, swatch, swatch);
            const int captionLeft = left + metrics.ascent() + kSwatchGap;
            placed[i].caption =
                QRect(captionLeft, top, metrics.horizontalAdvance(entries_[i].caption), lineHeight);
            left += entryWidth(entries_[i]) + kEntryGap;
        }
        top += lineHeight;
    }
    return placed;
}

int ChartLegend::heightForWidth(int width) const {
    const QList<Placed> all = placed(width);
    // The last entry's caption lies in the lowest row, so its bottom plus the margin gives the
    // height. With no entries the height is 0.
    return all.isEmpty() ? 0 : all.back().caption.bottom() + 1 + kMargin;
}

QSize ChartLegend::sizeHint() const {
    // sizeHint asks for a single row holding every entry, while minimumSizeHint asks only for the
    // widest entry, so every caption can still be written whole.
    int oneRow = -kEntryGap;
    for (const Entry& entry : entries_)
        oneRow += kEntryGap + entryWidth(entry);
    const int width = std::max(0, oneRow) + 2 * kMargin;
    return {width, heightForWidth(width)};
}

QSize ChartLegend::minimumSizeHint() const {
    int widest = 0;
    for (const Entry& entry : entries_)
        widest = std::max(widest, entryWidth(entry));
    const int width = widest + 2 * kMargin;
    return {width, heightForWidth(width)};
}

void ChartLegend::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QList<Placed> all = placed(width());
    // all holds one Placed per entry, at the same index as in entries_.
    for (qsizetype i = 0; i < all.size(); ++i) {
        painter.fillRect(all[i].swatch, entries_[i].color);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(all[i].caption, Qt::AlignLeft | Qt::AlignVCenter, entries_[i].caption);
    }
}

}  // namespace app
