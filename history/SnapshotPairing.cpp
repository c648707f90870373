// The comparison's pairing, restated on grouped names: an old entry o and a new entry n
// pair when their names are equal and their occurrence numbers or their holdings are
// equal, and each entry keeps the LAST entry of the other list it pairs with.

#include "history/SnapshotPairing.h"

#include <algorithm>
#include <functional>

namespace history {
namespace {

constexpr std::uint32_t kNone = SnapshotNames::kNone;

// The last entry of `names` pairing with an entry of the other list whose name is in
// `group` here, with occurrence number `occurrence` and holding `shares` there.
std::uint32_t partnerIn(const SnapshotNames& names, std::uint32_t group, std::uint32_t occurrence,
                        std::int64_t shares) {
    if (group == kNone)
        return kNone;
    const std::uint32_t size = names.groupSize(group);
    if (size == 1 && occurrence == 0)
        return names.member(group, 0);  // a name met once on both lists
    std::uint32_t last = names.lastHolding(group, shares);
    if (size > 1 && occurrence > 0 && occurrence <= size) {
        const std::uint32_t same = names.member(group, occurrence - 1);
        last = last == kNone ? same : std::max(last, same);
    }
    return last;
}

}  // namespace

SnapshotNames::SnapshotNames(const Snapshot& snapshot) : groupByName_(snapshot.entries.size()) {
    const auto count = static_cast<std::uint32_t>(snapshot.entries.size());
    hashes_.resize(count);
    groupOf_.resize(count);
    occurrence_.resize(count);
    groups_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string_view name = snapshot.name(i);
        hashes_[i] = compare::hashName(name);
        const auto found = groupByName_.insert(name, hashes_[i]);
        std::uint32_t& group = groupByName_.value(found.place);
        if (found.added) {
            group = static_cast<std::uint32_t>(groups_.size());
            groups_.push_back({i, 1, 0, snapshot.entries[i].Cnt});
            occurrence_[i] = 1;
        } else {
            occurrence_[i] = ++groups_[group].size;
        }
        groupOf_[i] = group;
    }
    // Members of the repeated names, group after group (a counting sort).
    std::uint32_t repeated = 0;
    for (Group& group : groups_) {
        if (group.size > 1) {
            group.memberStart = repeated;
            repeated += group.size;
        }
    }
    members_.resize(repeated);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t group = groupOf_[i];
        if (groups_[group].size > 1) {
            members_[groups_[group].memberStart + occurrence_[i] - 1] = i;
            lastByHolding_.at(group, snapshot.entries[i].Cnt, i) = i;
        }
    }
}

std::uint32_t SnapshotNames::find(std::string_view name, std::uint32_t hash) const {
    const std::uint32_t place = groupByName_.find(name, hash);
    return place == decltype(groupByName_)::kNone ? kNone : groupByName_.value(place);
}

std::uint32_t SnapshotNames::lastHolding(std::uint32_t group, std::int64_t shares) const {
    const Group& g = groups_[group];
    if (g.size == 1)
        return g.firstShares == shares ? g.first : kNone;
    const std::uint32_t* last = lastByHolding_.get(group, shares);
    return last == nullptr ? kNone : *last;
}

compare::PairingPartners pairSnapshots(const Snapshot& before, const SnapshotNames& beforeNames,
                                       const Snapshot& after, const SnapshotNames& afterNames) {
    compare::PairingPartners partners;
    const auto afterCount = static_cast<std::uint32_t>(after.entries.size());
    const auto beforeCount = static_cast<std::uint32_t>(before.entries.size());
    // Each name is looked up once: the group a new entry finds on the old page is also
    // where the old page's entries of that name find their partners on the new one.
    std::vector<std::uint32_t> afterGroupOf(beforeNames.groupCount(), kNone);
    partners.ofNew.resize(afterCount);
    for (std::uint32_t j = 0; j < afterCount; ++j) {
        const std::uint32_t group = beforeNames.find(after.name(j), afterNames.hashOf(j));
        if (group != kNone)
            afterGroupOf[group] = afterNames.groupOf(j);
        partners.ofNew[j] =
            partnerIn(beforeNames, group, afterNames.occurrence(j), after.entries[j].Cnt);
    }
    partners.ofOld.resize(beforeCount);
    for (std::uint32_t i = 0; i < beforeCount; ++i) {
        partners.ofOld[i] = partnerIn(afterNames, afterGroupOf[beforeNames.groupOf(i)],
                                      beforeNames.occurrence(i), before.entries[i].Cnt);
    }
    return partners;
}

}  // namespace history
