// The history pairs consecutive snapshots on its own grouping of names; every partner it
// finds must be the one the two-state comparison finds for the same two lists.

#include <gtest/gtest.h>

#include <random>

#include "HistoryPages.h"
#include "compare/PairingPartners.h"
#include "history/SnapshotPairing.h"

namespace history {
namespace {

// A page over a small pool of names, so that names repeat (often with equal holdings),
// appear on one page only, and are repeated on one page while unique on the other.
Snapshot randomPage(std::mt19937& random) {
    const char* const pool[] = {"ALFA", "BETA", "GAMA", "DELTA", "EPSILON", "ZETA", "ETA", "TETA"};
    const int counts[] = {0, 100, 100, 200, 300};
    std::vector<test::Row> rows;
    for (const char* name : pool) {
        const int times = static_cast<int>(random() % 4);  // 0..3
        for (int k = 0; k < times; ++k)
            rows.push_back({name, counts[random() % std::size(counts)], "1,0"});
    }
    if (rows.empty())
        rows.push_back({"IOTA", 1, "1,0"});
    std::shuffle(rows.begin(), rows.end(), random);
    return test::snapshotOf("01.01.2026", rows);
}

TEST(SnapshotPairing, FindsTheComparisonsPartners) {
    std::mt19937 random(2026);
    for (int round = 0; round < 2000; ++round) {
        const Snapshot before = randomPage(random);
        const Snapshot after = randomPage(random);
        compare::TMy_FirmaArray oldList = before.firmaArray();
        compare::TMy_FirmaArray newList = after.firmaArray();
        const compare::PairingPartners expected = compare::pairFirmaArrays(oldList, newList);

        const SnapshotNames beforeNames(before);
        const SnapshotNames afterNames(after);
        const compare::PairingPartners found =
            pairSnapshots(before, beforeNames, after, afterNames);
        ASSERT_EQ(found.ofOld, expected.ofOld) << "round " << round;
        ASSERT_EQ(found.ofNew, expected.ofNew) << "round " << round;
        for (std::uint32_t i = 0; i < oldList.size(); ++i)
            ASSERT_EQ(static_cast<std::int32_t>(beforeNames.occurrence(i)), oldList[i].DupNo);
        for (std::uint32_t j = 0; j < newList.size(); ++j)
            ASSERT_EQ(static_cast<std::int32_t>(afterNames.occurrence(j)), newList[j].DupNo);
    }
}

}  // namespace
}  // namespace history
