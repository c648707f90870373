#include "app/StartUp.h"

#include <QApplication>

#include "app/Icons.h"
#include "app/QtSerbianCatalogue.h"
#include "export/cxXLSExport.h"
#include "gridexport/cxExportGrid4Link.h"
#include "platform/qt/Fonts.h"
#include "workflow/ExportMessageTexts.h"

namespace app {

void startUp() {
    // The workbook writer registers itself, then the grid export builds its default style;
    // the export's messages then come in Serbian (the grid export's start resets them).
    cx::InitXLSExportModule();
    cx::InitGridExportModule();
    cx::InitExportSupport(workflow::exportMessageText, {}, true);

    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Stanjomer"));
    QApplication::setWindowIcon(programIcon());
    platform::qt::substituteMissingFonts();
    installQtSerbianCatalogue();
}

}  // namespace app
