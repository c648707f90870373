/*
 * Runs the structure command. After parsing the arguments it loads the optional kind rules and
 * watch list, and a problem with either ends the command before any page is read. It then reads
 * the pages, derives each page's structure with the holder kinds and fills the structure grid. The
 * grid is saved as a workbook, written for scripts or printed as clipboard text, and the watch
 * result is applied to the final status.
 */
#include "cli/StructureCommand.h"

#include <iostream>

#include "cli/CommandPages.h"
#include "cli/ScriptColumns.h"
#include "cli/StructureOptions.h"
#include "cli/ToolReport.h"
#include "cli/WatchOption.h"
#include "history/StructureGrid.h"
#include "workflow/HistoryPageList.h"
#include "workflow/UserTextFile.h"

namespace cli {
namespace {

// Prints the message and the structure usage on standard error.
int usageError(const std::string& text) {
    std::cerr << "stanjomer-cli: " << text << '\n' << kStructureUsage;
    return kUsageError;
}

}  // namespace

int runStructureCommand(const std::vector<std::string>& arguments, StandardOutput& output) {
    const StructureParseResult parsed = parseStructureCommandLine(arguments);
    if (!parsed.options && parsed.error.empty()) {
        output.write(kStructureUsage);
        return kSuccess;
    }
    if (!parsed.options)
        return usageError(parsed.error);
    const StructureOptions& options = *parsed.options;

    std::vector<history::KindRule> userRules;
    if (options.kindsFile) {
        // An unreadable kinds file gives kFileProblem, while a file that reads but does not parse
        // is a usage error naming the file.
        const std::optional<std::string> text = workflow::readUserTextFile(*options.kindsFile);
        if (!text) {
            std::cerr << "stanjomer-cli: cannot read the kinds file '" << *options.kindsFile
                      << "'\n";
            return kFileProblem;
        }
        history::KindRulesParse rules = history::parseKindRules(*text);
        if (!rules.error.empty())
            return usageError("kinds file '" + *options.kindsFile + "', " + rules.error);
        userRules = std::move(rules.rules);
    }

    LoadedWatchList watch;
    if (options.watchFile) {
        watch = loadWatchList(*options.watchFile, kStructureUsage);
        // A watch list that fails to load ends the command with its own status.
        if (watch.status != kSuccess)
            return watch.status;
    }

    workflow::HistoryPageList list;
    const int status = readPages(options.pages, list);
    // Pages without a table are left out, so the last two kept never gave status 3.
    const bool moved = history::watchMovedAtEnd(watch.list, list.snapshots());
    const std::vector<history::PageStructure> pages =
        history::structureOf(list.snapshots(), history::HolderKinds(std::move(userRules)));
    history::StructureGrid grid(pages);
    if (options.xlsFile) {
        const int saved = saveWorkbook(*options.xlsFile, grid.gridStruktura, output);
        // A saving failure counts only when the pages were read without problems; in both cases
        // the watch result is applied.
        return statusAfterWatch(status == kSuccess ? saved : status, moved, false);
    }
    if (options.format) {
        const std::vector<ScriptColumn> columns = strukturaScriptColumns();
        writeScriptTable(*options.format, columns, scriptRowsOf(*grid.viewStruktura, columns),
                         output);
    } else {
        printAsClipboardText(*grid.viewStruktura, output);
    }
    return statusAfterWatch(status, moved, false);
}

}  // namespace cli
