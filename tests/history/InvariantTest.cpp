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

// The rows "Promena redosleda" shows for two pages, of the names met once on each.
std::vector<HoldingRow> rankingRowsOfUniqueNames(const Snapshot& before, const Snapshot& after) {
    // Fills a Redosled table the way the ranking page does: CompareFirmaArrays runs on the two
    // lists, then FillRedosled takes the new list before the old.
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
    // Counts a name's entries on one list by exact string equality.
    const auto countOf = [](const compare::TMy_FirmaArray& list, const std::string& holder) {
        return std::count_if(list.begin(), list.end(),
                             [&](const auto& entry) { return entry.Name == holder; });
    };
    for (size_t r = 0; r < table.StoredRowCount(); ++r) {
        const std::string holder = std::get<std::string>(table.Value(r, name));
        // Rows of a name repeated on either page are dropped; expectLinkedOneToOne checks such
        // names by counts instead of pairs.
        if (countOf(oldList, holder) == 1 && countOf(newList, holder) == 1) {
            rows.emplace_back(holder, std::get<std::int64_t>(table.Value(r, shares1)),
                              std::get<std::int64_t>(table.Value(r, shares2)));
        }
    }
    // Tuples sort by name, then old, then new holding, the same order uniqueRows is brought to, so
    // the table's own row order does not matter.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Holdings go into a multiset per name, so two equal holdings under one name stay two elements and
// compare equal whatever their order on the page.
std::map<std::string, std::multiset<std::int64_t>> holdingsByName(const Snapshot& snapshot) {
    std::map<std::string, std::multiset<std::int64_t>> holdings;
    for (size_t i = 0; i < snapshot.entries.size(); ++i)
        holdings[std::string(snapshot.name(i))].insert(snapshot.entries[i].Cnt);
    return holdings;
}

// What the history shows of one name on the dates s - 1 and s.
struct NameAtPair {
    std::multiset<std::int64_t> before;
    std::multiset<std::int64_t> after;
    size_t continuing = 0;         // tracks with a cell on both dates
    size_t started = 0;            // "novi akcionar" or "vratio se" at s
    size_t left = 0;               // "izašao" at s
    std::vector<HoldingRow> rows;  // the continuing tracks' (old, new)
};

// For each track, reads its cells on s - 1 and s, where a null pointer means no cell on that date;
// s must be at least 1, and the caller starts there.
std::map<std::string, NameAtPair> historyAtPair(const History& history, std::uint32_t s) {
    std::map<std::string, NameAtPair> names;
    for (const Track& track : history.tracks) {
        const TrackCell* before = history.cellAt(track, s - 1);
        const TrackCell* after = history.cellAt(track, s);
        // Every track's name gets an entry even when the track has no cell on either date, so the
        // checks also cover names absent from both pages, where empty multisets are expected.
        NameAtPair& name = names[std::string(track.name)];
        if (before)
            name.before.insert(history.sharesOf(*before));
        if (after)
            name.after.insert(history.sharesOf(*after));
        if (before && after) {
            ++name.continuing;
            name.rows.emplace_back(std::string(track.name), history.sharesOf(*before),
                                   history.sharesOf(*after));
        }
    }
    // Only starting and leaving events on date s are counted per name; threshold events are
    // skipped, and each bool adds 0 or 1.
    for (const Event& event : history.events) {
        if (event.snapshot != s)
            continue;
        NameAtPair& name = names[std::string(history.tracks[event.track].name)];
        name.started += event.kind == EventKind::NewHolder || event.kind == EventKind::Returned;
        name.left += event.kind == EventKind::Left;
    }
    return names;
}

// For every pair of consecutive snapshots and every name: the holdings shown on the two
// dates are the name's entries there, the tracks going on are as many as the smaller of
// its two counts, it starts or ends tracks only for the difference, and a name met once on
// both pages shows what "Promena redosleda" shows.
void expectLinkedOneToOne(const std::vector<Snapshot>& snapshots, const std::string& where) {
    // Example: a name with three entries on the old page and two on the new must show two
    // continuing tracks, one leaving and no start. ASSERT_EQ ends only this call at the first
    // mismatch, and the message names the sequence, the pair and the holder.
    const History history = buildHistory(snapshots);
    for (std::uint32_t s = 1; s < snapshots.size(); ++s) {
        const auto onOld = holdingsByName(snapshots[s - 1]);
        const auto onNew = holdingsByName(snapshots[s]);
        const std::string pair =
            where + ", pair " + std::to_string(s - 1) + " -> " + std::to_string(s);
        std::vector<HoldingRow> uniqueRows;
        for (const auto& [holder, shown] : historyAtPair(history, s)) {
            const auto o = onOld.find(holder);
            const auto n = onNew.find(holder);
            // Stands for a page without the name, whose shown holdings must then be empty too.
            const std::multiset<std::int64_t> none;
            const auto& oldHoldings = o == onOld.end() ? none : o->second;
            const auto& newHoldings = n == onNew.end() ? none : n->second;
            ASSERT_EQ(shown.before, oldHoldings) << holder << ", " << pair;
            ASSERT_EQ(shown.after, newHoldings) << holder << ", " << pair;
            const size_t a = oldHoldings.size();
            const size_t b = newHoldings.size();
            ASSERT_EQ(shown.continuing, std::min(a, b)) << holder << ", " << pair;
            ASSERT_EQ(shown.left, a > b ? a - b : 0) << holder << ", " << pair;
            ASSERT_EQ(shown.started, b > a ? b - a : 0) << holder << ", " << pair;
            // Only names met once on both pages are compared with the ranking rows, the same
            // filter rankingRowsOfUniqueNames applies.
            if (a == 1 && b == 1)
                uniqueRows.insert(uniqueRows.end(), shown.rows.begin(), shown.rows.end());
        }
        std::sort(uniqueRows.begin(), uniqueRows.end());
        ASSERT_EQ(uniqueRows, rankingRowsOfUniqueNames(snapshots[s - 1], snapshots[s])) << pair;
    }
}

// A sequence of pages over a small pool of names, so that names repeat within a page
// (often with equal holdings), holders leave and come back, and newcomers arrive; and one
// name held by two or three people of equal holdings in every month.
std::vector<Snapshot> generatedSequence(std::uint32_t seed, int pages) {
    std::mt19937 random(seed);
    const std::vector<std::string> pool = {"ALFA", "BETA", "GAMA", "DELTA", "EPSILON", "ZETA",
                                           "ETA",  "TETA", "JOTA", "KAPA",  "LAMBDA",  "MI"};
    // Zero gives zero holdings, and 100 appears twice, so two entries of one name often hold the
    // same.
    const int counts[] = {0, 100, 100, 200, 300, 450};
    std::vector<Snapshot> snapshots;
    for (int p = 0; p < pages; ++p) {
        std::vector<test::Row> rows;
        for (const std::string& name : pool) {
            const int occurrences = static_cast<int>(random() % 7);  // 0..6, mostly 1 or 2
            // A draw of 0 gives no entry, 1 to 3 give one, 4 and 5 give two, and 6 gives three:
            // chances of 1, 3, 2 and 1 in 7.
            const int times = occurrences == 0 ? 0 : occurrences < 4 ? 1 : occurrences < 6 ? 2 : 3;
            for (int k = 0; k < times; ++k)
                rows.push_back({name, counts[random() % std::size(counts)], "1,0"});
        }
        // JOVAN is on every page two or three times, three with a chance of one in four, always
        // holding 700, so its entries differ only in their place on the page.
        const int jovans = random() % 4 == 0 ? 3 : 2;
        for (int k = 0; k < jovans; ++k)
            rows.push_back({"JOVAN", 700, "7,0"});
        // Shuffling puts repeated names at different places on each page.
        std::shuffle(rows.begin(), rows.end(), random);
        char date[32];  // room for any two ints, which the compiler checks against
        // Page p gets day p + 1 of month 1 + p % 12, so eight pages get eight distinct dates,
        // 01.01 through 08.08.
        std::snprintf(date, sizeof date, "%02d.%02d.2026", p + 1, 1 + p % 12);
        snapshots.push_back(test::snapshotOf(date, rows));
    }
    return snapshots;
}

// 300 seeds of eight pages each.
TEST(HistoryInvariant, LinksEveryNameOneToOneOnGeneratedSequences) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed)
        expectLinkedOneToOne(generatedSequence(seed, 8), "seed " + std::to_string(seed));
}

