/*
 * Reads the arguments once, from left to right. Plain words, "-", and everything after "--" become
 * files, and the common options fill CommonOptions. Any other argument starting with '-' goes to
 * the command's own reader, in its place. The first wrong argument returns at once, so the error
 * reported is the earliest one; "--help" and "--version" likewise answer at the point where they
 * stand. The clash between --format and --xls is checked only once the whole line has been read.
 */
#include "cli/CommonOptions.h"

#include "cli/OptionValue.h"

namespace cli {

namespace {

// Reads "--name FILE" at arguments[i] into `file`; false when FILE is missing.
bool takeFileName(const std::vector<std::string>& arguments, size_t& i, const std::string& name,
                  std::optional<std::string>& file) {
    // takeOptionValue advances i when it consumes a separate value.
    std::string value;
    if (!takeOptionValue(arguments, i, name, value))
        return false;
    file = value;
    return true;
}

// For example, "--xls" as the last argument gives "--xls needs a file name".
CommonParseResult missingFileName(const std::string& name) {
    return {std::nullopt, name + " needs a file name"};
}

}  // namespace

CommonParseResult parseCommonOptions(const std::vector<std::string>& arguments,
                                     CommonOptionSet accepted, const OwnOptionReader& readOwn) {
    CommonOptions options;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An empty argument and a lone "-" are taken as files, not options.
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            options.files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            return {std::nullopt, {}, CommonRequest::Help};
        } else if (accepted.version && argument == "--version") {
            return {std::nullopt, {}, CommonRequest::Version};
        } else if (isOption(argument, "--xls")) {
            if (!takeFileName(arguments, i, "--xls", options.xlsFile))
                return missingFileName("--xls");
        } else if (isOption(argument, "--watch")) {
            if (!takeFileName(arguments, i, "--watch", options.watchFile))
                return missingFileName("--watch");
        } else if (accepted.kinds && isOption(argument, "--kinds")) {
            if (!takeFileName(arguments, i, "--kinds", options.kindsFile))
                return missingFileName("--kinds");
        } else if (isOption(argument, "--format")) {
            std::string value;
            if (!takeOptionValue(arguments, i, "--format", value))
                return {std::nullopt, "--format needs tsv, csv or json"};
            options.format = scriptFormatOf(value);
            // An unknown value such as "xml" leaves format empty.
            if (!options.format)
                return {std::nullopt, scriptFormatProblem(true, false, false)};
        } else {
            std::string ownError;
            switch (readOwn(arguments, i, ownError)) {
                case OwnOption::Taken:
                    break;
                case OwnOption::Unknown:
                    return {std::nullopt, "unknown option '" + argument + "'"};
                case OwnOption::Wrong:
                    return {std::nullopt, ownError};
            }
        }
    }
    // Checked after the loop, so "--format csv --xls F" fails in either order, but any earlier
    // error is reported first.
    if (options.format && options.xlsFile)
        return {std::nullopt, scriptFormatProblem(true, true, true)};
    return {std::move(options), {}, CommonRequest::Run};
}

}  // namespace cli
