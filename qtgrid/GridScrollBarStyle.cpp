/*
 * Draws scroll bars with the proxied style except for the thumb, which it paints itself as a
 * filled rectangle with a border one step darker than its fill. Other complex controls, and scroll
 * bars whose options leave out the slider, go to the base style unchanged.
 */
#include "qtgrid/GridScrollBarStyle.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace qtgrid {

QColor GridScrollBarStyle::thumbColour(const QPalette& palette, bool pressed) {
    // A pressed thumb uses the larger factor, so it shows darker than a resting one.
    return palette.color(QPalette::Button).darker(pressed ? 150 : 130);
}

void GridScrollBarStyle::drawComplexControl(ComplexControl control,
                                            const QStyleOptionComplex* option, QPainter* painter,
                                            const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarSlider)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The groove and the arrows as the style draws them, then the thumb over the groove.
    QStyleOptionSlider rest(*bar);
    // With the slider bit cleared, the base style draws only the groove and the arrows, so no
    // thumb of its own lies under the one painted below.
    rest.subControls &= ~SC_ScrollBarSlider;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    // Equal minimum and maximum mean there is nothing to scroll: the groove is left without a
    // thumb.
    if (bar->minimum == bar->maximum)
        return;
    const QRect thumb = subControlRect(control, bar, SC_ScrollBarSlider, widget);
    const bool pressed =
        (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & State_Sunken);
    const QColor fill = thumbColour(bar->palette, pressed);
    painter->save();
    painter->setPen(fill.darker(130));
    painter->setBrush(fill);
    // A one-pixel pen on drawRect covers one pixel more to the right and below, so the rectangle
    // shrinks by one to keep the border inside the thumb's rectangle.
    painter->drawRect(thumb.adjusted(0, 0, -1, -1));
    painter->restore();
}

}  // namespace qtgrid
