#pragma once
// The files a user chooses in a front end's own dialog and the program keeps nowhere: a
// watch list and rules for the kinds of holder. Each is read whole and parsed; a file that
// cannot be read or has a bad line gives the message to show (naming the file, and the
// line as the parser names it) instead.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "history/HolderKinds.h"
#include "history/WatchList.h"

namespace workflow {

struct WatchListFile {
    std::optional<history::WatchList> list;
    std::string message;  // Windows-1250; empty when the list was read
};
WatchListFile readWatchListFile(const std::filesystem::path& file);

struct KindRulesFile {
    std::optional<std::vector<history::KindRule>> rules;
    std::string message;  // Windows-1250; empty when the rules were read
};
KindRulesFile readKindRulesFile(const std::filesystem::path& file);

}  // namespace workflow
