#pragma once
// The keyboard's way through a window: Tab and Shift+Tab walk a cycle of controls the
// window lists, whatever the controls would do with Tab themselves.

#include <QList>

class QWidget;

namespace app {

// The controls inside `container` that Tab stops at, in the order they were created:
// visible, enabled, taking the focus by Tab, and not handing it on to another control; of
// a group of radio buttons, the checked one.
QList<QWidget*> tabStopsIn(QWidget& container);

// Moves the focus from the control that has it to the next (or previous) stop of `cycle`
// that can take it; false when the focus is in none of the stops.
bool moveFocusInCycle(const QList<QWidget*>& cycle, bool next);

}  // namespace app
