/*
 * Searches a grid's names through workflow::findNames and moves the grid's current row to the
 * hits. The hits are cached in matches_ and recomputed only when stale_ is set, which both typing
 * and a model reset do. current_ indexes the hit on show and returns to 0 on each recomputation.
 * Typing jumps to the first hit at or after startRow_. F3 and Enter, with or without Shift, step
 * through the hits cyclically, and labelCount shows the position and the total. withFindBar stacks
 * the grid and the bar into one widget.
 */
#include "app/FindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"
#include "qtgrid/GridControl.h"
#include "qtgrid/GridTableModel.h"

namespace app {

using platform::qt::toQString;

FindBar::FindBar(qtgrid::GridControl& grid, QWidget* parent) : QWidget(parent), grid_(grid) {
    setObjectName(grid.objectName() + "Find");
    labelFind = new QLabel(toQString("Tra\x9ei:"));
    editFind = new QLineEdit;
    editFind->setObjectName("editFind");
    editFind->setClearButtonEnabled(true);
    labelFind->setBuddy(editFind);
    labelCount = new QLabel;
    labelCount->setObjectName("labelCount");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->addWidget(labelFind);
    layout->addWidget(editFind, 1);
    layout->addWidget(labelCount);
    editFind->installEventFilter(this);
    // The bar starts hidden, and openBar shows it.
    hide();

    connect(editFind, &QLineEdit::textChanged, this, [this] { textEdited(); });
    // Rows filtered or filled anew: the names are sought again when next asked for.
    connect(&grid.gridModel(), &QAbstractItemModel::modelReset, this, [this] {
        stale_ = true;
        // A hidden bar does no search here; it searches again the next time it is used.
        if (isVisible())
            showCount();
    });
    // WidgetShortcut makes the platform's standard find sequence act only while the grid has the
    // focus.
    auto* find = new QShortcut(QKeySequence::Find, &grid, nullptr, nullptr, Qt::WidgetShortcut);
    connect(find, &QShortcut::activated, this, [this] { openBar(); });
    // F3 is bound on both the grid and the field, because the field holds the focus while typing.
    // With the bar hidden, findNext opens it instead.
    for (QWidget* target : std::initializer_list<QWidget*>{&grid, editFind}) {
        auto* next =
            new QShortcut(QKeySequence(Qt::Key_F3), target, nullptr, nullptr, Qt::WidgetShortcut);
        connect(next, &QShortcut::activated, this, [this] { findNext(true); });
        auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), target, nullptr,
                                       nullptr, Qt::WidgetShortcut);
        connect(previous, &QShortcut::activated, this, [this] { findNext(false); });
    }
}

void FindBar::openBar() {
    show();
    editFind->setFocus(Qt::ShortcutFocusReason);
    editFind->selectAll();
    // A grid with no current row reports -1, which is raised to 0.
    startRow_ = std::max(grid_.currentIndex().row(), 0);
    showCount();
}

void FindBar::closeBar() {
    hide();
    grid_.setFocus(Qt::OtherFocusReason);
}

const std::vector<workflow::NameMatch>& FindBar::matches() {
    if (stale_) {
        // The text is passed to the search as UTF-8 bytes.
        matches_ = workflow::findNames(grid_.view(), editFind->text().toUtf8().toStdString());
        stale_ = false;
        current_ = 0;
    }
    return matches_;
}

void FindBar::textEdited() {
    stale_ = true;
    const auto& found = matches();
    size_t first = 0;
    // Skips hits before the starting row. For example, with hits on view rows 3, 8 and 12 and
    // startRow_ 5, typing lands on row 8. If every hit lies before the start, it goes to the first
    // hit.
    while (first < found.size() && found[first].viewRow < static_cast<size_t>(startRow_))
        ++first;
    if (first < found.size())
        goTo(first);
    else if (!found.empty())
        goTo(0);
    showCount();
}

void FindBar::findNext(bool forward) {
    if (!isVisible()) {
        openBar();
        return;
    }
    // The flag is read before matches() clears it. A freshly computed list then starts at its
    // first hit, because stepping from the reset current_ of 0 would skip that hit.
    const bool fresh = stale_;
    const auto& found = matches();
    if (found.empty()) {
        showCount();
        return;
    }
    if (fresh) {
        goTo(0);
    } else {
        // The steps wrap around. With 4 hits, forward from 3 gives 0, and backward from 0 gives
        // (0+4-1)%4 = 3.
        goTo(forward ? (current_ + 1) % found.size()
                     : (current_ + found.size() - 1) % found.size());
    }
    showCount();
}

void FindBar::goTo(size_t match) {
    current_ = match;
    // matches_ is read directly, because every caller has called matches() first.
    const workflow::NameMatch& found = matches_[match];
    qtgrid::GridTableModel& model = grid_.gridModel();
    // The hit's view row is mapped through its record to the model's row index.
    const int row = model.modelRow(grid_.view().DataController.RowRecord(found.viewRow));
    int column = 0;
    // The column is found by comparing the addresses of the column objects. If none matches, the
    // column stays 0.
    for (int section = 0; section < model.columnCount(); ++section) {
        if (&model.column(section) == found.column)
            column = section;
    }
    const QModelIndex cell = model.index(row, column);
    // ClearAndSelect with Rows selects the whole row and makes the cell current.
    grid_.selectionModel()->setCurrentIndex(
        cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid_.scrollTo(cell);
}

void FindBar::showCount() {
    // With an empty field the count is cleared and no search runs.
    if (editFind->text().isEmpty()) {
        labelCount->clear();
        return;
    }
    const auto& found = matches();
    labelCount->setText(found.empty()
                            ? QStringLiteral("0/0")
                            : QStringLiteral("%1/%2").arg(current_ + 1).arg(found.size()));
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editFind || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        closeBar();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter goes forward and Shift+Enter goes back. Returning true keeps the key from reaching
        // the line edit.
        findNext(!(key->modifiers() & Qt::ShiftModifier));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* withFindBar(qtgrid::GridControl& grid) {
    auto* both = new QWidget;
    auto* layout = new QVBoxLayout(both);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(&grid, 1);
    layout->addWidget(new FindBar(grid, both));
    return both;
}

}  // namespace app
