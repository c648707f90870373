#pragma once
// A file the user chooses for one purpose (a watch list, rules for the kinds of holder),
// with its own open dialog: a button to choose, one to go without, and the name of the
// file taken. The program keeps the choice nowhere: it lasts as long as the window.

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>

class QLabel;
class QPushButton;

namespace app {

class UserFileChoice : public QWidget {
    Q_OBJECT

  public:
    // Takes a chosen file; false when it was refused (the taker told the user), and then
    // the choice stays as it was.
    using Take = std::function<bool(const std::filesystem::path& file)>;
    struct Texts {
        QString choose;       // the button that opens the dialog, "Lista praćenja..."
        QString dialogTitle;  // the dialog's
        QString without;      // the button that drops the file, "Bez liste"
    };
    // The file's name stands under the buttons (Qt::Vertical) or beside them.
    UserFileChoice(const Texts& texts, Qt::Orientation orientation, Take take,
                   std::function<void()> drop, QWidget* parent = nullptr);

    // The open dialog, then the file chosen is taken.
    void btnChooseClick();
    // Offers the file to the taker; shows its name when taken.
    bool choose(const std::filesystem::path& file);
    // Goes without a file.
    void btnWithoutClick();
    bool hasFile() const { return !file_.empty(); }

    QPushButton* btnChoose;
    QPushButton* btnWithout;
    QLabel* labelFile;

  private:
    void showFile();

    QString dialogTitle_;
    Take take_;
    std::function<void()> drop_;
    std::filesystem::path file_;
};

}  // namespace app
