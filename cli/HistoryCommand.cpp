#include "cli/HistoryCommand.h"

#include <iostream>

#include "cli/ConsoleClipboard.h"
#include "cli/ConsoleHost.h"
#include "cli/HistoryOptions.h"
#include "cli/ToolReport.h"
#include "cli/WorkbookName.h"
#include "history/HistoryGrids.h"
#include "history/Messages.h"
#include "history/SnapshotSet.h"
#include "platform/Clipboard.h"
#include "platform/CodePage.h"
#include "platform/InOutError.h"
#include "platform/PathText.h"
#include "workflow/Messages.h"
#include "workflow/WorkbookSave.h"

namespace cli {
namespace {

// Reads every page that can be read; problems are reported and leave their status.
int readPages(const std::vector<std::string>& pages, history::SnapshotSet& set) {
    int status = kSuccess;
    for (const std::string& page : pages) {
        if (page.empty() || !platform::fileExists(page)) {
            printFileProblem(
                page.empty() ? workflow::messages::kNoFileChosen : workflow::messages::kFileMissing,
                "PAGE", page);
            status = kFileProblem;
            continue;
        }
        if (set.containsFile(page)) {
            set.noteSameFileTwice(page);
            continue;
        }
        try {
            if (set.add(history::readSnapshot(page)) == history::AddOutcome::NoShareholderTable &&
                status == kSuccess) {
                status = kNoShareholderTable;
            }
        } catch (const platform::EInOutError& error) {
            printError(error.what());
            status = kFileProblem;
        }
    }
    for (const std::string& notice : set.notices())
        printError(notice);
    return status;
}

// Saves `grid` under the name given with --xls, as "Excel" does, and prints the name used.
int saveWorkbook(const std::string& fileName, grid::TcxGrid& grid, StandardOutput& output) {
    if (!acceptWorkbookName(fileName))
        return kFileProblem;
    ConsoleHost host;
    host.workbookName = fileName;
    const auto target = workflow::confirmWorkbookTarget(host, {});
    if (!target) {  // the name was refused
        printError(host.messages.back().second);
        return kFileProblem;
    }
    workflow::writeWorkbook(host, *target, grid);
    output.write(platform::utf8Of(target->written) + '\n');
    return kSuccess;
}

}  // namespace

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
    history::SnapshotSet set;
    int status = readPages(options.pages, set);

    std::span<const history::Snapshot> snapshots = set.snapshots();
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
        return status == kSuccess ? saved : status;
    }
    // Printed as the two-page command prints its grid: in pieces, as "Clipboard" makes them.
    ConsoleClipboard clipboard(output);
    platform::setClipboardBackend(&clipboard);
    struct Restore {
        ~Restore() { platform::setClipboardBackend(nullptr); }
    } restore;
    view.CopyViewToClipboard(true);
    return status;
}

}  // namespace cli
