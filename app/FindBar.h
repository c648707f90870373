#pragma once
// The find bar under a grid: Ctrl+F in the grid opens it, the grid goes to the first name
// holding the typed text as it is typed; F3 or Enter goes to the next name found, with
// Shift to the previous; Escape closes it and gives the focus back to the grid. The grid's
// filters and the first-12 choice stay as they are.

#include <QWidget>
#include <cstddef>
#include <vector>

#include "workflow/NameSearch.h"

class QLabel;
class QLineEdit;

namespace qtgrid {
class GridControl;
}

namespace app {

class FindBar : public QWidget {
    Q_OBJECT

  public:
    explicit FindBar(qtgrid::GridControl& grid, QWidget* parent = nullptr);

    QLabel* labelFind;  // "Traži:"
    QLineEdit* editFind;
    QLabel* labelCount;  // the name found, of how many: "2/17"

    void openBar();
    void closeBar();
    // Goes to the next name found (or the previous), round the end of the grid.
    void findNext(bool forward);
    // The names holding the text in the field, in the grid's order.
    const std::vector<workflow::NameMatch>& matches();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void textEdited();
    void goTo(size_t match);
    void showCount();

    qtgrid::GridControl& grid_;
    std::vector<workflow::NameMatch> matches_;
    bool stale_ = true;
    size_t current_ = 0;
    int startRow_ = 0;  // the grid's row when the text began
};

// The grid with its find bar under it, as one widget for a page's layout.
QWidget* withFindBar(qtgrid::GridControl& grid);

}  // namespace app
