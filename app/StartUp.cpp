#include "app/StartUp.h"

#include <QApplication>

#include "app/Icons.h"
#include "app/QtSerbianCatalogue.h"
#include "app/SerbianLocale.h"
#include "platform/qt/Fonts.h"
#include "workflow/ExportStartUp.h"

namespace app {

void startUp() {
    workflow::startExport();

    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Stanjomer"));
    QApplication::setWindowIcon(programIcon());
    platform::qt::substituteMissingFonts();
    installQtSerbianCatalogue();
    installWidgetLocale();
}

}  // namespace app
