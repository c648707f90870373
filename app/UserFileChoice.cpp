/*
 * Lets the user pick one file or go without one, its name shown beside or under the buttons. take_
 * decides whether a chosen file is kept, drop_ hears when a kept file is cleared, and showFile
 * brings the label and btnWithout into line with file_ after each change.
 */
#include "app/UserFileChoice.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace app {

UserFileChoice::UserFileChoice(const Texts& texts, Qt::Orientation orientation, Take take,
                               std::function<void()> drop, QWidget* parent)
    : QWidget(parent),
      dialogTitle_(texts.dialogTitle),
      take_(std::move(take)),
      drop_(std::move(drop)) {
    btnChoose = new QPushButton(texts.choose);
    btnWithout = new QPushButton(texts.without);
    labelFile = new QLabel;
    // A long name must not widen the column it stands in.
    labelFile->setMinimumWidth(1);
    // With an ignored width, the label's text never asks the layout for room.
    labelFile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(btnChoose, 0, 0);
    layout->addWidget(btnWithout, 0, 1);
    if (orientation == Qt::Vertical)
        layout->addWidget(labelFile, 1, 0, 1, 2);
    else
        layout->addWidget(labelFile, 0, 2);
    layout->setColumnStretch(orientation == Qt::Vertical ? 1 : 2, 1);
    connect(btnChoose, &QPushButton::clicked, this, [this] { btnChooseClick(); });
    connect(btnWithout, &QPushButton::clicked, this, [this] { btnWithoutClick(); });
    showFile();
}

void UserFileChoice::btnChooseClick() {
    const QString file = QFileDialog::getOpenFileName(
        this, dialogTitle_, QString(), QStringLiteral("Tekst (*.txt);;Sve datoteke (*)"));
    // A cancelled dialog returns an empty name and changes nothing.
    if (!file.isEmpty())
        choose(std::filesystem::path(file.toStdU16String()));
}

bool UserFileChoice::choose(const std::filesystem::path& file) {
    // When take_ refuses, the previous file and its label stay, and false tells the caller.
    if (!take_(file))
        return false;
    file_ = file;
    showFile();
    return true;
}

void UserFileChoice::btnWithoutClick() {
    // With no file kept, drop_ is not called.
    if (file_.empty())
        return;
    file_.clear();
    showFile();
    drop_();
}

void UserFileChoice::showFile() {
    const QString path = QString::fromStdU16String(file_.u16string());
    labelFile->setText(QFileInfo(path).fileName());
    labelFile->setToolTip(path);
    // An empty file_ hides the label and disables btnWithout.
    labelFile->setVisible(!file_.empty());
    btnWithout->setEnabled(!file_.empty());
}

}  // namespace app
