#pragma once
// The snapshots of one history, collected page by page: pages without a shareholder
// table or whose table was not read whole, a file given twice and a page identical to one already
// taken with the same date are left out with a notice; the rest are kept ordered by date, then by
// file name.

#include <string>
#include <unordered_set>
#include <vector>

#include "history/Snapshot.h"

namespace history {

enum class AddOutcome {
    Added,
    NoShareholderTable,
    TableNotReadWhole,
    SameFileTwice,
    SameContentSameDate
};

class SnapshotSet {
  public:
    // True when `file` names a file already taken (the window and the tool check this
    // before reading a page again).
    bool containsFile(const std::filesystem::path& file) const;
    // Takes a snapshot read from `file` (or handed over as bytes under its name).
    AddOutcome add(Snapshot snapshot);
    // Records a file given twice without reading it again.
    void noteSameFileTwice(const std::string& fileName);
    void remove(size_t index);
    void clear();

    // Ordered by date, then by file name.
    const std::vector<Snapshot>& snapshots() const;
    size_t size() const { return taken_.size(); }
    // What was left out and why, in the order met (Windows-1250 text naming the file).
    const std::vector<std::string>& notices() const { return notices_; }
    void clearNotices() { notices_.clear(); }

    // The snapshots dated from `from` to `to` (day numbers, both included): the first
    // index and the count.
    std::pair<size_t, size_t> dateRange(std::int64_t from, std::int64_t to) const;

  private:
    struct Taken {
        Snapshot snapshot;
        std::string identity;  // the file it came from, made absolute
    };
    void sortIfNeeded() const;
    static std::string contentKey(const Snapshot& snapshot);

    // Pages are appended as they come and sorted when next looked at.
    mutable std::vector<Taken> taken_;
    mutable std::vector<Snapshot> snapshots_;
    mutable bool sorted_ = true;
    std::unordered_set<std::string> identities_;
    std::unordered_set<std::string> contents_;  // size, hash and date of each page taken
    std::vector<std::string> notices_;
};

// The key a file is known by: its absolute, normalised path.
std::string fileIdentity(const std::filesystem::path& file);

}  // namespace history
