#pragma once
// The start of every front end (the window, the tool, the browser page, the benchmarks):
// the workbook writer and the grid export, with the export's messages in Serbian.

namespace workflow {

void startExport();

}  // namespace workflow
