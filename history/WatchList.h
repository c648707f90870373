#pragma once
// A list of holders to watch: names a user typed, one a line, compared with whole names,
// "*" standing for any run of characters. The list moved between two pages when, for any
// name one of its lines matches, the counts under that name differ as a multiset.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "history/Snapshot.h"

namespace history {

// A holder of a page: its name (Windows-1250, as read) and its count.
using NamedCount = std::pair<std::string_view, std::int64_t>;

class WatchList {
  public:
    WatchList() = default;
    explicit WatchList(std::vector<std::string> patterns) : patterns_(std::move(patterns)) {}

    bool empty() const { return patterns_.empty(); }
    const std::vector<std::string>& patterns() const { return patterns_; }
    // True when a line of the list matches the whole of `name`.
    bool matches(std::string_view name) const;
    // True when the watched holders' counts differ between the two pages.
    bool moved(std::vector<NamedCount> before, std::vector<NamedCount> after) const;
    bool moved(const Snapshot& before, const Snapshot& after) const;

  private:
    std::vector<std::string> patterns_;  // through the name pipeline
};

// A watch list from a UTF-8 text: one name a line, put through the name pipeline; blank
// lines and lines starting with "#" are skipped.
struct WatchListParse {
    WatchList list;
    std::string error;  // "line 3: ..." when a line is not valid UTF-8
};
WatchListParse parseWatchList(std::string_view utf8Text);

// True when `pattern` matches the whole of `name`, "*" matching any run of bytes.
bool matchesWholeName(std::string_view pattern, std::string_view name);

// The holders of a snapshot, for WatchList::moved.
std::vector<NamedCount> namedCountsOf(const Snapshot& snapshot);

// Whether the watch list moved over the last two of `snapshots` (ordered by date); never
// with fewer than two.
bool watchMovedAtEnd(const WatchList& list, std::span<const Snapshot> snapshots);

}  // namespace history
