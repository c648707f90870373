#pragma once
// "Excel" and "Clipboard" on the history's grids and the structure's, for every front end: the
// chosen grid, restricted to its first twelve rows while the command runs when the user chose that.

#include <filesystem>
#include <optional>

#include "history/HistoryGrids.h"
#include "history/StructureGrid.h"
#include "workflow/WorkflowHost.h"

namespace workflow {

enum class HistoryGridChoice { Istorija, Dogadjaji };

// Saves the chosen grid as the result pages do, proposing "Istorija.xls" or
// "Događaji.xls" in the host's save folder. The path written, or nothing when the user
// cancelled or the name was refused (the host was told).
std::optional<std::filesystem::path> saveHistoryWorkbook(WorkflowHost& host,
                                                         history::HistoryGrids& grids,
                                                         HistoryGridChoice choice,
                                                         bool firstTwelve);

// Copies the chosen grid's rows to the clipboard and tells the user so.
void copyHistoryGrid(WorkflowHost& host, history::HistoryGrids& grids, HistoryGridChoice choice,
                     bool firstTwelve);

// The same two on the ownership structure's grid ("Struktura"), proposing "Struktura.xls".
std::optional<std::filesystem::path> saveStructureWorkbook(WorkflowHost& host,
                                                           history::StructureGrid& grid,
                                                           bool firstTwelve);
void copyStructureGrid(WorkflowHost& host, history::StructureGrid& grid, bool firstTwelve);

}  // namespace workflow
