#pragma once
// The command line of "stanjomer-cli history".

#include <optional>
#include <string>
#include <vector>

#include "cli/ScriptFormat.h"

namespace cli {

struct HistoryOptions {
    bool events = false;             // the events grid "Događaji" instead of "Istorija"
    std::vector<double> thresholds;  // empty: the usual ones
    bool changedOnly = false;        // "Samo sa promenama"
    bool firstTwelve = false;        // "Kopiraj prvih 12"
    std::optional<std::string> xlsFile;
    std::optional<std::string> watchFile;  // exit status 4 when a watched holder moved
    std::optional<ScriptFormat> format;    // output for scripts instead of the clipboard text
    std::vector<std::string> pages;
};

struct HistoryParseResult {
    std::optional<HistoryOptions> options;
    std::string error;  // empty with no options: --help was asked for
};

// `arguments` follow the word "history".
HistoryParseResult parseHistoryCommandLine(const std::vector<std::string>& arguments);

extern const char* const kHistoryUsage;

}  // namespace cli
