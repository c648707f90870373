#pragma once
// The command line of stanjomer-cli.

#include <optional>
#include <string>
#include <vector>

#include "cli/ScriptFormat.h"
#include "workflow/MainWorkflow.h"

namespace cli {

struct CliOptions {
    workflow::Page page = workflow::Page::Promena;
    bool changedOnly = false;              // "Samo sa promenama"
    bool firstTwelve = false;              // "Kopiraj prvih 12"; otherwise "Kopiraj sve"
    std::optional<std::string> xlsFile;    // save as a workbook instead of printing the text
    std::optional<std::string> watchFile;  // exit status 4 when a watched holder moved
    std::optional<ScriptFormat> format;    // output for scripts instead of the clipboard text
    std::string oldFile;
    std::string newFile;
};

// What the command line asks for besides a comparison.
enum class Request { Compare, Help, Version };

struct ParseResult {
    std::optional<CliOptions> options;
    std::string error;  // set when options is empty and request is Compare
    Request request = Request::Compare;
};

ParseResult parseCommandLine(const std::vector<std::string>& arguments);

// The synopsis and the options of a comparison of two pages.
extern const char* const kUsage;

// "--help": the synopsis, every option (the history's too) and every exit status.
std::string helpText();

// The text after a usage error: the synopsis and where to read more.
extern const char* const kUsageHint;

// "--version": the program's name and the project's version.
std::string versionText();

}  // namespace cli
