// One name's entries on two consecutive snapshots, linked one to one: the comparison's
// pairs where they are unambiguous, then the closest holdings. Most names are met once on
// each page and link at once; only repeated names take the general way.

#include "history/SnapshotPairing.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace history {
namespace {

constexpr std::uint32_t kNone = SnapshotNames::kNone;

// An entry of a name on one page: `rank` is its place among the name's entries there.
struct Member {
    std::int64_t shares = 0;
    std::uint32_t rank = 0;
    bool operator<(const Member& other) const {
        return std::tie(shares, rank) < std::tie(other.shares, other.rank);
    }
};

// The entries of one name on the old and new page, in page order, and where each links.
class NameLinks {
  public:
    void reset() {
        oldShares_.clear();
        newShares_.clear();
    }
    void addOld(std::int64_t shares) { oldShares_.push_back(shares); }
    void addNew(std::int64_t shares) { newShares_.push_back(shares); }

    // Fills oldLink/newLink with ranks on the other page (kNone: unlinked).
    void link() {
        oldLink.assign(oldShares_.size(), kNone);
        newLink.assign(newShares_.size(), kNone);
        sortedOld_ = sorted(oldShares_);
        sortedNew_ = sorted(newShares_);
        linkUnambiguousPairs();
        linkEqualHoldings();
        linkClosestHoldings();
    }

    std::vector<std::uint32_t> oldLink;
    std::vector<std::uint32_t> newLink;

  private:
    static std::vector<Member> sorted(const std::vector<std::int64_t>& shares) {
        std::vector<Member> members(shares.size());
        for (std::uint32_t k = 0; k < shares.size(); ++k)
            members[k] = {shares[k], k};
        std::sort(members.begin(), members.end());
        return members;
    }

    // The entry of the other page with the same occurrence number: a name met once on
    // both pages (number 0 on both), or the k-th of a name repeated on both.
    static std::uint32_t sameOccurrence(std::uint32_t rank, size_t here, size_t there) {
        if (here == 1)
            return there == 1 ? 0 : kNone;
        return there > 1 && rank < there ? rank : kNone;
    }

    // The one entry of the other page the pairing condition joins to `rank`, or kNone when
    // it joins none or more than one.
    static std::uint32_t onlyPartner(std::uint32_t rank, const std::vector<std::int64_t>& here,
                                     const std::vector<std::int64_t>& there,
                                     const std::vector<Member>& sortedThere) {
        const std::int64_t shares = here[rank];
        const auto equal =
            std::equal_range(sortedThere.begin(), sortedThere.end(), Member{shares, 0},
                             [](const Member& a, const Member& b) { return a.shares < b.shares; });
        const auto equalCount = equal.second - equal.first;
        const std::uint32_t occurrence = sameOccurrence(rank, here.size(), there.size());
        const bool occurrenceAdds = occurrence != kNone && there[occurrence] != shares;
        if (equalCount + (occurrenceAdds ? 1 : 0) != 1)
            return kNone;
        return equalCount == 1 ? equal.first->rank : occurrence;
    }

    void linkUnambiguousPairs() {
        for (std::uint32_t o = 0; o < oldShares_.size(); ++o) {
            const std::uint32_t n = onlyPartner(o, oldShares_, newShares_, sortedNew_);
            if (n != kNone && onlyPartner(n, newShares_, oldShares_, sortedOld_) == o) {
                oldLink[o] = n;
                newLink[n] = o;
            }
        }
    }

    // Holdings differing by nothing come first; within one holding the old entries in page
    // order take the new ones in page order.
    void linkEqualHoldings() {
        auto o = sortedOld_.begin();
        auto n = sortedNew_.begin();
        while (o != sortedOld_.end() && n != sortedNew_.end()) {
            if (oldLink[o->rank] != kNone || o->shares < n->shares) {
                ++o;  // linked already, or no unlinked new entry holds as much
            } else if (newLink[n->rank] != kNone || n->shares < o->shares) {
                ++n;
            } else {
                oldLink[o->rank] = n->rank;
                newLink[n->rank] = o->rank;
                ++o;
                ++n;
            }
        }
    }

    // What is left differs in every pair: the closest first.
    void linkClosestHoldings() {
        candidates_.clear();
        for (std::uint32_t o = 0; o < oldShares_.size(); ++o) {
            if (oldLink[o] != kNone)
                continue;
            for (std::uint32_t n = 0; n < newShares_.size(); ++n) {
                if (newLink[n] == kNone) {
                    const std::int64_t gap = std::llabs(oldShares_[o] - newShares_[n]);
                    candidates_.emplace_back(gap, o, n);
                }
            }
        }
        std::sort(candidates_.begin(), candidates_.end());
        for (const auto& [gap, o, n] : candidates_) {
            if (oldLink[o] == kNone && newLink[n] == kNone) {
                oldLink[o] = n;
                newLink[n] = o;
            }
        }
    }

