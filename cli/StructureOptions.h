#pragma once
// The command line of "stanjomer-cli structure".

#include <optional>
#include <string>
#include <vector>

#include "cli/ScriptFormat.h"

namespace cli {

struct StructureOptions {
    std::optional<std::string> kindsFile;  // the user's rules for the kinds of holder
    std::optional<std::string> xlsFile;
    std::optional<std::string> watchFile;  // exit status 4 when a watched holder moved
    std::optional<ScriptFormat> format;    // output for scripts instead of the clipboard text
    std::vector<std::string> pages;
};

struct StructureParseResult {
    std::optional<StructureOptions> options;
    std::string error;  // empty with no options: --help was asked for
};

// `arguments` follow the word "structure".
StructureParseResult parseStructureCommandLine(const std::vector<std::string>& arguments);

extern const char* const kStructureUsage;

}  // namespace cli
