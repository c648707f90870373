/*
 * Parses the arguments of the structure command with the shared option parser, allowing --kinds
 * and adding no options of its own, then copies the common result into StructureOptions.
 * kStructureUsage holds the command's help text.
 */
#include "cli/StructureOptions.h"

#include "cli/CommonOptions.h"

namespace cli {

const char* const kStructureUsage =
    "usage: stanjomer-cli structure [--kinds FILE] [--watch FILE]\n"
    "                               [--format tsv|csv|json | --xls FILE] PAGE...\n"
    "  Prints the ownership structure of every saved register page (ordered by their dates)\n"
    "  as \"Clipboard\" copies a grid: holders, shares, the largest holdings' shares, the\n"
    "  Herfindahl-Hirschman index, holders of at least 5 %, the shares below 5 %, and the\n"
    "  holders and shares of each kind of holder.\n"
    "  --kinds FILE       rules for the kinds of holder (UTF-8, one a line: custody, fund,\n"
    "                     bank, state, company or person, a blank, a word or phrase), tried\n"
    "                     before the shipped rules\n"
    "  --watch FILE       names to watch (UTF-8, one a line, * for any run of characters):\n"
    "                     exit status 4 when one of them moved between the last two pages\n"
    "  --format FORMAT    tsv, csv or json for scripts: keys date, holders, shares, top1,\n"
    "                     top5, top10, hhi, major, below5, then kind_KEY_holders and\n"
    "                     kind_KEY_shares for custody, fund, bank, state, company, person\n"
    "  --xls FILE         save as an Excel workbook (FILE with the extension .xls) and print "
    "its path\n"
    "  --help             print this text and exit\n"
    "Exit status: as for the history; a bad line in the kinds file is a usage error (2);\n"
    "4 replaces 0 and 3 when a watched holder moved.\n";

StructureParseResult parseStructureCommandLine(const std::vector<std::string>& arguments) {
    // Every option the shared parser offers to the command is answered Unknown, so only the shared
    // options are accepted.
    const auto noOwnOptions = [](const std::vector<std::string>&, size_t&, std::string&) {
        return OwnOption::Unknown;
    };
    // On an error or --help common.options is empty and its error passes on unchanged; an empty
    // error is how the caller recognises --help.
    CommonParseResult common = parseCommonOptions(arguments, {.kinds = true}, noOwnOptions);
    if (!common.options)
        return {std::nullopt, common.error};
    // At least one page is required; this case returns no options with a non-empty error, so it is
    // never taken for --help.
    if (common.options->files.empty())
        return {std::nullopt, "expected one or more PAGE files"};
    StructureOptions options;
    options.kindsFile = common.options->kindsFile;
    options.xlsFile = common.options->xlsFile;
    options.watchFile = common.options->watchFile;
    options.format = common.options->format;
    // The file list is moved rather than copied because common is not used again.
    options.pages = std::move(common.options->files);
    return {options, {}};
}

}  // namespace cli
