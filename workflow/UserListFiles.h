#pragma once
// The files a user chooses in a front end's own dialog and the program keeps nowhere: a
// watch list and rules for the kinds of holder. Each is read whole (or taken as the page
// holds it) and parsed; a file that cannot be read or has a bad line gives the message to
// show (naming the file, and the line as the parser names it) instead, in the same words in
// the window and on the page.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/HolderKinds.h"
#include "history/WatchList.h"

namespace workflow {

struct WatchListFile {
    std::optional<history::WatchList> list;
    std::string message;  // Windows-1250; empty when the list was read
};
WatchListFile readWatchListFile(const std::filesystem::path& file);
// The list from the UTF-8 `text` of `file`, already in hand.
WatchListFile watchListOf(const std::filesystem::path& file, std::string_view text);

struct KindRulesFile {
    std::optional<std::vector<history::KindRule>> rules;
    std::string message;  // Windows-1250; empty when the rules were read
};
KindRulesFile readKindRulesFile(const std::filesystem::path& file);
// The rules from the UTF-8 `text` of `file`, already in hand.
KindRulesFile kindRulesOf(const std::filesystem::path& file, std::string_view text);

}  // namespace workflow
