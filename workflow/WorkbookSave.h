#pragma once
// "Excel" after the grid is chosen: the save dialog, the checks of the confirmed name,
// the workbook written and opened. The two result pages and the history share it.

#include <filesystem>
#include <optional>
#include <string>

#include "grid/GridView.h"
#include "workflow/WorkflowHost.h"

namespace workflow {

// Where a confirmed workbook goes.
struct WorkbookTarget {
    std::string programName;  // the name as typed, in the program's code page
    std::string extension;    // handed to the writer: "xls", or "" to keep the typed one
    std::filesystem::path written;
    bool openAfter = true;
};

// Asks the host for the name, proposing `proposed`. Nothing when the user cancelled or
// gave an empty name (then the host was told); throws the export library's error when
// the program's code page cannot spell the name, which would save under another name.
std::optional<WorkbookTarget> confirmWorkbookTarget(WorkflowHost& host,
                                                    std::filesystem::path proposed);

// Writes `grid` to the target and asks the host to open it when the user wanted that.
void writeWorkbook(WorkflowHost& host, const WorkbookTarget& target, grid::TcxGrid& grid);

}  // namespace workflow
