#pragma once
// The grids' scroll bars with a thumb that reads as the thumb: darker than its groove, with
// a border, as on the desktop the grids were designed for. Qt's Fusion style draws a light
// thumb on a darker groove, so on X11 the groove's darker remainder looked like the thumb
// and seemed to run backwards (the leftmost columns shown, the "thumb" at the right).

#include <QProxyStyle>

namespace qtgrid {

class GridScrollBarStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    // The thumb's fill, from the scroll bar's palette; its border is one step darker.
    static QColor thumbColour(const QPalette& palette, bool pressed);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

}  // namespace qtgrid
