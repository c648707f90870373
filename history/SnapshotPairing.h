#pragma once
// Linking consecutive snapshots one to one, entry to entry, on the snapshots themselves:
// each snapshot's names are grouped once (not once as the new page and again as the old
// one) and without copying them into comparison lists.

#include <cstdint>
#include <string_view>
#include <vector>

#include "compare/NameIndex.h"
#include "history/Snapshot.h"

namespace history {

// The entries of one snapshot grouped by name, in page order within each group.
class SnapshotNames {
  public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    explicit SnapshotNames(const Snapshot& snapshot);
    // With the names' hashes computed before (hashNames), perhaps on other threads.
    SnapshotNames(const Snapshot& snapshot, std::vector<std::uint32_t> hashes);
    // compare::hashName of the names of entries `from` to `to` into `hashes`, which holds
    // a hash for each entry.
    static void hashNames(const Snapshot& snapshot, std::uint32_t from, std::uint32_t to,
                          std::vector<std::uint32_t>& hashes);

    std::uint32_t groupCount() const { return static_cast<std::uint32_t>(groups_.size()); }
    std::uint32_t groupOf(std::uint32_t entry) const { return groupOf_[entry]; }
    std::uint32_t groupSize(std::uint32_t group) const { return groups_[group].size; }
    // The groups of names met more than once, in group order.
    const std::vector<std::uint32_t>& repeatedGroups() const { return repeatedGroups_; }
    // The k-th entry (from 0) of a group.
    std::uint32_t member(std::uint32_t group, std::uint32_t k) const {
        const Group& g = groups_[group];
        return g.size == 1 ? g.first : members_[g.memberStart + k];
    }
    // The occurrence number of a repeated name (1, 2, ...), 0 for a name met once, as
    // the comparison numbers them.
    std::uint32_t occurrence(std::uint32_t entry) const {
        return groups_[groupOf_[entry]].size > 1 ? occurrence_[entry] : 0;
    }
    // compare::hashName of the entry's name.
    std::uint32_t hashOf(std::uint32_t entry) const { return hashes_[entry]; }
    // The group of a name, or kNone.
    std::uint32_t find(std::string_view name, std::uint32_t hash) const;
    // Asks for what find() reads at steps ahead of a loop of lookups (see
    // compare::NameIndex::prefetchAhead).
    template <class HashOf, class SizeOf>
    [[gnu::always_inline]] void prefetchAhead(std::uint32_t i, std::uint32_t count,
                                              const HashOf& hashOf, const SizeOf& sizeOf) const {
        groupByName_.prefetchAhead(i, count, hashOf, sizeOf);
    }

  private:
    // What a lookup needs of a group, in one place.
    struct Group {
        std::uint32_t first = 0;
        std::uint32_t size = 0;
        std::uint32_t memberStart = 0;  // repeated names only
    };

    std::vector<std::uint32_t> hashes_;
    std::vector<std::uint32_t> groupOf_;
    std::vector<std::uint32_t> occurrence_;
    std::vector<Group> groups_;
    std::vector<std::uint32_t> members_;  // repeated names only
    std::vector<std::uint32_t> repeatedGroups_;
    compare::NameIndex<std::uint32_t> groupByName_;
};

// Which entry of the new snapshot goes on with which entry of the old one, one to one.
struct SnapshotLinks {
    std::vector<std::uint32_t> ofOld;  // per old entry: its new entry, or SnapshotNames::kNone
    std::vector<std::uint32_t> ofNew;  // per new entry: its old entry, or SnapshotNames::kNone
};

// Links the entries of each name on two consecutive snapshots one to one. First the pairs
// the comparison's pairing condition joins (the same name, and the same occurrence number
// or the same holding) where neither entry meets that condition with any other entry; then,
// among the name's entries still unlinked, again and again the old and new entry whose
// holdings differ least (ties: the old entry first on its page, then the new one). So a
// name's entries all go on, but for the surplus on the side where it has more.
SnapshotLinks linkSnapshots(const Snapshot& before, const SnapshotNames& beforeNames,
                            const Snapshot& after, const SnapshotNames& afterNames);

}  // namespace history
