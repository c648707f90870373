#pragma once
// The part of the command line every command of stanjomer-cli reads alike: its files,
// "--" before files that begin with '-', "--help", "--xls FILE", "--watch FILE",
// "--format FORMAT" and, where the command takes them, "--version" and "--kinds FILE".
// A command's own options are read by the command, in their place among the others, so the
// first wrong argument is the one reported.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/ScriptFormat.h"

namespace cli {

// The common options a command takes besides those every command takes.
struct CommonOptionSet {
    bool version = false;
    bool kinds = false;
};

struct CommonOptions {
    std::optional<std::string> xlsFile;    // save as a workbook instead of printing the text
    std::optional<std::string> watchFile;  // exit status 4 when a watched holder moved
    std::optional<ScriptFormat> format;    // output for scripts instead of the clipboard text
    std::optional<std::string> kindsFile;  // the user's rules for the kinds of holder
    std::vector<std::string> files;
};

// "--help" and "--version" answer at once, unless an earlier argument was wrong.
enum class CommonRequest { Run, Help, Version };

struct CommonParseResult {
    std::optional<CommonOptions> options;
    std::string error;  // set when options is empty and request is Run
    CommonRequest request = CommonRequest::Run;
};

// What a command made of an option that is not a common one.
enum class OwnOption { Taken, Unknown, Wrong };

// Reads the command's own option at arguments[i], moving `i` past a separate value (see
// takeOptionValue); sets `error` when it gives Wrong.
using OwnOptionReader = std::function<OwnOption(const std::vector<std::string>& arguments,
                                                size_t& i, std::string& error)>;

CommonParseResult parseCommonOptions(const std::vector<std::string>& arguments,
                                     CommonOptionSet accepted, const OwnOptionReader& readOwn);

}  // namespace cli
