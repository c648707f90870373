/*
 * Keeps the pages of a history. add() screens each snapshot in turn: shareholder table, table read
 * whole, file already taken, then same content on the same date. The first check that fails
 * records a Windows-1250 notice and returns its outcome. Taken pages are appended unsorted and put
 * in order lazily by sortIfNeeded. snapshots(), remove() and dateRange() each call it first, so
 * their indices always refer to the sorted order. identities_ and contents_ hold the keys of the
 * pages kept; remove() and clear() drop the keys with the pages.
 */
#include "history/SnapshotSet.h"

#include <algorithm>

#include "compare/ReaderMessages.h"
#include "history/Messages.h"
#include "platform/CodePage.h"
#include "platform/PathText.h"

namespace history {

std::string fileIdentity(const std::filesystem::path& file) {
    std::error_code error;
    // weakly_canonical also accepts paths whose tail does not exist yet. If it reports an error,
    // the path is only made absolute and normalised lexically, without resolving links.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
    if (error)
        canonical = std::filesystem::absolute(file, error).lexically_normal();
    return platform::utf8Of(canonical);
}

std::string SnapshotSet::contentKey(const Snapshot& snapshot) {
    // The three values are joined with colons: 1234 bytes, hash 99 and day 738000 give
    // "1234:99:738000".
    return std::to_string(snapshot.byteCount) + ':' + std::to_string(snapshot.contentHash) + ':' +
           std::to_string(snapshot.date.dayNumber());
}

bool SnapshotSet::containsFile(const std::filesystem::path& file) const {
    return identities_.contains(fileIdentity(file));
}

void SnapshotSet::noteSameFileTwice(const std::string& fileName) {
    notices_.push_back(messages::kSameFileTwice + platform::utf8ToCp1250(fileName));
}

AddOutcome SnapshotSet::add(Snapshot snapshot) {
    const std::string programName = platform::utf8ToCp1250(snapshot.fileName);
    if (!snapshot.hasShareholderTable()) {
        notices_.push_back(compare::messages::kNoShareholderTable + programName);
        return AddOutcome::NoShareholderTable;
    }
    if (!snapshot.tableReadWhole) {
        notices_.push_back(compare::messages::kTableNotReadWhole + programName);
        return AddOutcome::TableNotReadWhole;
    }
    // The identity is checked before the content key, so a file given twice is reported as the
    // same file, not as the same content.
    std::string identity = fileIdentity(snapshot.fileName);
    if (identities_.contains(identity)) {
        noteSameFileTwice(snapshot.fileName);
        return AddOutcome::SameFileTwice;
    }
    // Equal size, hash and date: the same page saved twice. Equal bytes under another date
    // are a week without change, which is real data.
    if (!contents_.insert(contentKey(snapshot)).second) {
        notices_.push_back(messages::kSameContent + programName);
        return AddOutcome::SameContentSameDate;
    }
    identities_.insert(identity);
    taken_.push_back({std::move(snapshot), std::move(identity)});
    sorted_ = false;
    return AddOutcome::Added;
}

void SnapshotSet::sortIfNeeded() const {
    if (sorted_)
        return;
    // After a sort, snapshots_ holds the snapshots moved out of the first snapshots_.size()
    // entries of taken_, in the same order, since remove() erases from both alike. Moving them
    // back makes every Taken whole before sorting; pages added since still hold their own.
    for (size_t i = 0; i < snapshots_.size(); ++i)
        taken_[i].snapshot = std::move(snapshots_[i]);
    auto fileNameOf = [](const Taken& t) {
        return platform::utf8Of(platform::pathOfUtf8(t.snapshot.fileName).filename());
    };
    std::stable_sort(taken_.begin(), taken_.end(), [&](const Taken& a, const Taken& b) {
        const std::int64_t aDay = a.snapshot.date.dayNumber();
        const std::int64_t bDay = b.snapshot.date.dayNumber();
        if (aDay != bDay)
            return aDay < bDay;
        const std::string aName = fileNameOf(a);
        const std::string bName = fileNameOf(b);
        if (aName != bName)
            return aName < bName;
        // Identities are unique in the set, so the order is total and does not depend on the order
        // in which pages were added.
        return a.identity < b.identity;
    });
    snapshots_.clear();
    for (Taken& t : taken_)
        snapshots_.push_back(std::move(t.snapshot));
    sorted_ = true;
}

const std::vector<Snapshot>& SnapshotSet::snapshots() const {
    sortIfNeeded();
    return snapshots_;
}

void SnapshotSet::remove(size_t index) {
    sortIfNeeded();
    // The sort above makes `index` a position in snapshots(). Erasing the identity and content key
    // lets the same file or content be added again.
    const auto at = static_cast<long>(index);
    identities_.erase(taken_[index].identity);
    contents_.erase(contentKey(snapshots_[index]));
    taken_.erase(taken_.begin() + at);
    snapshots_.erase(snapshots_.begin() + at);
}

void SnapshotSet::clear() {
    taken_.clear();
    snapshots_.clear();
    // An empty set counts as sorted.
    sorted_ = true;
    identities_.clear();
    contents_.clear();
    notices_.clear();
}

std::pair<size_t, size_t> SnapshotSet::dateRange(std::int64_t from, std::int64_t to) const {
    const auto& all = snapshots();
    // Both searches rely on the day order that sortIfNeeded gives. Days 10, 12, 12, 15 with from
    // 11 and to 12 give first 1 and count 2; a range with no pages gives count 0.
    const auto first = std::partition_point(
        all.begin(), all.end(), [&](const Snapshot& s) { return s.date.dayNumber() < from; });
    const auto end = std::partition_point(
        first, all.end(), [&](const Snapshot& s) { return s.date.dayNumber() <= to; });
    return {static_cast<size_t>(first - all.begin()), static_cast<size_t>(end - first)};
}

}  // namespace history
