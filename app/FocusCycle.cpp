#include "app/FocusCycle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

namespace app {

namespace {

// Qt takes Tab from the unchecked radio buttons of a group only once one of them had the
// focus; the checked one counts as a stop either way.
bool checkedRadio(const QWidget& control) {
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    return button && button->autoExclusive() && button->isChecked();
}

bool takesTabFocus(const QWidget& control) {
    const bool byTab =
        (control.focusPolicy() & Qt::TabFocus) == Qt::TabFocus || checkedRadio(control);
    return byTab && control.isEnabled() && control.isVisibleTo(control.window()) &&
           control.focusProxy() == nullptr;
}

// Of a group of radio buttons only the checked one is a stop; the arrow keys choose
// within the group.
bool uncheckedInCheckedGroup(const QWidget& control) {
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    if (!button || !button->autoExclusive() || button->isChecked() || !button->parentWidget())
        return false;
    for (const QAbstractButton* sibling :
         button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (sibling->autoExclusive() && sibling->isChecked())
            return true;
    }
    return false;
}

}  // namespace

QList<QWidget*> tabStopsIn(QWidget& container) {
    QList<QWidget*> stops;
    for (QWidget* control : container.findChildren<QWidget*>()) {
        // A grid's scroll bars and header are parts of the grid, not stops of their own.
        if (control->parentWidget() && !stops.isEmpty() && stops.back()->isAncestorOf(control)) {
            continue;
        }
        if (takesTabFocus(*control) && !uncheckedInCheckedGroup(*control))
            stops << control;
    }
    return stops;
}

bool moveFocusInCycle(const QList<QWidget*>& cycle, bool next) {
    const QWidget* focused = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < cycle.size() && at < 0; ++i) {
        if (cycle[i] == focused || (focused && cycle[i]->isAncestorOf(focused)))
            at = i;
    }
    if (at < 0)
        return false;
    const qsizetype count = cycle.size();
    for (qsizetype step = 1; step < count; ++step) {
        QWidget* candidate = cycle[(at + (next ? step : count - step)) % count];
        if (takesTabFocus(*candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

}  // namespace app
