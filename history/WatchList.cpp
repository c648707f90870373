/*
 * Filters a page's holders through the watch list's patterns and compares what remains between two
 * pages. watchedOnly keeps the names some pattern matches and sorts the (name, count) pairs.
 * moved() can therefore compare the two pages as multisets, whatever the order of rows on each
 * page. parseWatchList builds the patterns from UTF-8 text line by line, and matchesWholeName does
 * the wildcard matching.
 */
#include "history/WatchList.h"

#include <algorithm>

#include "compare/TypedName.h"

namespace history {
namespace {

std::vector<NamedCount> watchedOnly(const WatchList& list, std::vector<NamedCount> holders) {
    std::erase_if(holders,
                  [&list](const NamedCount& holder) { return !list.matches(holder.first); });
    std::sort(holders.begin(), holders.end());
    return holders;
}

}  // namespace

// After a mismatch, the last star is made to take one more byte and matching resumes just after
// it. "A*C" against "ABBC" tries "C" at the first B, the second B, then at C, and succeeds. An
// empty pattern matches only an empty name.
bool matchesWholeName(std::string_view pattern, std::string_view name) {
    // Greedy with one point to go back to: the last "*" met and where its run ended.
    size_t p = 0;
    size_t n = 0;
    size_t star = std::string_view::npos;
    size_t starRunEnd = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            starRunEnd = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++starRunEnd;
        } else {
            return false;
        }
    }
    // Stars left at the end match the empty rest of the name, so "AB*" matches "AB".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool WatchList::matches(std::string_view name) const {
    return std::any_of(patterns_.begin(), patterns_.end(), [name](const std::string& pattern) {
        return matchesWholeName(pattern, name);
    });
}

bool WatchList::moved(std::vector<NamedCount> before, std::vector<NamedCount> after) const {
    // Sorted (name, count) pairs are equal exactly when every name's counts are.
    return watchedOnly(*this, std::move(before)) != watchedOnly(*this, std::move(after));
}

bool WatchList::moved(const Snapshot& before, const Snapshot& after) const {
    return moved(namedCountsOf(before), namedCountsOf(after));
}

WatchListParse parseWatchList(std::string_view utf8Text) {
    // A leading UTF-8 byte order mark is dropped so it does not become part of the first name.
    constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
    if (utf8Text.starts_with(kByteOrderMark))
        utf8Text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string> patterns;
    size_t lineNumber = 0;
    while (!utf8Text.empty()) {
        ++lineNumber;
        // Without a newline, the rest of the text is the last line. The prefix removed never
        // exceeds what is left of the text.
        const size_t end = std::min(utf8Text.find('\n'), utf8Text.size());
        const std::string_view line = utf8Text.substr(0, end);
        utf8Text.remove_prefix(std::min(end + 1, utf8Text.size()));
        // Any invalid line rejects the whole text: the list is empty and the error gives the
        // 1-based line number.
        if (!compare::isValidUtf8(line))
            return {{}, "line " + std::to_string(lineNumber) + ": not UTF-8 text"};
        const size_t first = line.find_first_not_of(" \t\r");
        // A line counts as blank when it holds only spaces, tabs or carriage returns. A "#" may
        // follow leading whitespace and still mark a comment line.
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        std::string name = compare::nameOfTypedText(line);
        // A line that the name pipeline reduces to nothing adds no pattern.
        if (name.empty())
            continue;
        patterns.push_back(std::move(name));
    }
    return {WatchList(std::move(patterns)), {}};
}

std::vector<NamedCount> namedCountsOf(const Snapshot& snapshot) {
    std::vector<NamedCount> holders;
    holders.reserve(snapshot.entries.size());
    for (size_t e = 0; e < snapshot.entries.size(); ++e)
        holders.emplace_back(snapshot.name(e), snapshot.entries[e].Cnt);
    return holders;
}

bool watchMovedAtEnd(const WatchList& list, std::span<const Snapshot> snapshots) {
    // An empty list never moves, so no counts are gathered.
    if (list.empty() || snapshots.size() < 2)
        return false;
    return list.moved(snapshots[snapshots.size() - 2], snapshots.back());
}

}  // namespace history
