/*
 * Reads the two-page comparison's command line for stanjomer-cli and holds its help and version
 * texts. parseCommandLine hands every argument to parseCommonOptions along with a reader for this
 * command's own options (--changed-only, --first-12, --page), which writes straight into the local
 * CliOptions. The common result's options and files are copied in afterwards. Help and version
 * requests return before the file count is checked, and exactly two files must remain: the first
 * becomes OLD and the second NEW.
 */
#include "cli/CliOptions.h"

#include "cli/CommonOptions.h"
#include "cli/HistoryOptions.h"
#include "cli/OptionValue.h"
#include "cli/StructureOptions.h"

namespace cli {

// The "--help" text begins with this; kUsageHint repeats only its first synopsis line.
const char* const kUsage =
    "usage: stanjomer-cli [--page changes|ranking] [--changed-only] [--first-12] [--xls FILE] OLD "
    "NEW\n"
    "                     [--watch FILE] [--format tsv|csv|json]\n"
    "       stanjomer-cli history [options] PAGE...\n"
    "       stanjomer-cli structure [options] PAGE...\n"
    "       stanjomer-cli --help | --version\n"
    "  Compares two saved register pages (OLD and NEW state) and prints the chosen result\n"
    "  as the tab-separated text that \"Clipboard\" copies, or saves it as a workbook.\n"
    "  --page changes   \"Promena broja akcija\" (default)\n"
    "  --page ranking   \"Promena redosleda\"\n"
    "  --changed-only   \"Samo sa promenama\" (ranking only)\n"
    "  --first-12       \"Kopiraj prvih 12\" (default: all rows)\n"
    "  --xls FILE       save as an Excel workbook (FILE with the extension .xls) and print its "
    "path\n"
    "  --watch FILE     names to watch (UTF-8, one a line, * for any run of characters)\n"
    "  --format FORMAT  tsv, csv or json for scripts (not with --xls): keys buy_name, buy_old,\n"
    "                   buy_new, buy_diff, sell_name, sell_old, sell_new, sell_diff (ranking:\n"
    "                   old_position, new_position, name, old_shares, new_shares, diff)\n"
    "  --help           print this text and exit\n"
    "  --version        print the version and exit\n";

namespace {

// Used only by helpText, which places it between the comparison's usage and the history's.
const char* const kExitStatuses =
    "Exit status:\n"
    "  0  success (also when the two pages do not differ)\n"
    "  1  a file name is empty, names no file or cannot be read, or the workbook cannot be "
    "written\n"
    "  2  a usage error\n"
    "  3  OLD or NEW holds no shareholder table (the result is still printed)\n"
    "  4  with --watch: a watched holder's shares differ between OLD and NEW (the last two\n"
    "     pages of a history); replaces 0, and 3 when neither of those pages gave 3\n";

}  // namespace

// The order is the comparison's usage, the exit statuses, the history's usage, then the
// structure's, with a blank line between each.
std::string helpText() {
    return std::string(kUsage) + "\n" + kExitStatuses + "\n" + kHistoryUsage + "\n" +
           kStructureUsage;
}

const char* const kUsageHint =
    "usage: stanjomer-cli [--page changes|ranking] [--changed-only] [--first-12] [--xls FILE] OLD "
    "NEW\n"
    "Try 'stanjomer-cli --help' for more information.\n";

// STANJOMER_VERSION has to be defined as a string literal wherever this file is compiled.
std::string versionText() {
    return std::string("stanjomer-cli ") + STANJOMER_VERSION + "\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& arguments) {
    CliOptions options;
    // The reader sees only arguments that parseCommonOptions did not take itself. It answers
    // Unknown for anything else, so the common parser reports "unknown option" for it.
    const auto readOwn = [&options](const std::vector<std::string>& all, size_t& i,
                                    std::string& error) {
        const std::string& argument = all[i];
        std::string value;
        // Repeating a flag changes nothing. With --page, the last value given wins, since each one
        // overwrites options.page.
        if (argument == "--changed-only") {
            options.changedOnly = true;
        } else if (argument == "--first-12") {
            options.firstTwelve = true;
        } else if (isOption(argument, "--page")) {
            // takeOptionValue may move i past a separate value, so the common loop resumes after
            // it.
            if (!takeOptionValue(all, i, "--page", value)) {
                error = "--page needs a value";
                return OwnOption::Wrong;
            }
            if (value == "changes") {
                options.page = workflow::Page::Promena;
            } else if (value == "ranking") {
                options.page = workflow::Page::Redosled;
            } else {
                // For example, "--page list" gives "unknown page 'list' (changes or ranking)".
                error = "unknown page '" + value + "' (changes or ranking)";
                return OwnOption::Wrong;
            }
        } else {
            return OwnOption::Unknown;
        }
        return OwnOption::Taken;
    };
    // Only --version is added to the common options. --kinds therefore reaches readOwn and is
    // reported as an unknown option.
    const CommonParseResult common = parseCommonOptions(arguments, {.version = true}, readOwn);
    // Help and Version carry no options and no error. The common parser stops at the first of
    // them, so an earlier wrong argument is reported instead.
    if (common.request == CommonRequest::Help)
        return {std::nullopt, {}, Request::Help};
    if (common.request == CommonRequest::Version)
        return {std::nullopt, {}, Request::Version};
    if (!common.options)
        return {std::nullopt, common.error};
    // One file, or three (files after "--" count too), both end here.
    if (common.options->files.size() != 2)
        return {std::nullopt, "expected two files, OLD and NEW"};
    options.xlsFile = common.options->xlsFile;
    options.watchFile = common.options->watchFile;
    options.format = common.options->format;
    options.oldFile = common.options->files[0];
    options.newFile = common.options->files[1];
    return {options, {}, Request::Compare};
}

}  // namespace cli