// A hand-made sequence of pages and how many tracks the name J must end up with: the fewest that
// cover its entries.
struct HandMadeSequence {
    const char* label;
    std::vector<std::vector<test::Row>> pages;
    size_t tracks;  // of the name "J"
};

class HistoryInvariantByHand : public testing::TestWithParam<HandMadeSequence> {};

TEST_P(HistoryInvariantByHand, LinksOneToOneWithTheFewestTracks) {
    std::vector<Snapshot> snapshots;
    for (size_t p = 0; p < GetParam().pages.size(); ++p) {
        // Dates run 01.01, 01.02 and on, one month per page.
        snapshots.push_back(
            test::snapshotOf("01.0" + std::to_string(p + 1) + ".2026", GetParam().pages[p]));
    }
    expectLinkedOneToOne(snapshots, GetParam().label);
    const History history = buildHistory(snapshots);
    EXPECT_EQ(std::count_if(history.tracks.begin(), history.tracks.end(),
                            [](const Track& track) { return track.name == "J"; }),
              static_cast<std::ptrdiff_t>(GetParam().tracks));
}

// Worked counts: 3 → 2 → 2 needs three J tracks, one ending on the second page. 2 → 1 → 2 also
// needs three, since the entry added on the third page opens a new track rather than resuming the
// one that ended. 1 → 2 → 2 needs two.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryInvariantByHand,
    testing::Values(
        HandMadeSequence{"TwoEqualHoldersOnEveryPage",
                         {{{"J", 700}, {"J", 700}},
                          {{"J", 700}, {"A", 1}, {"J", 700}},
                          {{"A", 1}, {"J", 700}, {"J", 700}},
                          {{"J", 700}, {"J", 700}}},
                         2},
        HandMadeSequence{
            "OneBecomesTwo", {{{"J", 700}}, {{"J", 350}, {"J", 350}}, {{"J", 350}, {"J", 360}}}, 2},
        HandMadeSequence{"ThreeBecomeTwoAndTwoAgain",
                         {{{"J", 100}, {"J", 100}, {"J", 100}},
                          {{"J", 100}, {"J", 100}},
                          {{"J", 100}, {"J", 120}}},
                         3},
        HandMadeSequence{"TwoBecomeOneAndTwoAgain",
                         {{{"J", 500}, {"J", 500}}, {{"J", 500}}, {{"J", 500}, {"J", 500}}},
                         3}),
    [](const testing::TestParamInfo<HandMadeSequence>& row) {
        // Labels serve as test names, so they may hold only letters, digits and underscores.
        return std::string(row.param.label);
    });

