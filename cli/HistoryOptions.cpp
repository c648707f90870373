#include "cli/HistoryOptions.h"

#include <cstdlib>

#include "cli/OptionValue.h"

namespace cli {

const char* const kHistoryUsage =
    "usage: stanjomer-cli history [--events] [--thresholds 5,10,...] [--changed-only] "
    "[--first-12]\n"
    "                             [--watch FILE] [--format tsv|csv|json | --xls FILE] "
    "PAGE...\n"
    "  Follows every holder across saved register pages (ordered by their dates) and prints\n"
    "  the history grid \"Istorija\", or the events \"Doga\xc4\x91"
    "aji\", as \"Clipboard\" copies them.\n"
    "  --events           the events: new holders, holders gone, thresholds crossed\n"
    "  --thresholds LIST  the percents whose crossing is an event (default "
    "5,10,15,20,25,30,50,75)\n"
    "  --changed-only     \"Samo sa promenama\": holders whose holding changed\n"
    "  --first-12         \"Kopiraj prvih 12\" (default: all rows)\n"
    "  --watch FILE       names to watch (UTF-8, one a line, * for any run of characters):\n"
    "                     exit status 4 when one of them moved between the last two pages\n"
    "  --format FORMAT    tsv, csv or json for scripts: keys name, d_YYYY_MM_DD per date,\n"
    "                     change, share (with --events: date, name, event, old_shares,\n"
    "                     new_shares, old_share, new_share)\n"
    "  --xls FILE         save as an Excel workbook (FILE with the extension .xls) and print "
    "its path\n"
    "  --help             print this text and exit\n"
    "Exit status: as for two pages; 1 and 3 name the pages concerned, the others are still "
    "read;\n"
    "4 replaces 0 and 3 when a watched holder moved.\n";

namespace {

// "5,10,2.5": percents above 0 and at most 100.
std::optional<std::vector<double>> parseThresholds(const std::string& text) {
    std::vector<double> values;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        char* end = nullptr;
        const double value = std::strtod(item.c_str(), &end);
        if (item.empty() || end != item.c_str() + item.size() || !(value > 0 && value <= 100))
            return std::nullopt;
        values.push_back(value);
        start = comma + 1;
    }
    return values;
}

}  // namespace

HistoryParseResult parseHistoryCommandLine(const std::vector<std::string>& arguments) {
    HistoryOptions options;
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
        } else if (argument == "--events") {
            options.events = true;
        } else if (argument == "--changed-only") {
            options.changedOnly = true;
        } else if (argument == "--first-12") {
            options.firstTwelve = true;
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
        } else if (isOption(argument, "--thresholds")) {
            if (!takeOptionValue(arguments, i, "--thresholds", value))
                return {std::nullopt, "--thresholds needs a list"};
            auto thresholds = parseThresholds(value);
            if (!thresholds)
                return {std::nullopt, "bad thresholds '" + value + "' (percents such as 5,10,25)"};
            options.thresholds = std::move(*thresholds);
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
