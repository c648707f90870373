// The history never contradicts the ranking page: for every consecutive pair of snapshots
// the old and new holdings it shows are the rows "Promena redosleda" shows for that pair.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "HistoryPages.h"
#include "compare/ResultTables.h"
#include "history/History.h"

namespace history {
namespace {

using HoldingRow = std::tuple<std::string, std::int64_t, std::int64_t>;  // name, old, new

std::vector<HoldingRow> rankingRows(const Snapshot& before, const Snapshot& after) {
    compare::TMy_FirmaArray oldList = before.firmaArray();
    compare::TMy_FirmaArray newList = after.firmaArray();
    compare::CompareFirmaArrays(oldList, newList);
    grid::TdxMemData table;
    compare::defineRedosledTable(table);
    table.Open();
    compare::FillRedosled(table, newList, oldList);
    std::vector<HoldingRow> rows;
    const int name = table.FieldIndex("Name");
    const int shares1 = table.FieldIndex("Shares1");
    const int shares2 = table.FieldIndex("Shares2");
    for (size_t r = 0; r < table.StoredRowCount(); ++r) {
        rows.emplace_back(std::get<std::string>(table.Value(r, name)),
                          std::get<std::int64_t>(table.Value(r, shares1)),
                          std::get<std::int64_t>(table.Value(r, shares2)));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// What the history shows for the pair (s - 1, s): every holder present at s with its
// holding before (its own, the one of the entry the pairing joined it to, or none), and
// every holder that left at s.
std::vector<HoldingRow> historyRows(const History& history, std::uint32_t s) {
    std::map<std::uint32_t, std::uint32_t> joined;  // entry at s -> entry at s - 1
    for (const JoinedStart& start : history.joinedStarts) {
        if (start.snapshot == s)
            joined[start.entry] = start.oldEntry;
    }
    std::set<std::uint32_t> left;
    for (const Event& event : history.events) {
        if (event.snapshot == s && event.kind == EventKind::Left)
            left.insert(event.track);
    }
    std::vector<HoldingRow> rows;
    for (std::uint32_t t = 0; t < history.tracks.size(); ++t) {
        const Track& track = history.tracks[t];
        const TrackCell* before = history.cellAt(track, s - 1);
        const TrackCell* after = history.cellAt(track, s);
        if (after) {
            std::int64_t old = before ? history.entryOf(*before).Cnt : 0;
            if (auto j = joined.find(after->entry); j != joined.end()) {
                EXPECT_EQ(before, nullptr);
                old = history.snapshots[s - 1].entries[j->second].Cnt;
            }
            rows.emplace_back(std::string(track.name), old, history.entryOf(*after).Cnt);
        } else if (before && left.contains(t)) {
            rows.emplace_back(std::string(track.name), history.entryOf(*before).Cnt, 0);
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A sequence of pages over a small pool of names, so that names repeat within a page
// (often with equal holdings), holders leave and come back, and newcomers arrive.
std::vector<Snapshot> generatedSequence(std::uint32_t seed, int pages) {
    std::mt19937 random(seed);
    const std::vector<std::string> pool = {"ALFA", "BETA", "GAMA", "DELTA", "EPSILON", "ZETA",
                                           "ETA",  "TETA", "JOTA", "KAPA",  "LAMBDA",  "MI"};
    const int counts[] = {0, 100, 100, 200, 300, 450};
    std::vector<Snapshot> snapshots;
    for (int p = 0; p < pages; ++p) {
        std::vector<test::Row> rows;
        for (const std::string& name : pool) {
            const int occurrences = static_cast<int>(random() % 7);  // 0..6, mostly 1 or 2
            const int times = occurrences == 0 ? 0 : occurrences < 4 ? 1 : occurrences < 6 ? 2 : 3;
            for (int k = 0; k < times; ++k)
                rows.push_back({name, counts[random() % std::size(counts)], "1,0"});
        }
        std::shuffle(rows.begin(), rows.end(), random);
        char date[32];  // room for any two ints, which the compiler checks against
        std::snprintf(date, sizeof date, "%02d.%02d.2026", p + 1, 1 + p % 12);
        snapshots.push_back(test::snapshotOf(date, rows));
    }
    return snapshots;
}

TEST(HistoryInvariant, HoldingsOfEveryPairEqualTheRankingPage) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        const std::vector<Snapshot> snapshots = generatedSequence(seed, 8);
        const History history = buildHistory(snapshots);
        for (std::uint32_t s = 1; s < snapshots.size(); ++s) {
            ASSERT_EQ(historyRows(history, s), rankingRows(snapshots[s - 1], snapshots[s]))
                << "seed " << seed << ", pair " << s - 1 << " -> " << s;
        }
    }
}

TEST(HistoryInvariant, EveryEntryIsOnExactlyOneTrackOfItsName) {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        const std::vector<Snapshot> snapshots = generatedSequence(seed, 8);
        const History history = buildHistory(snapshots);
        std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
        for (const Track& track : history.tracks) {
            std::uint32_t previous = 0;
            bool first = true;
            for (const TrackCell& cell : history.cellsOf(track)) {
                EXPECT_EQ(snapshots[cell.snapshot].name(cell.entry), track.name);
                EXPECT_TRUE(first || cell.snapshot > previous) << "one cell per snapshot, in order";
                EXPECT_TRUE(seen.insert({cell.snapshot, cell.entry}).second);
                previous = cell.snapshot;
                first = false;
            }
        }
        size_t entries = 0;
        for (const Snapshot& snapshot : snapshots)
            entries += snapshot.entries.size();
        EXPECT_EQ(seen.size(), entries) << "seed " << seed;
    }
}

TEST(HistoryInvariant, ANameUniqueInEverySnapshotKeepsOneTrackThroughAbsences) {
    int returnsSeen = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const std::vector<Snapshot> snapshots = generatedSequence(seed, 8);
        const History history = buildHistory(snapshots);
        std::map<std::string, int> maxOccurrences;
        for (const Snapshot& snapshot : snapshots) {
            std::map<std::string, int> counts;
            for (size_t i = 0; i < snapshot.entries.size(); ++i)
                ++counts[std::string(snapshot.name(i))];
            for (const auto& [name, count] : counts)
                maxOccurrences[name] = std::max(maxOccurrences[name], count);
        }
        std::map<std::string, int> tracksOfName;
        for (const Track& track : history.tracks)
            ++tracksOfName[std::string(track.name)];
        for (const auto& [name, most] : maxOccurrences) {
            if (most == 1) {
                EXPECT_EQ(tracksOfName[name], 1) << name << ", seed " << seed;
            }
        }
        for (const Event& event : history.events)
            returnsSeen += event.kind == EventKind::Returned;
    }
    EXPECT_GT(returnsSeen, 0) << "the sequences must contain returners";
}

}  // namespace
}  // namespace history
