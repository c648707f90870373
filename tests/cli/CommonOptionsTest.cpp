/*
 * Tests the option parser that commands share, with readOwn as a command's own flag reader. The
 * first test runs a table of bad command lines. Each must fail with no options, no help or version
 * request, and exactly the message for the first bad argument met from the left. The second test
 * reads the values from good lines and checks which of --help and --version is answered.
 */
#include <gtest/gtest.h>

#include "cli/CommonOptions.h"

namespace cli {
namespace {

// A command with one flag of its own ("--own") and one that is wrong whatever it is given.
OwnOption readOwn(const std::vector<std::string>& arguments, size_t& i, std::string& error) {
    // Neither flag takes a value, so i is not moved. Any other argument is Unknown and is left for
    // the common parser to accept or reject.
    if (arguments[i] == "--own")
        return OwnOption::Taken;
    if (arguments[i] == "--wrong") {
        error = "own error";
        return OwnOption::Wrong;
    }
    return OwnOption::Unknown;
}

// The usage errors, in the words every command prints, and the options only some take:
// the first wrong argument is the one named, and "--help" after it does not answer.
TEST(CommonOptions, NamesTheFirstWrongArgumentInTheCommandsWords) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        CommonOptionSet accepted;
        std::string error;
    };
    // Turns on the two options a command must opt into. With the empty set, --kinds and --version
    // are reported as unknown options, as the "not taken" cases show.
    const CommonOptionSet all{.version = true, .kinds = true};
    const Case cases[] = {
        {"xls last", {"a", "--xls"}, {}, "--xls needs a file name"},
        {"watch last", {"a", "--watch"}, {}, "--watch needs a file name"},
        {"kinds last", {"a", "--kinds"}, all, "--kinds needs a file name"},
        {"format last", {"a", "--format"}, {}, "--format needs tsv, csv or json"},
        {"format unknown", {"--format=xml", "a"}, {}, scriptFormatProblem(true, false, false)},
        {"format with xls",
         {"--format=csv", "--xls", "x", "a"},
         {},
         scriptFormatProblem(true, true, true)},
        {"kinds not taken", {"--kinds", "k", "a"}, {}, "unknown option '--kinds'"},
        {"version not taken", {"--version"}, {}, "unknown option '--version'"},
        {"unknown", {"--bogus", "--wrong"}, all, "unknown option '--bogus'"},
        {"own error first", {"--wrong", "--bogus", "--help"}, all, "own error"},
        {"own error after a common one", {"--xls=x", "--wrong"}, all, "own error"},
    };
    for (const Case& c : cases) {
        // readOwn is given as the command's own reader, so "--wrong" ends the parse with its
        // message even when an unknown option or --help follows it.
        const CommonParseResult parsed = parseCommonOptions(c.arguments, c.accepted, readOwn);
        EXPECT_FALSE(parsed.options) << c.name;
        EXPECT_EQ(parsed.request, CommonRequest::Run) << c.name;
        EXPECT_EQ(parsed.error, c.error) << c.name;
    }
}

TEST(CommonOptions, ReadsTheCommonOptionsBetweenTheCommandsOwnAndTheFiles) {
    // --own comes before the files and again among them, so own options, common options and file
    // names may mix. After "--", even --help and "-" are kept as file names.
    const CommonParseResult parsed =
        parseCommonOptions({"--own", "a", "--xls=b.xls", "--watch", "w.txt", "--kinds=k.txt",
                            "--own", "--", "--help", "-", "c"},
                           {.kinds = true}, readOwn);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->files, (std::vector<std::string>{"a", "--help", "-", "c"}));
    EXPECT_EQ(parsed.options->xlsFile, "b.xls");
    EXPECT_EQ(parsed.options->watchFile, "w.txt");
    EXPECT_EQ(parsed.options->kindsFile, "k.txt");
    const CommonParseResult json = parseCommonOptions({"--format", "json", "a"}, {}, readOwn);
    ASSERT_TRUE(json.options) << json.error;
    EXPECT_EQ(json.options->format, ScriptFormat::Json);

    // --help is answered though an unknown option follows it. In the case above, --help comes
    // after an error and is not answered.
    EXPECT_EQ(parseCommonOptions({"--own", "--help", "--bogus"}, {}, readOwn).request,
              CommonRequest::Help);
    // --version comes first, so Version is the request answered, not Help.
    EXPECT_EQ(parseCommonOptions({"--version", "--help"}, {.version = true}, readOwn).request,
              CommonRequest::Version);
}

}  // namespace
}  // namespace cli
