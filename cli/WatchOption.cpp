/*
 * Loads the --watch list, reporting an unreadable file with status 1 and a parse error, followed
 * by the usage text, with status 2. It also turns a run's exit status into 4 when a watched holder
 * moved.
 */
#include "cli/WatchOption.h"

#include <iostream>

#include "cli/ToolReport.h"
#include "workflow/UserTextFile.h"

namespace cli {

LoadedWatchList loadWatchList(const std::string& fileName, const char* usage) {
    const std::optional<std::string> text = workflow::readUserTextFile(fileName);
    if (!text) {
        std::cerr << "stanjomer-cli: cannot read the watch list '" << fileName << "'\n";
        return {{}, kFileProblem};
    }
    history::WatchListParse parsed = history::parseWatchList(*text);
    if (!parsed.error.empty()) {
        std::cerr << "stanjomer-cli: watch list '" << fileName << "', " << parsed.error << '\n'
                  << usage;
        return {{}, kUsageError};
    }
    return {std::move(parsed.list), kSuccess};
}

int statusAfterWatch(int status, bool moved, bool comparedPagesLackTable) {
    if (!moved)
        return status;
    // 0 always becomes 4, but 3 becomes 4 only when it came from a page outside the two compared
    // (comparedPagesLackTable false); 1 and 2 fall through unchanged.
    if (status == kSuccess || (status == kNoShareholderTable && !comparedPagesLackTable))
        return kWatchedHolderMoved;
    return status;
}

}  // namespace cli
