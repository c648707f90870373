/*
 * Loads the user's watch list and holder-kind rules. Each has a parse step on text already in hand
 * (watchListOf, kindRulesOf) and a file step that reads the text with readUserTextFile and then
 * parses it. Both return either the parsed value with an empty message, or no value with a message
 * ready to show.
 */
#include "workflow/UserListFiles.h"

#include "platform/CodePage.h"
#include "platform/PathText.h"
#include "workflow/UserTextFile.h"

namespace workflow {
namespace {

constexpr const char* kWatchListNotRead =
    "Lista pra\xe6"
    "enja nije u\xe8itana: ";
constexpr const char* kKindRulesNotRead = "Pravila za vrste imalaca nisu u\xe8itana: ";
constexpr const char* kCannotRead =
    "datoteka se ne mo\x9e"
    "e pro\xe8itati.";

// "<what><file>", then the problem on a line of its own.
std::string messageOf(const char* what, const std::filesystem::path& file,
                      const std::string& problem) {
    // Only the file's name, not its folder, goes into the message, converted to the program's
    // text. The problem follows after a line break.
    return what + platform::programTextOf(file.filename()) + "\n" + problem;
}

// The parser's problem is UTF-8: it may quote the user's line.
std::string parseProblem(const std::string& utf8) {
    // The parser's UTF-8 text is converted so it joins the program's Windows-1250 messages;
    // kCannotRead is passed unconverted.
    return platform::utf8ToCp1250(utf8);
}

}  // namespace

WatchListFile watchListOf(const std::filesystem::path& file, std::string_view text) {
    history::WatchListParse parse = history::parseWatchList(text);
    if (!parse.error.empty())
        return {std::nullopt, messageOf(kWatchListNotRead, file, parseProblem(parse.error))};
    return {std::move(parse.list), {}};
}

WatchListFile readWatchListFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = readUserTextFile(file);
    // When the text cannot be read, the parser never runs and the message ends with kCannotRead.
    if (!text)
        return {std::nullopt, messageOf(kWatchListNotRead, file, kCannotRead)};
    return watchListOf(file, *text);
}

KindRulesFile kindRulesOf(const std::filesystem::path& file, std::string_view text) {
    history::KindRulesParse parse = history::parseKindRules(text);
    if (!parse.error.empty())
        return {std::nullopt, messageOf(kKindRulesNotRead, file, parseProblem(parse.error))};
    return {std::move(parse.rules), {}};
}

KindRulesFile readKindRulesFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = readUserTextFile(file);
    // The same order as the watch list: an unreadable file is reported before any parsing.
    if (!text)
        return {std::nullopt, messageOf(kKindRulesNotRead, file, kCannotRead)};
    return kindRulesOf(file, *text);
}

}  // namespace workflow
