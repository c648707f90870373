#pragma once
// What the commands on many pages share: reading the pages with the history's rules,
// and writing a grid as a workbook or as the clipboard text.

#include <string>
#include <vector>

#include "cli/StandardOutput.h"
#include "grid/GridView.h"
#include "workflow/HistoryPageList.h"

namespace cli {

// Reads every page that can be read; problems are reported and leave their status
// (1 for a file, else 3 for a page without a shareholder table).
int readPages(const std::vector<std::string>& pages, workflow::HistoryPageList& list);

// Saves `grid` under the name given with --xls, as "Excel" does, and prints the name used.
int saveWorkbook(const std::string& fileName, grid::TcxGrid& grid, StandardOutput& output);

// Prints the view's rows as the two-page command prints its grid: in pieces, as
// "Clipboard" makes them.
void printAsClipboardText(grid::TcxGridDBTableView& view, StandardOutput& output);

}  // namespace cli
