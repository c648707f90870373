#include "cli/StructureOptions.h"

#include "cli/OptionValue.h"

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
    StructureOptions options;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            options.pages.push_back(argument);
            continue;
        }
        std::string value;
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            return {std::nullopt, {}};
        } else if (isOption(argument, "--xls")) {
            if (!takeOptionValue(arguments, i, "--xls", value))
                return {std::nullopt, "--xls needs a file name"};
            options.xlsFile = value;
        } else if (isOption(argument, "--format")) {
            if (!takeOptionValue(arguments, i, "--format", value))
                return {std::nullopt, "--format needs tsv, csv or json"};
            options.format = scriptFormatOf(value);
            if (!options.format)
                return {std::nullopt, scriptFormatProblem(true, false, false)};
        } else if (isOption(argument, "--watch")) {
            if (!takeOptionValue(arguments, i, "--watch", value))
                return {std::nullopt, "--watch needs a file name"};
            options.watchFile = value;
        } else if (isOption(argument, "--kinds")) {
            if (!takeOptionValue(arguments, i, "--kinds", value))
                return {std::nullopt, "--kinds needs a file name"};
            options.kindsFile = value;
        } else {
            return {std::nullopt, "unknown option '" + argument + "'"};
        }
    }
    if (options.format && options.xlsFile)
        return {std::nullopt, scriptFormatProblem(true, true, true)};
    if (options.pages.empty())
        return {std::nullopt, "expected one or more PAGE files"};
    return {options, {}};
}

}  // namespace cli