// Each cell must point at an entry of its track's name, and a track's cells must run in strictly
// rising snapshot order. No (snapshot, entry) pair may sit on two tracks, and the number of
// distinct pairs must equal the number of entries, so every entry is on exactly one track.
TEST(HistoryInvariant, EveryEntryIsOnExactlyOneTrackOfItsName) {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        const std::vector<Snapshot> snapshots = generatedSequence(seed, 8);
        const History history = buildHistory(snapshots);
        std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
        for (const Track& track : history.tracks) {
            // Read only from the second cell on, since first short-circuits the comparison for the
            // first cell.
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

// A name never repeated within any one page must keep a single track across the pages where it is
// absent, its return joining its old track.
TEST(HistoryInvariant, ANameUniqueInEverySnapshotKeepsOneTrackThroughAbsences) {
    int returnsSeen = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const std::vector<Snapshot> snapshots = generatedSequence(seed, 8);
        const History history = buildHistory(snapshots);
        // The largest number of entries a name has on any single page; JOVAN always has at least
        // 2, so it is never checked here.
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
        // Without returns the check above would hold trivially, so the seeds together must produce
        // at least one.
        for (const Event& event : history.events)
            returnsSeen += event.kind == EventKind::Returned;
    }
    EXPECT_GT(returnsSeen, 0) << "the sequences must contain returners";
}

}  // namespace
}  // namespace history
