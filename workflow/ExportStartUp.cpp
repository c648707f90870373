#include "workflow/ExportStartUp.h"

#include "export/cxExport.h"
#include "export/cxXLSExport.h"
#include "gridexport/cxExportGrid4Link.h"
#include "workflow/ExportMessageTexts.h"

namespace workflow {

void startExport() {
    // The workbook writer registers itself, then the grid export builds its default style;
    // the export's messages then come in Serbian (the grid export's start resets them).
    cx::InitXLSExportModule();
    cx::InitGridExportModule();
    cx::InitExportSupport(exportMessageText, {}, true);
}

}  // namespace workflow