    std::vector<std::int64_t> oldShares_;
    std::vector<std::int64_t> newShares_;
    std::vector<Member> sortedOld_;
    std::vector<Member> sortedNew_;
    std::vector<std::tuple<std::int64_t, std::uint32_t, std::uint32_t>> candidates_;
};

}  // namespace

void SnapshotNames::hashNames(const Snapshot& snapshot, std::uint32_t from, std::uint32_t to,
                              std::vector<std::uint32_t>& hashes) {
    for (std::uint32_t i = from; i < to; ++i)
        hashes[i] = compare::hashName(snapshot.name(i));
}

namespace {

std::vector<std::uint32_t> hashesOf(const Snapshot& snapshot) {
    const auto count = static_cast<std::uint32_t>(snapshot.entries.size());
    std::vector<std::uint32_t> hashes(count);
    SnapshotNames::hashNames(snapshot, 0, count, hashes);
    return hashes;
}

}  // namespace

SnapshotNames::SnapshotNames(const Snapshot& snapshot)
    : SnapshotNames(snapshot, hashesOf(snapshot)) {}

SnapshotNames::SnapshotNames(const Snapshot& snapshot, std::vector<std::uint32_t> hashes)
    : hashes_(std::move(hashes)), groupByName_(snapshot.entries.size()) {
    const auto count = static_cast<std::uint32_t>(snapshot.entries.size());
    groupOf_.resize(count);
    occurrence_.resize(count);
    groups_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        groupByName_.prefetchAhead(
            i, count, [this](std::uint32_t k) { return hashes_[k]; },
            [&snapshot](std::uint32_t k) { return snapshot.name(k).size(); });
        const std::string_view name = snapshot.name(i);
        const auto found = groupByName_.insert(name, hashes_[i]);
        std::uint32_t& group = groupByName_.value(found.place);
        if (found.added) {
            group = static_cast<std::uint32_t>(groups_.size());
            groups_.push_back({i, 1, 0});
            occurrence_[i] = 1;
        } else {
            occurrence_[i] = ++groups_[group].size;
        }
        groupOf_[i] = group;
    }
    // Members of the repeated names, group after group (a counting sort).
    std::uint32_t repeated = 0;
    for (std::uint32_t g = 0; g < groups_.size(); ++g) {
        Group& group = groups_[g];
        if (group.size > 1) {
            group.memberStart = repeated;
            repeated += group.size;
            repeatedGroups_.push_back(g);
        }
    }
    members_.resize(repeated);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t group = groupOf_[i];
        if (groups_[group].size > 1)
            members_[groups_[group].memberStart + occurrence_[i] - 1] = i;
    }
}

std::uint32_t SnapshotNames::find(std::string_view name, std::uint32_t hash) const {
    const std::uint32_t place = groupByName_.find(name, hash);
    return place == decltype(groupByName_)::kNone ? kNone : groupByName_.value(place);
}

SnapshotLinks linkSnapshots(const Snapshot& before, const SnapshotNames& beforeNames,
                            const Snapshot& after, const SnapshotNames& afterNames) {
    SnapshotLinks links;
    links.ofOld.assign(before.entries.size(), kNone);
    links.ofNew.assign(after.entries.size(), kNone);
    NameLinks name;
    const std::uint32_t groups = afterNames.groupCount();
    for (std::uint32_t group = 0; group < groups; ++group) {
        // Each group's first entry is looked up in the snapshot before.
        beforeNames.prefetchAhead(
            group, groups,
            [&afterNames](std::uint32_t k) { return afterNames.hashOf(afterNames.member(k, 0)); },
            [&](std::uint32_t k) { return after.name(afterNames.member(k, 0)).size(); });
        const std::uint32_t first = afterNames.member(group, 0);
        const std::uint32_t oldGroup =
            beforeNames.find(after.name(first), afterNames.hashOf(first));
        if (oldGroup == kNone)
            continue;
        const std::uint32_t newCount = afterNames.groupSize(group);
        const std::uint32_t oldCount = beforeNames.groupSize(oldGroup);
        if (newCount == 1 && oldCount == 1) {
            const std::uint32_t old = beforeNames.member(oldGroup, 0);
            links.ofOld[old] = first;
            links.ofNew[first] = old;
            continue;
        }
        name.reset();
        for (std::uint32_t k = 0; k < oldCount; ++k)
            name.addOld(before.entries[beforeNames.member(oldGroup, k)].Cnt);
        for (std::uint32_t k = 0; k < newCount; ++k)
            name.addNew(after.entries[afterNames.member(group, k)].Cnt);
        name.link();
        for (std::uint32_t k = 0; k < oldCount; ++k) {
            if (name.oldLink[k] != kNone) {
                const std::uint32_t old = beforeNames.member(oldGroup, k);
                const std::uint32_t linked = afterNames.member(group, name.oldLink[k]);
                links.ofOld[old] = linked;
                links.ofNew[linked] = old;
            }
        }
    }
    return links;
}

}  // namespace history
