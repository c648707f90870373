#pragma once
// A text field with one browse button inside its right end; Ctrl+Enter presses the button.
// A file dropped onto it (from a file manager) puts that file's name in the field.

#include <QLineEdit>
#include <functional>

namespace app {

class ButtonEdit : public QLineEdit {
  public:
    explicit ButtonEdit(QWidget* parent = nullptr);

    QAction* button() const { return button_; }
    std::function<void()> onButtonClick;
    std::function<void()> onDblClick;

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QAction* button_;
};

}  // namespace app
