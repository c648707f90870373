/*
 * Holds the steps that the commands working on many pages share. readPages gives the page names to
 * a HistoryPageList with name checks on, prints each problem and notice, and folds them into one
 * exit status. saveWorkbook runs the GUI's workbook save through a console host and prints the
 * name it wrote. printAsClipboardText sends a view's clipboard copy to standard output by swapping
 * the global clipboard backend for the length of the call.
 */
#include "cli/CommandPages.h"

#include <exception>
#include <filesystem>

#include "cli/ConsoleClipboard.h"
#include "cli/ConsoleHost.h"
#include "cli/ToolReport.h"
#include "cli/WorkbookName.h"
#include "platform/Clipboard.h"
#include "platform/PathText.h"
#include "workflow/WorkbookSave.h"

namespace cli {

int readPages(const std::vector<std::string>& pages, workflow::HistoryPageList& list) {
    const workflow::AddedPages added =
        list.addFiles(std::vector<std::filesystem::path>(pages.begin(), pages.end()),
                      workflow::FileNames::Checked);
    int status = kSuccess;
    for (const workflow::PageProblem& problem : added.problems) {
        // A page whose name passed the check had a problem with its content and is printed as a
        // plain error. Any other problem is reported against the PAGE argument at problem.index.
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
    // Notices are printed after the problems and do not change the status.
    for (const std::string& notice : added.notices)
        printError(notice);
    const bool tableProblem = added.pageWithoutTable || added.pageNotReadWhole;
    // A table problem only replaces success. With one unreadable page and one page without a
    // table, the result is kFileProblem.
    return status == kSuccess && tableProblem ? kNoShareholderTable : status;
}

int saveWorkbook(const std::string& fileName, grid::TcxGrid& grid, StandardOutput& output) {
    if (!acceptWorkbookName(fileName))
        return kFileProblem;
    ConsoleHost host;
    host.workbookName = fileName;
    const auto target = workflow::confirmWorkbookTarget(host, {});
    if (!target) {  // the name was refused
        // The host's last message is the reason the name was refused.
        printError(host.messages.back().second);
        return kFileProblem;
    }
    workflow::writeWorkbook(host, *target, grid);
    // The name printed is target->written, the name actually saved, which can differ from
    // fileName.
    output.write(platform::utf8Of(target->written) + '\n');
    return kSuccess;
}

void printAsClipboardText(grid::TcxGridDBTableView& view, StandardOutput& output) {
    ConsoleClipboard clipboard(output);
    platform::setClipboardBackend(&clipboard);
    // The backend is reset in a destructor so that this also happens when CopyViewToClipboard
    // throws. That way the global backend never outlives the local clipboard.
    struct Restore {
        ~Restore() { platform::setClipboardBackend(nullptr); }
    } restore;
    view.CopyViewToClipboard(true);
}

}  // namespace cli
