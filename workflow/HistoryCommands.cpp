/*
 * Runs the save and copy commands on the history grids and the structure grid. Each command can
 * restrict the view to its first rows, runs its action, and lifts the restriction from a local
 * object's destructor, so a thrown error lifts it as well. A save command first has the host
 * confirm the workbook's place. On a cancel or a refused name it returns before the grid is
 * touched, and otherwise writeWorkbook writes the grid inside the restriction.
 */
#include "workflow/HistoryCommands.h"

#include <functional>

#include "history/Messages.h"
#include "platform/CodePage.h"
#include "platform/PathText.h"
#include "workflow/Messages.h"
#include "workflow/WorkbookSave.h"

namespace workflow {

namespace {

// Runs `action` on the chosen grid and its view; with `firstTwelve`, the view shows only
// its first twelve rows while `action` runs.
void withHistoryGrid(history::HistoryGrids& grids, HistoryGridChoice choice, bool firstTwelve,
                     const std::function<void(grid::TcxGrid&, grid::TcxGridDBTableView&)>& action) {
    // Any choice other than Dogadjaji takes the Istorija grid and view.
    const bool events = choice == HistoryGridChoice::Dogadjaji;
    auto& grid = events ? grids.gridDogadjaji : grids.gridIstorija;
    auto& view = events ? *grids.viewDogadjaji : *grids.viewIstorija;
    if (firstTwelve)
        grids.restrictToFirstTwelve(view);
    // Lifted however `action` ends, a thrown error included.
    struct Lift {
        history::HistoryGrids& grids;
        grid::TcxGridDBTableView& view;
        bool on;
        // Runs when the function leaves, on a return or an unwinding alike. The object exists only
        // once the restriction was set, so nothing is lifted if setting it threw.
        ~Lift() {
            if (on)
                grids.liftRestriction(view);
        }
    } lift{grids, view, firstTwelve};
    action(grid, view);
}

// Runs `action` on the structure's view; with `firstTwelve`, the view shows only its first
// twelve pages while `action` runs.
void withStructureGrid(history::StructureGrid& grid, bool firstTwelve,
                       const std::function<void()>& action) {
    auto& filter = grid.viewStruktura->DataController.Filter;
    if (firstTwelve) {
        // Clearing the root first leaves the RecNumber limit as the only condition; BeginUpdate
        // and EndUpdate apply the whole change at once.
        filter.BeginUpdate();
        filter.Root.Clear();
        filter.Root.AddItem(grid.viewStruktura->ColumnByFieldName("RecNumber"),
                            grid::TcxFilterOperatorKind::foLessEqual,
                            std::int64_t{history::kFirstRowsLimit}, "");
        filter.EndUpdate();
        filter.SetActive(true);
    }
    struct Lift {
        grid::TcxDataFilterCriteria& filter;
        bool on;
        ~Lift() {
            // Only deactivates: the criteria stay built but unused, and the next restricted run
            // clears them before adding its own.
            if (on)
                filter.SetActive(false);
        }
    } lift{filter, firstTwelve};
    action();
}

// Asks for the workbook's place, proposing `name` in the host's save folder, and writes
// `grid` there under `restrict`.
std::optional<std::filesystem::path> saveGridWorkbook(
    WorkflowHost& host, const char* name, grid::TcxGrid& grid,
    const std::function<void(const std::function<void()>&)>& restrict) {
    // The name, held in Windows-1250, becomes UTF-8 and then a path under the host's save folder
    // before the host is asked.
    const auto target = confirmWorkbookTarget(
        host, host.proposedSaveFolder() / platform::pathOfUtf8(platform::cp1250ToUtf8(name)));
    if (!target)
        return std::nullopt;
    // The restriction wraps only the writing, so the confirmation dialog runs on the unfiltered
    // view.
    restrict([&] { writeWorkbook(host, *target, grid); });
    return target->written;
}

}  // namespace

std::optional<std::filesystem::path> saveStructureWorkbook(WorkflowHost& host,
                                                           history::StructureGrid& grid,
                                                           bool firstTwelve) {
    // The structure has a single grid, so the generic helper is given the grid and a wrapper that
    // applies withStructureGrid.
    return saveGridWorkbook(
        host, history::messages::kDefaultStructureWorkbook, grid.gridStruktura,
        [&](const std::function<void()>& action) { withStructureGrid(grid, firstTwelve, action); });
}

void copyStructureGrid(WorkflowHost& host, history::StructureGrid& grid, bool firstTwelve) {
    // The message comes after the copy, so a copy that throws shows no message.
    withStructureGrid(grid, firstTwelve, [&] { grid.viewStruktura->CopyViewToClipboard(true); });
    host.showMessage(MessageKind::Information, messages::kCopiedToClipboard);
}

std::optional<std::filesystem::path> saveHistoryWorkbook(WorkflowHost& host,
                                                         history::HistoryGrids& grids,
                                                         HistoryGridChoice choice,
                                                         bool firstTwelve) {
    const char* name = choice == HistoryGridChoice::Dogadjaji
                           ? history::messages::kDefaultEventsWorkbook
                           : history::messages::kDefaultHistoryWorkbook;
    // The same steps as saveGridWorkbook, inline, because withHistoryGrid hands its action the
    // chosen grid rather than a fixed one.
    const auto target = confirmWorkbookTarget(
        host, host.proposedSaveFolder() / platform::pathOfUtf8(platform::cp1250ToUtf8(name)));
    if (!target)
        return std::nullopt;
    withHistoryGrid(grids, choice, firstTwelve,
                    [&](grid::TcxGrid& grid, grid::TcxGridDBTableView&) {
                        writeWorkbook(host, *target, grid);
                    });
    return target->written;
}

void copyHistoryGrid(WorkflowHost& host, history::HistoryGrids& grids, HistoryGridChoice choice,
                     bool firstTwelve) {
    // Copies from the view, not the grid, so the copy holds only the rows the restriction leaves.
    withHistoryGrid(grids, choice, firstTwelve, [](grid::TcxGrid&, grid::TcxGridDBTableView& view) {
        view.CopyViewToClipboard(true);
    });
    host.showMessage(MessageKind::Information, messages::kCopiedToClipboard);
}

}  // namespace workflow
