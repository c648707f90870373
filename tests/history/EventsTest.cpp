// Events on hand-made sequences, each event as "date|holder|event|before|after|%before|%after".

#include <gtest/gtest.h>

#include <cstdio>

#include "HistoryPages.h"
#include "history/History.h"

namespace history {
namespace {

// Renders each event as one pipe-joined line so a whole history compares as a vector of strings. A
// side where the holder has no entry prints "-" for shares, while both percentages are always
// printed with a dot and four decimals.
std::vector<std::string> eventLines(const History& history) {
    std::vector<std::string> lines;
    for (const Event& e : history.events) {
        const EventValues v = history.valuesOf(e);
        char percents[64];
        std::snprintf(percents, sizeof percents, "%.4f|%.4f", v.percentBefore, v.percentAfter);
        lines.push_back(history.snapshots[e.snapshot].label() + "|" +
                        std::string(history.tracks[e.track].name) + "|" + history.textOf(e) + "|" +
                        (v.presentBefore ? std::to_string(v.sharesBefore) : "-") + "|" +
                        (v.presentAfter ? std::to_string(v.sharesAfter) : "-") + "|" + percents);
    }
    return lines;
}

// The first page gives no events. 24,9900 rising to exactly 25,0000 counts as reaching 25 %, and
// 5,0000 falling to 4,9900 as dropping below 5 %. The percentages compared are the page's own
// cells: 2499 of 2999 shares would be far above 25 %.
TEST(HistoryEvents, ACrossingExactlyAtAThresholdCountsUpAndDown) {
    const std::vector<Snapshot> snapshots = {
        test::snapshotOf("01.01.2026", {{"A", 2499, "24,9900"}, {"B", 500, "5,0000"}}),
        test::snapshotOf("01.02.2026", {{"A", 2500, "25,0000"}, {"B", 499, "4,9900"}}),
        test::snapshotOf("01.03.2026", {{"A", 2499, "24,9900"}, {"B", 499, "4,9900"}}),
    };
    EXPECT_EQ(eventLines(buildHistory(snapshots)),
              (std::vector<std::string>{
                  "01.02.2026.|A|pre\x9a"
                  "ao 25 %|2499|2500|24.9900|25.0000",
                  "01.02.2026.|B|pao ispod 5 %|500|499|5.0000|4.9900",
                  "01.03.2026.|A|pao ispod 25 %|2500|2499|25.0000|24.9900",
              }));
}

// A zero holding is still an entry. The fall to 0 raises only the threshold event, and the leaving
// event comes a page later, when A is gone, with 0 shares before it.
TEST(HistoryEvents, AHolderAtZeroSharesStaysOnTheListAndDoesNotLeave) {
    const std::vector<Snapshot> snapshots = {
        test::snapshotOf("01.01.2026", {{"A", 600, "6,0000"}, {"B", 9400, "94,0000"}}),
        test::snapshotOf("01.02.2026", {{"A", 0, "0,0000"}, {"B", 10000, "100,0000"}}),
        test::snapshotOf("01.03.2026", {{"B", 10000, "100,0000"}}),
    };
    EXPECT_EQ(eventLines(buildHistory(snapshots)),
              (std::vector<std::string>{
                  "01.02.2026.|A|pao ispod 5 %|600|0|6.0000|0.0000",
                  "01.03.2026.|A|iza\x9a"
                  "ao|0|-|0.0000|0.0000",
              }));
}

// Within one date, starting holders are listed before ending ones, and each start or end comes
// before its threshold events. B returns at 0,5000, below every threshold, so only the return is
// reported.
TEST(HistoryEvents, NewcomerLeaverAndReturnerUnderAUniqueName) {
    const std::vector<Snapshot> snapshots = {
        test::snapshotOf("01.01.2026", {{"A", 100, "1,0000"}, {"B", 900, "9,0000"}}),
        test::snapshotOf("01.02.2026", {{"A", 100, "1,0000"}, {"C", 700, "7,0000"}}),
        test::snapshotOf("01.03.2026", {{"A", 100, "1,0000"}, {"B", 50, "0,5000"}}),
    };
    const History history = buildHistory(snapshots);
    EXPECT_EQ(eventLines(history), (std::vector<std::string>{
                                       "01.02.2026.|C|novi akcionar|-|700|0.0000|7.0000",
                                       "01.02.2026.|C|pre\x9a"
                                       "ao 5 %|-|700|0.0000|7.0000",
                                       "01.02.2026.|B|iza\x9a"
                                       "ao|900|-|9.0000|0.0000",
                                       "01.02.2026.|B|pao ispod 5 %|900|-|9.0000|0.0000",
                                       "01.03.2026.|B|vratio se|-|50|0.0000|0.5000",
                                       "01.03.2026.|C|iza\x9a"
                                       "ao|700|-|7.0000|0.0000",
                                       "01.03.2026.|C|pao ispod 5 %|700|-|7.0000|0.0000",
                                   }));
    // B's name is never repeated on a page, so its cell on the third page extends the track it had
    // on the first.
    ASSERT_EQ(history.tracks.size(), 3u);
    EXPECT_EQ(history.tracks[1].name, "B");
    EXPECT_EQ(history.tracks[1].cellCount, 2u) << "the returner goes on with its own track";
}

// Both X entries hold 100, so only their order on the page tells them apart. The leaving X reports
// 0.1000 because the helper's default percentage cell is "0,1".
TEST(HistoryEvents, ARepeatedNameWithFewerEntriesEndsTheSurplusWithAnEvent) {
    // X 100 twice on the old page, once on the new: the first X goes on, the second has
    // left (before, the second went on and the first ended without a word).
    const std::vector<Snapshot> snapshots = {
        test::snapshotOf("01.01.2026", {{"X", 100}, {"X", 100}, {"Y", 5}}),
        test::snapshotOf("01.02.2026", {{"X", 100}, {"Y", 5}}),
    };
    const History history = buildHistory(snapshots);
    EXPECT_EQ(eventLines(history), (std::vector<std::string>{"01.02.2026.|X|iza\x9a"
                                                             "ao|100|-|0.1000|0.0000"}));
    // Three tracks: two for X and one for Y; track 1, the second X, ends with its single cell.
    ASSERT_EQ(history.tracks.size(), 3u);
    EXPECT_EQ(history.tracks[0].cellCount, 2u) << "the first X goes on";
    EXPECT_EQ(history.tracks[1].cellCount, 1u);
}

// Both X entries leave on the second page. The later X cannot be tied to either of them, so it
// opens a fourth track and is reported as a new holder, not as a return.
TEST(HistoryEvents, AReturnUnderARepeatedNameIsANewHolder) {
    const std::vector<Snapshot> snapshots = {
        test::snapshotOf("01.01.2026", {{"X", 100}, {"X", 200}}),
        test::snapshotOf("01.02.2026", {{"Y", 1}}),
        test::snapshotOf("01.03.2026", {{"X", 300}, {"Y", 1}}),
    };
    const History history = buildHistory(snapshots);
    EXPECT_EQ(history.tracks.size(), 4u);
    EXPECT_EQ(history.textOf(history.events.back()), "novi akcionar");
}

// Thresholds are given as 33.3 and 2.5 in that order. A rise from 2 % to 40 % crosses both, listed
// from the lower one up, each labelled with a decimal comma.
TEST(HistoryEvents, ThresholdsCanBeChanged) {
    const std::vector<Snapshot> snapshots = {
        test::snapshotOf("01.01.2026", {{"A", 1, "2,0000"}}),
        test::snapshotOf("01.02.2026", {{"A", 2, "40,0000"}}),
    };
    const History history = buildHistory(snapshots, {33.3, 2.5});
    EXPECT_EQ(eventLines(history), (std::vector<std::string>{
                                       "01.02.2026.|A|pre\x9a"
                                       "ao 2,5 %|1|2|2.0000|40.0000",
                                       "01.02.2026.|A|pre\x9a"
                                       "ao 33,3 %|1|2|2.0000|40.0000",
                                   }));
}

// Where a track has no cell, its summary counts the holding as 0: B ends at 0 with net -10, and C
// starts at 0 with net 5.
TEST(HistorySummary, FirstLastLargestAndChanges) {
    const std::vector<Snapshot> snapshots = {
        test::snapshotOf("01.01.2026", {{"A", 100}, {"B", 10}}),
        test::snapshotOf("01.02.2026", {{"A", 300}, {"B", 10}}),
        test::snapshotOf("01.03.2026", {{"A", 300}, {"C", 5}}),
        test::snapshotOf("01.04.2026", {{"A", 250}, {"C", 5}}),
    };
    const History history = buildHistory(snapshots);
    ASSERT_EQ(history.tracks.size(), 3u);
    // Mirrors the TrackSummary field types so the EXPECT_EQ comparisons need no casts.
    struct Expected {
        std::int32_t first, last;
        std::int64_t net;
        std::int32_t largest;
        std::uint32_t largestAt, changes;
    };
    // A goes 100, 300, 300, 250: two changes, with its largest 300 reported at snapshot 1, the
    // earlier of two equal highs. B's one change is its leaving; C's is its arrival on snapshot 2.
    const Expected expected[] = {
        {100, 250, 150, 300, 1, 2}, {10, 0, -10, 10, 0, 1}, {0, 5, 5, 5, 2, 1}};
    for (size_t t = 0; t < 3; ++t) {
        const TrackSummary& s = history.tracks[t].summary;
        EXPECT_EQ(s.firstHolding, expected[t].first) << t;
        EXPECT_EQ(s.lastHolding, expected[t].last) << t;
        EXPECT_EQ(s.netChange, expected[t].net) << t;
        EXPECT_EQ(s.largestHolding, expected[t].largest) << t;
        EXPECT_EQ(s.largestSnapshot, expected[t].largestAt) << t;
        EXPECT_EQ(s.changeCount, expected[t].changes) << t;
    }
}

}  // namespace
}  // namespace history
