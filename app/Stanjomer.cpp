// Stanjomer: follows the changes in the ownership of one issuer's shares between two
// saved pages of the securities registry.

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <clocale>

#include "app/Main.h"
#include "app/StartFiles.h"
#include "app/StartUp.h"
#include "platform/Clipboard.h"
#include "platform/RegionalSettings.h"
#include "platform/qt/QtClipboard.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Numbers are grouped with the thousands separator of the user's locale. No other
    // thread runs yet.
    std::setlocale(LC_ALL, "");  // NOLINT(concurrency-mt-unsafe)
    platform::loadRegionalSettingsFromLocale();

    app::startUp();
    QApplication::setApplicationVersion(QStringLiteral(STANJOMER_VERSION));

    QCommandLineParser arguments;
    arguments.setApplicationDescription(
        QStringLiteral("Compares two saved pages of the shareholder register."));
    arguments.addHelpOption();
    arguments.addVersionOption();
    arguments.addPositionalArgument(QStringLiteral("OLD"), QStringLiteral("the old state"),
                                    QStringLiteral("[OLD"));
    arguments.addPositionalArgument(QStringLiteral("NEW"), QStringLiteral("the new state"),
                                    QStringLiteral("[NEW"));
    arguments.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("more than two files: the pages of the history (\"Istorija\")"),
        QStringLiteral("[FILE...]]]"));
    arguments.process(application);  // --help and --version answer and exit here
    platform::qt::QtClipboard systemClipboard;
    platform::setClipboardBackend(&systemClipboard);

    int status = 0;
    {
        app::TformMain formMain;
        formMain.show();
        // The window is on screen before the comparison's messages can appear over it.
        QTimer::singleShot(0, &formMain, [&formMain, files = arguments.positionalArguments()] {
            app::openStartFiles(formMain, files);
        });
        status = QApplication::exec();
    }
    platform::setClipboardBackend(nullptr);
    return status;
}
