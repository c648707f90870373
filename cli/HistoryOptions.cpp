/*
 * Parses the arguments of the history command. A callback given to the shared option parser
 * recognises the history's own options, and that parser collects the common options and the page
 * files. The result holds either the options or an error text, with both empty meaning --help. The
 * threshold list is split and range-checked here before it replaces the default.
 */
#include "cli/HistoryOptions.h"

#include <cstdlib>

#include "cli/CommonOptions.h"
#include "cli/OptionValue.h"

namespace cli {

// The literal is split right after the hex escape so that the following "a", itself a hex digit,
// is not read as part of the escape.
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
    // Items are split at each comma until `start` passes the end. For "5,10" the loop takes "5",
    // then "10", then stops with start at 5. An empty text, an empty item (",5" or "5,") or
    // trailing characters ("5%") reject the whole list.
    std::vector<double> values;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        char* end = nullptr;
        const double value = std::strtod(item.c_str(), &end);
        // The negated test also rejects NaN. A value must be above 0 and at most 100, so "0" fails
        // and "100" passes.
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
    // Called for each argument. It returns Taken once the argument and any value were consumed,
    // Wrong with `error` set, or Unknown when the argument is none of the history options.
    const auto readOwn = [&options](const std::vector<std::string>& all, size_t& i,
                                    std::string& error) {
        const std::string& argument = all[i];
        std::string value;
        if (argument == "--events") {
            options.events = true;
        } else if (argument == "--changed-only") {
            options.changedOnly = true;
        } else if (argument == "--first-12") {
            options.firstTwelve = true;
        } else if (isOption(argument, "--thresholds")) {
            if (!takeOptionValue(all, i, "--thresholds", value)) {
                error = "--thresholds needs a list";
                return OwnOption::Wrong;
            }
            auto thresholds = parseThresholds(value);
            if (!thresholds) {
                error = "bad thresholds '" + value + "' (percents such as 5,10,25)";
                return OwnOption::Wrong;
            }
            // A later --thresholds replaces an earlier one whole.
            options.thresholds = std::move(*thresholds);
        } else {
            return OwnOption::Unknown;
        }
        return OwnOption::Taken;
    };
    CommonParseResult common = parseCommonOptions(arguments, {}, readOwn);
    if (!common.options)
        return {std::nullopt, common.error};
    // Only a missing page is rejected here; fewer than two snapshots is reported after the pages
    // are read.
    if (common.options->files.empty())
        return {std::nullopt, "expected one or more PAGE files"};
    options.xlsFile = common.options->xlsFile;
    options.watchFile = common.options->watchFile;
    options.format = common.options->format;
    options.pages = std::move(common.options->files);
    return {options, {}};
}

}  // namespace cli
