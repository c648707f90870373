// stanjomer-cli: runs the main window's workflow headless on two register pages and
// prints the chosen result grid as the clipboard text.

#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/ConsoleClipboard.h"
#include "cli/ConsoleHost.h"
#include "cli/HistoryCommand.h"
#include "cli/ScriptColumns.h"
#include "cli/StandardOutput.h"
#include "cli/StructureCommand.h"
#include "cli/ToolReport.h"
#include "cli/WatchOption.h"
#include "cli/WorkbookName.h"
#include "history/Snapshot.h"
#include "platform/Clipboard.h"
#include "platform/CodePage.h"
#include "platform/InOutError.h"
#include "platform/PathText.h"
#include "platform/RegionalSettings.h"
#include "workflow/ExportStartUp.h"
#include "workflow/Messages.h"

namespace {

using namespace cli;

// The window's workflow and the host it reports to.
struct Session {
    cli::ConsoleHost host;
    workflow::MainWorkflow main{host};
};

// The tool ends right after its output: the session and its tables (millions of names on
// large pages) are left for the system to take back with the process instead of being
// freed one by one, which took a tenth of a large run. A static keeps them reachable.
Session& startSession(const cli::CliOptions& options) {
    static Session* const session = new Session;
    workflow::MainWorkflow& main = session->main;
    main.FormCreate();
    main.editFile1 = options.oldFile;
    main.editFile2 = options.newFile;
    main.activePage = options.page;
    main.samoSaPromenama = options.changedOnly;
    if (options.firstTwelve) {
        main.menuClipboard_TopClick();
    } else {
        main.menuClipboard_SveClick();
    }
    return *session;
}

// Whether a watched holder's counts differ between the two pages, read again as the
// history reads them.
bool watchedHolderMoved(const history::WatchList& watch, const cli::CliOptions& options) {
    if (watch.empty())
        return false;
    return watch.moved(history::readSnapshot(options.oldFile),
                       history::readSnapshot(options.newFile));
}

// The active page's rows for scripts, restricted to the first 12 when chosen.
void printForScripts(workflow::MainWorkflow& main, cli::ScriptFormat format,
                     cli::StandardOutput& output) {
    const bool promena = main.activePage == workflow::Page::Promena;
    const std::vector<cli::ScriptColumn> columns =
        promena ? cli::promeneScriptColumns() : cli::redosledScriptColumns();
    const grid::TcxCustomGridTableView& view =
        promena ? static_cast<const grid::TcxCustomGridTableView&>(*main.grids.viewPromene)
                : *main.grids.viewRedosled;
    const bool firstTwelve = main.kopirajPrvih12();
    if (firstTwelve && promena)
        main.SetFilterPromene();
    if (firstTwelve && !promena)
        main.SetFilterRedosled();
    const std::vector<cli::ScriptRow> rows = cli::scriptRowsOf(view, columns);
    if (firstTwelve && promena)
        main.ClearFilterPromene();
    if (firstTwelve && !promena)
        main.ClearFilterRedosled();
    cli::writeScriptTable(format, columns, rows, output);
}

int run(const cli::CliOptions& options, cli::StandardOutput& output) {
    LoadedWatchList watch;
    if (options.watchFile) {
        watch = loadWatchList(*options.watchFile, cli::kUsageHint);
        if (watch.status != kSuccess)
            return watch.status;
    }
    Session& session = startSession(options);
    cli::ConsoleHost& host = session.host;
    workflow::MainWorkflow& main = session.main;
    workflow::RunOutcome outcome;
    try {
        outcome = main.btnOkClick();
    } catch (const platform::EInOutError& error) {
        printError(error.what());
        return kFileProblem;
    }
    if (!outcome.ran()) {
        // A check of the two names failed: report it with the argument concerned.
        const bool oldOne = outcome.field == workflow::FocusTarget::EditFile1;
        const std::string& argument = oldOne ? options.oldFile : options.newFile;
        const char* text = outcome.failedCheck == workflow::NameCheck::NoFileChosen
                               ? workflow::messages::kNoFileChosen
                               : workflow::messages::kFileMissing;
        printFileProblem(text, oldOne ? "OLD" : "NEW", argument);
        return kFileProblem;
    }
    for (const auto& [kind, text] : host.messages)
        printError(text);
    const int read =
        outcome.pageWithoutTable() || outcome.pageNotReadWhole() ? kNoShareholderTable : kSuccess;
    // OLD or NEW gave 3 when its table is missing or not read whole: then 3 stays.
    const int status = cli::statusAfterWatch(read, watchedHolderMoved(watch.list, options),
                                             read == kNoShareholderTable);

    if (options.xlsFile) {
        if (!cli::acceptWorkbookName(*options.xlsFile))
            return kFileProblem;
        host.workbookName = *options.xlsFile;
        const auto written = main.btnExcelClick();
        if (!written) {  // the name was refused
            printError(host.messages.back().second);
            return kFileProblem;
        }
        output.write(platform::utf8Of(*written) + '\n');
        return status;
    }

    if (options.format) {
        printForScripts(main, *options.format, output);
        return status;
    }
    cli::ConsoleClipboard clipboard(output);
    platform::setClipboardBackend(&clipboard);
    main.btnClipboardClick();
    platform::setClipboardBackend(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");  // NOLINT(concurrency-mt-unsafe): no other thread runs yet
    platform::loadRegionalSettingsFromLocale();
    workflow::startExport();

    const std::string command = argc > 1 ? argv[1] : "";
    cli::StandardOutput output;
    int status = kFileProblem;
    if (command == "history" || command == "structure") {
        const std::vector<std::string> arguments(argv + 2, argv + argc);
        try {
            status = command == "history" ? cli::runHistoryCommand(arguments, output)
                                          : cli::runStructureCommand(arguments, output);
        } catch (const std::exception& error) {
            printError(error.what());
        }
    } else {
        const cli::ParseResult parsed =
            cli::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (parsed.request != cli::Request::Compare) {
            std::cout << (parsed.request == cli::Request::Help ? cli::helpText()
                                                               : cli::versionText());
            return kSuccess;
        }
        if (!parsed.options) {
            std::cerr << "stanjomer-cli: " << parsed.error << '\n' << cli::kUsageHint;
            return kUsageError;
        }
        try {
            status = run(*parsed.options, output);
        } catch (const std::exception& error) {
            printError(error.what());
        }
    }
    if (const int error = output.finish(); error != 0) {
        printError(cli::standardOutputFailure(error));
        return kFileProblem;
    }
    return status;
}
