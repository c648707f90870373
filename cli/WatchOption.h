#pragma once
// "--watch FILE" of every command: the list read from the user's file, and the exit status
// that tells a scheduled job whether a watched holder moved.

#include <optional>
#include <string>

#include "history/WatchList.h"

namespace cli {

// The exit status when the watch list moved.
inline constexpr int kWatchedHolderMoved = 4;

// Reads the list; on a problem reports it and gives its exit status instead (1 when the
// file cannot be read, 2 for a line that is not UTF-8, followed by `usage`).
struct LoadedWatchList {
    history::WatchList list;
    int status = 0;
};
LoadedWatchList loadWatchList(const std::string& fileName, const char* usage);

// The status after a run whose watch list moved or not: 4 replaces 0, and replaces 3 when
// neither of the two pages compared gave 3; 1 and 2 keep their meaning.
int statusAfterWatch(int status, bool moved, bool comparedPagesLackTable);

}  // namespace cli
