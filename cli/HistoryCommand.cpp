/*
 * Runs the history command. It parses the arguments, reads the pages into a HistoryPageList and
 * builds the history from the list's snapshots. HistoryGrids then holds the result, and the chosen
 * grid is either saved as a workbook or printed by its clipboard copy, which is routed to standard
 * output. The exit status starts as the worst page-reading problem; a saving failure counts only
 * when every page was read.
 */
#include "cli/HistoryCommand.h"

#include <exception>
#include <filesystem>
#include <iostream>

#include "cli/ConsoleClipboard.h"
#include "cli/ConsoleHost.h"
#include "cli/HistoryOptions.h"
#include "cli/ToolReport.h"
#include "cli/WorkbookName.h"
#include "history/HistoryGrids.h"
#include "history/Messages.h"
#include "platform/Clipboard.h"
#include "platform/PathText.h"
#include "workflow/HistoryPageList.h"
#include "workflow/WorkbookSave.h"

namespace cli {
namespace {

// Reads every page that can be read; problems are reported and leave their status.
int readPages(const std::vector<std::string>& pages, workflow::HistoryPageList& list) {
    const workflow::AddedPages added =
        list.addFiles(std::vector<std::filesystem::path>(pages.begin(), pages.end()),
                      workflow::FileNames::Checked);
    int status = kSuccess;
    for (const workflow::PageProblem& problem : added.problems) {
        // Each problem makes the status kFileProblem. A problem whose name passed its check is
        // printed by its text alone; any other is printed with the name of the page at the
        // problem's index.
        if (problem.check == workflow::NameCheck::Passed) {
            printError(problem.text);
        } else {
            printFileProblem(problem.text, "PAGE", pages[problem.index]);
        }
        status = kFileProblem;
    }
    // An error of another kind ends the command, as it ends a comparison.
    if (added.failure)
        std::rethrow_exception(added.failure);
    for (const std::string& notice : added.notices)
        printError(notice);
    // A page without a table, or one not read whole, gives kNoShareholderTable only when no page
    // had a file problem, so kFileProblem takes precedence.
    const bool tableProblem = added.pageWithoutTable || added.pageNotReadWhole;
    return status == kSuccess && tableProblem ? kNoShareholderTable : status;
}

// Saves `grid` under the name given with --xls, as "Excel" does, and prints the name used.
int saveWorkbook(const std::string& fileName, grid::TcxGrid& grid, StandardOutput& output) {
    if (!acceptWorkbookName(fileName))
        return kFileProblem;
    // The host gives confirmWorkbookTarget the name from --xls as the confirmed choice and asks
    // for nothing to be opened afterwards.
    ConsoleHost host;
    host.workbookName = fileName;
    const auto target = workflow::confirmWorkbookTarget(host, {});
    if (!target) {  // the name was refused
        // The refusal reason is the last message the host collected.
        printError(host.messages.back().second);
        return kFileProblem;
    }
    workflow::writeWorkbook(host, *target, grid);
    // The written path goes to standard output in UTF-8 with a newline, after the workbook is
    // written.
    output.write(platform::utf8Of(target->written) + '\n');
    return kSuccess;
}

}  // namespace

int runHistoryCommand(const std::vector<std::string>& arguments, StandardOutput& output) {
    const HistoryParseResult parsed = parseHistoryCommandLine(arguments);
    // No options and no error means --help was asked for, so the usage goes to standard output and
    // the command succeeds.
    if (!parsed.options && parsed.error.empty()) {
        output.write(kHistoryUsage);
        return kSuccess;
    }
    if (!parsed.options) {
        std::cerr << "stanjomer-cli: " << parsed.error << '\n' << kHistoryUsage;
        return kUsageError;
    }
    const HistoryOptions& options = *parsed.options;
    workflow::HistoryPageList list;
    int status = readPages(options.pages, list);

    std::span<const history::Snapshot> snapshots = list.snapshots();
    // With fewer than two snapshots the message is printed and the history is built from no
    // snapshots, so an empty grid is still printed or saved.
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
        // A reading problem outranks the saving result; the saving result is returned only when
        // every page was read.
        return status == kSuccess ? saved : status;
    }
    // Printed as the two-page command prints its grid: in pieces, as "Clipboard" makes them.
    ConsoleClipboard clipboard(output);
    platform::setClipboardBackend(&clipboard);
    // Declared after the clipboard, so it is destroyed first: the backend is cleared before the
    // clipboard it points to goes away, on return or on an exception.
    struct Restore {
        ~Restore() { platform::setClipboardBackend(nullptr); }
    } restore;
    view.CopyViewToClipboard(true);
    return status;
}

}  // namespace cli
