// Numbering repeated names and pairing the old list with the new one.
//
// The long-standing pairing walks the whole new list for every old entry, and a later
// pairing overrides an earlier one. An old entry o and a new entry n pair when their
// names are equal and their occurrence numbers or their share counts are equal. What
// the walk leaves behind depends only on the LAST partner of each entry, so it is
// computed here from the names of both lists in one table: a name knows its entries on
// either list, the k-th occurrence of a repeated name is its k-th entry there, and an
// index by (name, count) gives the last entry of a repeated name holding a count.

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "compare/CRHoV_Util.h"
#include "compare/NameIndex.h"
#include "compare/PairingPartners.h"
#include "compare/detail/TwoListNames.h"
#include "platform/SideBySide.h"

namespace compare {
namespace {

using detail::TwoListNames;

constexpr std::uint32_t kNone = TwoListNames::kNone;
constexpr int kOldSide = 0;
constexpr int kNewSide = 1;
// How many entries ahead a loop asks for the name it will read.
constexpr std::uint32_t kLookAhead = 16;

// The name of each entry of `list`, by its index.
auto namesOf(const TMy_FirmaArray& list) {
    return [&list](std::uint32_t i) { return std::string_view(list[i].Name); };
}

std::vector<std::uint32_t> hashesOf(const TMy_FirmaArray& list) {
    return TwoListNames::hashesOf(static_cast<std::uint32_t>(list.size()), namesOf(list));
}

void addList(TwoListNames& names, int side, const TMy_FirmaArray& list,
             const std::vector<std::uint32_t>& hashes) {
    names.addSide(side, hashes, namesOf(list));
}

// Where the partners of the other list's entries are found in one list.
class PartnerIndex {
  public:
    PartnerIndex(TMy_FirmaArray& list, int side, TwoListNames& names)
        : list_(list),
          side_(side),
          names_(names),
          members_(names.repeatedEntries(side)),
          memberCounts_(members_.size()) {}

    // Numbers the repeated names of the list and lists the entries of each repeated name
    // together, in list order, with their counts. A name met once has one candidate and
    // needs nothing more; a name met very often is also indexed by count.
    void numberDuplicates() {
        const auto size = static_cast<std::uint32_t>(list_.size());
        std::uint32_t listed = 0;
        for (std::uint32_t i = 0; i < size; ++i) {
            if (i + kLookAhead < size)
                names_.prefetchKey(names_.keyOf(side_, i + kLookAhead));
            const std::uint32_t name = names_.keyOf(side_, i);
            const std::uint32_t count = names_.key(name).count[static_cast<std::size_t>(side_)];
            if (count == 1) {
                list_[i].DupNo = 0;
                continue;
            }
            const std::uint32_t occurrence = names_.occurrence(side_, i);
            list_[i].DupNo = static_cast<std::int32_t>(occurrence);
            std::uint32_t& start = names_.groupStart(side_, name);
            if (occurrence == 1) {
                start = listed;
                listed += count;
            }
            members_[start + occurrence - 1] = i;
            memberCounts_[start + occurrence - 1] = list_[i].Cnt;
            if (count > kScannedGroup)
                lastByCount_.at(name, list_[i].Cnt, kNone) = i;
        }
    }

    // The last entry of this list that pairs with an entry of the other list bearing
    // name `name` (`key`), occurrence number `dupNo` and count `count`; or kNone.
    std::uint32_t lastPartnerOf(std::uint32_t name, const TwoListNames::Key& key,
                                std::int32_t dupNo, std::int64_t count) const {
        const std::uint32_t size = key.count[static_cast<std::size_t>(side_)];
        if (size == 0)
            return kNone;
        const std::uint32_t start = key.first[static_cast<std::size_t>(side_)];
        if (size == 1) {
            // The only entry: the same occurrence of a name met once, or the same count.
            return dupNo == 0 || list_[start].Cnt == count ? start : kNone;
        }
        std::uint32_t last = kNone;
        if (size <= kScannedGroup) {
            for (std::uint32_t k = size; k-- > 0;) {
                if (memberCounts_[start + k] == count) {
                    last = members_[start + k];
                    break;
                }
            }
        } else if (const auto* i = lastByCount_.get(name, count)) {
            last = *i;
        }
        // The k-th occurrence pairs with the k-th.
        if (dupNo > 0 && static_cast<std::uint32_t>(dupNo) <= size) {
            const std::uint32_t same = members_[start + static_cast<std::uint32_t>(dupNo) - 1];
            last = last == kNone ? same : std::max(last, same);
        }
        return last;
    }

