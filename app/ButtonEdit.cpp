/*
 * Extends QLineEdit with a trailing browse action whose trigger calls onButtonClick, and a
 * double-click hook, onDblClick. Ctrl+Enter triggers the action from the keyboard. A dropped local
 * file replaces the text with its path in native separators. Drags that carry no local file fall
 * through to the line edit's own handling.
 */
#include "app/ButtonEdit.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <optional>

#include "app/Icons.h"

namespace app {
namespace {

// The local file a drag carries, if any; other drags (plain text) are the line edit's own.
std::optional<QString> droppedFile(const QMimeData* data) {
    // Only the first URL counts, so dropping several files puts in the first one's path.
    if (!data || !data->hasUrls() || data->urls().isEmpty() || !data->urls().front().isLocalFile())
        return std::nullopt;
    return QDir::toNativeSeparators(data->urls().front().toLocalFile());
}

}  // namespace

ButtonEdit::ButtonEdit(QWidget* parent) : QLineEdit(parent) {
    button_ = addAction(glyph("browse"), QLineEdit::TrailingPosition);
    connect(button_, &QAction::triggered, this, [this] {
        // Both callbacks are optional, and an empty std::function is skipped instead of being
        // called.
        if (onButtonClick)
            onButtonClick();
    });
}

void ButtonEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    if (onDblClick)
        onDblClick();
}

// Enter and move must both accept the file drag, or Qt refuses the drop before dropEvent is
// reached.
void ButtonEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedFile(event->mimeData())) {
        event->acceptProposedAction();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void ButtonEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (droppedFile(event->mimeData())) {
        event->acceptProposedAction();
        return;
    }
    QLineEdit::dragMoveEvent(event);
}

void ButtonEdit::dropEvent(QDropEvent* event) {
    if (const auto file = droppedFile(event->mimeData())) {
        setText(*file);
        event->acceptProposedAction();
        return;
    }
    QLineEdit::dropEvent(event);
}

void ButtonEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Plain Enter still goes to QLineEdit. Only the Ctrl-modified Enter is taken here.
    if (enter && (event->modifiers() & Qt::ControlModifier)) {
        button_->trigger();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace app
