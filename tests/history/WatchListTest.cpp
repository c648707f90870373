// The watch list: whole-name matching with "*", the file's lines, and when it moved.

#include <gtest/gtest.h>

#include "HistoryPages.h"
#include "history/WatchList.h"

namespace history {
namespace {

struct MatchCase {
    const char* pattern;
    const char* name;
    bool matches;
};

// This lets gtest print a failing case as "pattern / name" instead of raw struct bytes.
std::ostream& operator<<(std::ostream& out, const MatchCase& c) {
    return out << c.pattern << " / " << c.name;
}

class MatchesWholeName : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchesWholeName, ComparesTheWholeName) {
    EXPECT_EQ(matchesWholeName(GetParam().pattern, GetParam().name), GetParam().matches);
}

// The pattern must cover the whole name, so a first or last word alone fails. "*" matches any run,
// including an empty one, and "*FOND" fails because the name goes on past FOND. In "A*B*C" the
// second star can reach the last B, but a trailing D is left unmatched. An empty pattern does not
// match "X".
INSTANTIATE_TEST_SUITE_P(Patterns, MatchesWholeName,
                         testing::Values(MatchCase{"PETROVI\xc6 MARKO", "PETROVI\xc6 MARKO", true},
                                         MatchCase{"PETROVI\xc6", "PETROVI\xc6 MARKO", false},
                                         MatchCase{"MARKO", "PETROVI\xc6 MARKO", false},
                                         MatchCase{"PETROVI\xc6*", "PETROVI\xc6 MARKO", true},
                                         MatchCase{"*FOND*", "AKCIONARSKI FOND DUNAV", true},
                                         MatchCase{"*FOND", "AKCIONARSKI FOND DUNAV", false},
                                         MatchCase{"A*B*C", "AXXBYYBC", true},
                                         MatchCase{"A*B*C", "AXXBYYBCD", false},
                                         MatchCase{"*", "", true}, MatchCase{"**", "X", true},
                                         MatchCase{"", "X", false}));

TEST(WatchListFile, PutsEachLineThroughTheNamePipeline) {
    // The byte-order mark, the comment line and the blank line are dropped, CR LF and the
    // surrounding spaces are removed, and lower case is raised. The UTF-8 letters become the
    // single-byte form of the expected patterns, and the Cyrillic line becomes Latin.
    const WatchListParse parsed = parseWatchList(
        "\xef\xbb\xbf# holders\r\n\n  petrovi\xc4\x87 marko \r\n*fond*\n"
        "\xd0\x9f\xd0\x95\xd0\xa2\xd0\x90\xd0\xa0\n");  // Cyrillic "ПЕТАР"
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.list.patterns(),
              (std::vector<std::string>{"PETROVI\xc6 MARKO", "*FOND*", "PETAR"}));
    // Bad UTF-8 is reported with its line number counted from 1.
    EXPECT_EQ(parseWatchList("A\n\xff\n").error, "line 2: not UTF-8 text");
}

struct MoveCase {
    const char* what;
    std::vector<NamedCount> before;
    std::vector<NamedCount> after;
    bool moved;
};

std::ostream& operator<<(std::ostream& out, const MoveCase& c) {
    return out << c.what;
}

class WatchListMoved : public testing::TestWithParam<MoveCase> {};

// For each watched name, the set of counts is compared regardless of row order. So 10,20 against
// 20,10 has not moved, while 10,20 against 10,10 has.
TEST_P(WatchListMoved, WhenAWatchedNamesCountsDifferAsAMultiset) {
    const WatchList list({"PETAR", "*FOND*"});
    EXPECT_EQ(list.moved(GetParam().before, GetParam().after), GetParam().moved);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, WatchListMoved,
    testing::Values(
        MoveCase{"unchanged", {{"PETAR", 10}, {"MARKO", 5}}, {{"PETAR", 10}, {"MARKO", 5}}, false},
        MoveCase{"an unwatched holder moved",
                 {{"PETAR", 10}, {"MARKO", 5}},
                 {{"PETAR", 10}, {"MARKO", 6}},
                 false},
        MoveCase{"a watched holder moved", {{"PETAR", 10}}, {{"PETAR", 11}}, true},
        MoveCase{"a repeated name, rows swapped",
                 {{"PETAR", 10}, {"PETAR", 20}},
                 {{"PETAR", 20}, {"PETAR", 10}},
                 false},
        MoveCase{"a repeated name, one row changed",
                 {{"PETAR", 10}, {"PETAR", 20}},
                 {{"PETAR", 10}, {"PETAR", 10}},
                 true},
        MoveCase{
            "a repeated name, one row gone", {{"PETAR", 10}, {"PETAR", 10}}, {{"PETAR", 10}}, true},
        MoveCase{"a watched holder new", {}, {{"FOND ALFA", 1}}, true},
        MoveCase{"one of the names a wildcard matches",
                 {{"FOND ALFA", 1}, {"FOND BETA", 2}},
                 {{"FOND ALFA", 1}, {"FOND BETA", 3}},
                 true}),
    [](const testing::TestParamInfo<MoveCase>& row) { return "Case" + std::to_string(row.index); });

// Only the last two snapshots are compared: 2 against 2 has not moved, the first two (1 against 2)
// have, and a single snapshot has no pair, so nothing has moved.
TEST(WatchListMovedAtEnd, LooksAtTheLastTwoSnapshotsOnly) {
    const std::vector<Snapshot> snapshots = {test::snapshotOf("01.01.2026", {{"PETAR", 1}}),
                                             test::snapshotOf("01.02.2026", {{"PETAR", 2}}),
                                             test::snapshotOf("01.03.2026", {{"PETAR", 2}})};
    const WatchList list({"PETAR"});
    EXPECT_FALSE(watchMovedAtEnd(list, snapshots));
    EXPECT_TRUE(watchMovedAtEnd(list, std::span(snapshots).first(2)));
    EXPECT_FALSE(watchMovedAtEnd(list, std::span(snapshots).first(1)));
}

}  // namespace
}  // namespace history
