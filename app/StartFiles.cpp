/*
 * Puts the names given at start into the main window: at most two into the old and new fields,
 * more than two into the history page.
 */
#include "app/StartFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <QUrl>

#include "app/ButtonEdit.h"
#include "app/HistoryPage.h"
#include "app/Main.h"

namespace app {
namespace {

QString fieldText(const QString& argument) {
    // A "file:" address becomes its local path; a relative name is made absolute against the
    // current directory, with native separators.
    const QString local =
        argument.startsWith(QStringLiteral("file:")) ? QUrl(argument).toLocalFile() : argument;
    return QDir::toNativeSeparators(QFileInfo(local).absoluteFilePath());
}

bool isExistingFile(const QString& name) {
    const QFileInfo info(name);
    // A directory of that name does not count.
    return info.exists() && !info.isDir();
}

}  // namespace

void openStartFiles(TformMain& form, const QStringList& files) {
    if (files.size() > 2) {
        QStringList names;
        for (const QString& file : files)
            names << fieldText(file);
        form.pages->setCurrentWidget(form.tabIstorija);
        form.tabIstorija->addFiles(names);
        return;
    }
    ButtonEdit* fields[] = {form.editFile1, form.editFile2};
    // No names fill nothing; one fills only editFile1.
    const qsizetype given = std::min<qsizetype>(files.size(), std::size(fields));
    for (qsizetype i = 0; i < given; ++i)
        fields[i]->setText(fieldText(files[i]));
    // The comparison runs only for exactly two names, checked by what the fields now hold.
    if (given == 2 && isExistingFile(form.editFile1->text()) &&
        isExistingFile(form.editFile2->text())) {
        form.btnOkClick();
    }
}

}  // namespace app
