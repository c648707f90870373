#include "cli/HistoryCommand.h"

#include <cstdio>
#include <iostream>

#include "cli/ConsoleText.h"
#include "cli/HistoryOptions.h"
#include "gridexport/cxExportGrid4Link.h"
#include "history/HistoryGrids.h"
#include "history/Messages.h"
#include "history/SnapshotSet.h"
#include "platform/CodePage.h"
#include "platform/InOutError.h"

namespace cli {
namespace {

enum ExitStatus { kSuccess = 0, kFileProblem = 1, kUsageError = 2, kNoShareholderTable = 3 };

void printError(const std::string& programText) {
    std::cerr << "stanjomer-cli: " << platform::cp1250ToUtf8(programText) << '\n';
}

// Reads every page that can be read; problems are reported and leave their status.
int readPages(const std::vector<std::string>& pages, history::SnapshotSet& set) {
    int status = kSuccess;
    for (const std::string& page : pages) {
        if (page.empty() || !platform::fileExists(page)) {
            std::cerr << "stanjomer-cli: "
                      << platform::cp1250ToUtf8(page.empty() ? "Nije izabrana datoteka."
                                                             : "Datoteka ne postoji.")
                      << " (PAGE: \"" << page << "\")\n";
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

int saveWorkbook(const std::string& fileName, platform::grid::TcxGrid& grid) {
    const std::string programName = platform::utf8ToCp1250(fileName);
    if (fileName.empty() || platform::cp1250ToUtf8(programName) != fileName) {
        throw cx::EcxGridExport(
            cx::GridExportMessage(cx::TcxGridExportMessage::CantCreateExportOutputFile));
    }
    cx::ExportGridToXls(programName, &grid, true, true, true, "xls");
    std::cout << cx::ChangeFileExtension(fileName, "xls") << '\n';
    return kSuccess;
}

}  // namespace

int runHistoryCommand(const std::vector<std::string>& arguments) {
    const HistoryParseResult parsed = parseHistoryCommandLine(arguments);
    if (!parsed.options && parsed.error.empty()) {
        std::cout << kHistoryUsage;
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
        const int saved = saveWorkbook(*options.xlsFile, grid);
        return status == kSuccess ? saved : status;
    }
    const std::string out = clipboardTextForConsole(view.clipboardText(true));
    std::fwrite(out.data(), 1, out.size(), stdout);
    return status;
}

}  // namespace cli
