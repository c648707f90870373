#include "cli/HistoryCommand.h"

#include <iostream>

#include "cli/CommandPages.h"
#include "cli/HistoryOptions.h"
#include "cli/ScriptColumns.h"
#include "cli/ToolReport.h"
#include "cli/WatchOption.h"
#include "history/HistoryGrids.h"
#include "history/Messages.h"
#include "workflow/HistoryPageList.h"

namespace cli {

int runHistoryCommand(const std::vector<std::string>& arguments, StandardOutput& output) {
    const HistoryParseResult parsed = parseHistoryCommandLine(arguments);
    if (!parsed.options && parsed.error.empty()) {
        output.write(kHistoryUsage);
        return kSuccess;
    }
    if (!parsed.options) {
        std::cerr << "stanjomer-cli: " << parsed.error << '\n' << kHistoryUsage;
        return kUsageError;
    }
    const HistoryOptions& options = *parsed.options;
    LoadedWatchList watch;
    if (options.watchFile) {
        watch = loadWatchList(*options.watchFile, kHistoryUsage);
        if (watch.status != kSuccess)
            return watch.status;
    }
    workflow::HistoryPageList list;
    int status = readPages(options.pages, list);
    // Pages without a table are left out, so the last two kept never gave status 3.
    const bool moved = history::watchMovedAtEnd(watch.list, list.snapshots());

    std::span<const history::Snapshot> snapshots = list.snapshots();
    if (snapshots.size() < 2) {
        printError(history::messages::kTooFewSnapshots);
        snapshots = {};
    }
    const history::History built = buildHistory(
        snapshots, options.thresholds.empty() ? history::defaultThresholds() : options.thresholds);
    history::HistoryGrids grids(built);
    grids.setChangedOnly(options.changedOnly);
    auto& grid = options.events ? grids.gridDogadjaji : grids.gridIstorija;
    auto& view = options.events ? *grids.viewDogadjaji : *grids.viewIstorija;
    if (options.firstTwelve)
        grids.restrictToFirstTwelve(view);

    if (options.xlsFile) {
        const int saved = saveWorkbook(*options.xlsFile, grid, output);
        return statusAfterWatch(status == kSuccess ? saved : status, moved, false);
    }
    if (options.format) {
        const std::vector<ScriptColumn> columns =
            options.events ? dogadjajiScriptColumns() : istorijaScriptColumns(snapshots);
        writeScriptTable(*options.format, columns, scriptRowsOf(view, columns), output);
    } else {
        printAsClipboardText(view, output);
    }
    return statusAfterWatch(status, moved, false);
}

}  // namespace cli
