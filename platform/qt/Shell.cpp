#include "platform/qt/Shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace platform::qt {
namespace {

ShellOpener& installedOpener() {
    static ShellOpener opener;
    return opener;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// How long the window waits for xdg-open's verdict; a program it started in the foreground
// keeps it running, which counts as opened.
constexpr int kOpenerWaitMs = 3000;

// Qt reports success as soon as xdg-open starts; its exit status says whether a program
// was found for the file.
bool openLocalFile(const QUrl& url) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(opener, {url.toLocalFile()});
    if (!process->waitForStarted()) {
        process->deleteLater();
        return false;
    }
    if (!process->waitForFinished(kOpenerWaitMs)) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    process->deleteLater();
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}
#else
bool openLocalFile(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}
#endif

}  // namespace

bool shellOpen(const QUrl& url) {
    if (installedOpener())
        return installedOpener()(url);
    if (url.isLocalFile())
        return openLocalFile(url);
    return QDesktopServices::openUrl(url);
}

void setShellOpener(ShellOpener opener) {
    installedOpener() = std::move(opener);
}

}  // namespace platform::qt