    // The partner in this list of each entry of `other` (whose duplicates are numbered).
    std::vector<std::uint32_t> partnersOf(const TMy_FirmaArray& other, int otherSide) const {
        const auto size = static_cast<std::uint32_t>(other.size());
        std::vector<std::uint32_t> partners(size);
        for (std::uint32_t i = 0; i < size; ++i) {
            if (i + kLookAhead < size)
                names_.prefetchKey(names_.keyOf(otherSide, i + kLookAhead));
            const std::uint32_t name = names_.keyOf(otherSide, i);
            partners[i] = lastPartnerOf(name, names_.key(name), other[i].DupNo, other[i].Cnt);
        }
        return partners;
    }

  private:
    // A name met up to this often is searched for a count among its entries; one met
    // more often is indexed by count, so that a page of one name stays linear.
    static constexpr std::uint32_t kScannedGroup = 16;

    TMy_FirmaArray& list_;  // numbered here, then only read
    int side_;
    TwoListNames& names_;
    // The entries of the repeated names, name after name, and their counts.
    std::vector<std::uint32_t> members_;
    std::vector<std::int64_t> memberCounts_;
    // Names met more than kScannedGroup times: (name, count) -> the last entry holding it.
    KeyIndex lastByCount_;
};

// Asks for the partner of entry `ahead` (when there is one) before it is read: partners
// lie anywhere in their list.
[[gnu::always_inline]] inline void prefetchPartner(const TMy_FirmaArray& partnerList,
                                                   const std::vector<std::uint32_t>& partners,
                                                   std::uint32_t ahead) {
    if (ahead < partners.size() && partners[ahead] != kNone)
        __builtin_prefetch(&partnerList[partners[ahead]]);
}

// `Name` is a const std::string& (copied into a change) or a std::string (moved).
template <class Name>
void addChange(ComparisonResult& result, Name&& name, std::int64_t numOld, std::int64_t numNew) {
    const std::int64_t difference = numNew - numOld;
    if (difference > 0)
        AddPromena(result.buyers, std::forward<Name>(name), numOld, numNew);
    else if (difference < 0)
        AddPromena(result.sellers, std::forward<Name>(name), numOld, numNew);
}

}  // namespace

void NumberDuplicates(TMy_FirmaArray& list) {
    TwoListNames names(list.size());
    addList(names, kOldSide, list, hashesOf(list));
    PartnerIndex(list, kOldSide, names).numberDuplicates();
}

void AddPromena(TMy_PromeneArray& list, const std::string& name, std::int64_t numOld,
                std::int64_t numNew) {
    list.push_back({name, numOld, numNew, numNew - numOld});
}

void AddPromena(TMy_PromeneArray& list, std::string&& name, std::int64_t numOld,
                std::int64_t numNew) {
    list.push_back({std::move(name), numOld, numNew, numNew - numOld});
}

PairingPartners pairFirmaArrays(TMy_FirmaArray& oldList, TMy_FirmaArray& newList) {
    // Mostly the same names on both lists: room for the larger list's, grown if need be.
    TwoListNames names(std::max(oldList.size(), newList.size()));
    std::vector<std::uint32_t> oldHashes;
    std::vector<std::uint32_t> newHashes;
    platform::runSideBySide([&] { oldHashes = hashesOf(oldList); },
                            [&] { newHashes = hashesOf(newList); });
    addList(names, kOldSide, oldList, oldHashes);
    addList(names, kNewSide, newList, newHashes);
    PartnerIndex inOld(oldList, kOldSide, names);
    PartnerIndex inNew(newList, kNewSide, names);
    // The two sides at once: each writes only its own list, its own index and its own
    // side of a name's record.
    platform::runSideBySide([&] { inOld.numberDuplicates(); }, [&] { inNew.numberDuplicates(); });
    PairingPartners partners;
    platform::runSideBySide([&] { partners.ofNew = inOld.partnersOf(newList, kNewSide); },
                            [&] { partners.ofOld = inNew.partnersOf(oldList, kOldSide); });
    return partners;
}

namespace {

// Each new entry keeps the values of the last old entry that pairs with it.
void takeOldPartnersValues(TMy_FirmaArray& newList, const TMy_FirmaArray& oldList,
                           const std::vector<std::uint32_t>& partnersOfNew) {
    for (std::uint32_t i = 0; i < newList.size(); ++i) {
        prefetchPartner(oldList, partnersOfNew, i + kLookAhead);
        const std::uint32_t partner = partnersOfNew[i];
        if (partner == kNoPartner)
            continue;
        newList[i].Paired = true;
        newList[i].PairOrd = oldList[partner].Ord;
        newList[i].PairCnt = oldList[partner].Cnt;
    }
}

// Each old entry takes its new holding from the last new entry that pairs with it, and
// gives its change.
ComparisonResult changesOfOldEntries(TMy_FirmaArray& oldList, const TMy_FirmaArray& newList,
                                     const std::vector<std::uint32_t>& partnersOfOld,
                                     bool pairedOldNamesMove) {
    ComparisonResult result;
    for (std::uint32_t i = 0; i < oldList.size(); ++i) {
        prefetchPartner(newList, partnersOfOld, i + kLookAhead);
        TMy_FirmaRecord& entry = oldList[i];
        std::int64_t newHolding = 0;
        const std::uint32_t partner = partnersOfOld[i];
        if (partner != kNoPartner) {
            newHolding = newList[partner].Cnt;
            entry.PairOrd = newList[partner].Ord;
            entry.PairCnt = newList[partner].Cnt;
        }
        // The ranking shows an old entry with a partner at a position by the partner's
        // name; only an entry it lists as gone (PairOrd 0) needs its own.
        if (pairedOldNamesMove && partner != kNoPartner && entry.PairOrd != 0)
            addChange(result, std::move(entry.Name), entry.Cnt, newHolding);
        else
            addChange(result, std::as_const(entry.Name), entry.Cnt, newHolding);
    }
    return result;
}

ComparisonResult compareLists(TMy_FirmaArray& oldList, TMy_FirmaArray& newList,
                              bool pairedOldNamesMove) {
    const PairingPartners partners = pairFirmaArrays(oldList, newList);
    // Both lists take their partners' values at once: each writes only the pair fields of
    // its own entries, and reads only the position and holding of the other's (never a
    // name: the old entries' names may be moving meanwhile).
    ComparisonResult result;
    platform::runSideBySide([&] { takeOldPartnersValues(newList, oldList, partners.ofNew); },
                            [&] {
                                result = changesOfOldEntries(oldList, newList, partners.ofOld,
                                                             pairedOldNamesMove);
                            });
    for (const auto& entry : newList) {
        if (!entry.Paired)
            addChange(result, entry.Name, 0, entry.Cnt);
    }
    return result;
}

}  // namespace

void orderChanges(ComparisonResult& changes) {
    SortPromene(changes.buyers, 1);
    SortPromene(changes.sellers, -1);
}

ComparisonResult CompareFirmaArrays(TMy_FirmaArray& oldList, TMy_FirmaArray& newList) {
    ComparisonResult changes = compareLists(oldList, newList, false);
    orderChanges(changes);
    return changes;
}

ComparisonResult unorderedChangesForTables(TMy_FirmaArray& oldList, TMy_FirmaArray& newList) {
    return compareLists(oldList, newList, true);
}

}  // namespace compare
