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
#include "cli/StandardOutput.h"
#include "cli/ToolReport.h"
#include "cli/WorkbookName.h"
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

int run(const cli::CliOptions& options, cli::StandardOutput& output) {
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
    const int status =
        outcome.pageWithoutTable() || outcome.pageNotReadWhole() ? kNoShareholderTable : kSuccess;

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

    const bool history = argc > 1 && std::string(argv[1]) == "history";
    cli::StandardOutput output;
    int status = kFileProblem;
    if (history) {
        try {
            status =
                cli::runHistoryCommand(std::vector<std::string>(argv + 2, argv + argc), output);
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
