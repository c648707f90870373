// Tracks are chains of one-to-one links between consecutive snapshots (linkSnapshots): a
// new entry linked to an old one continues its track, an unlinked new entry starts one, an
// unlinked old entry ends one. Linking a snapshot with the one before is linear in their
// holders (but for names repeated many times), so a history is linear in all entries.

#include "history/History.h"

#include <algorithm>
#include <memory>

#include "compare/NameIndex.h"
#include "history/SnapshotPairing.h"
#include "platform/SideBySide.h"

namespace history {
namespace {

constexpr std::uint32_t kUnlinked = SnapshotNames::kNone;

// A track that may be the return of a holder who left: merged with it at the end, once
// it is known that the name repeats in no snapshot.
struct ReturnCandidate {
    std::uint32_t track = 0;
    std::uint32_t leftTrack = 0;
    std::string_view name;
    std::uint32_t nameHash = 0;  // compare::hashName(name)
    size_t eventIndex = 0;       // its "novi akcionar", which becomes "vratio se"
};

// The track of the last holder that left under each name (an archive can hold a million
// of them), by the names' hashes the pairing computed; the names are the snapshots'.
using LeftTracks = compare::NameIndex<std::uint32_t>;
// The names met more than once in one snapshot, the snapshots' own; no value is kept.
using RepeatedNames = compare::NameIndex<bool>;

class Builder {
  public:
    Builder(std::span<const Snapshot> snapshots, std::vector<double> thresholds)
        : snapshots_(snapshots) {
        std::sort(thresholds.begin(), thresholds.end());
        thresholds.erase(std::unique(thresholds.begin(), thresholds.end()), thresholds.end());
        if (thresholds.size() > 255)
            thresholds.resize(255);
        history_.thresholds = std::move(thresholds);
        history_.snapshots = snapshots;
        trackOf_.resize(snapshots.size());
    }

    History build() {
        if (snapshots_.empty())
            return std::move(history_);
        trackOf_[0].resize(snapshots_[0].entries.size());
        for (std::uint32_t& track : trackOf_[0])
            track = newTrack();
        if (snapshots_.size() > 1)
            linkAll();
        leftByName_ = LeftTracks();  // returners are known now; the memory goes to the cells
        // Each entry is a cell: their memory is made ready on the other core meanwhile.
        size_t entries = 0;
        for (const Snapshot& snapshot : snapshots_)
            entries += snapshot.entries.size();
        std::vector<std::uint32_t> number;
        platform::runSideBySide([&] { number = mergeReturns(); },
                                [&] { history_.cells.resize(entries); });
        collectCells(std::move(number));
        return std::move(history_);
    }

  private:
    std::uint32_t newTrack() { return trackCount_++; }

    // Links each snapshot with the one before, on two cores: while one links snapshot s,
    // the other follows the tracks of the link before (s - 1) and groups the names of page
    // s + 1 by the hashes made a step before; then each hashes half the names of page
    // s + 2 (the first three pages are grouped or hashed before). Each reads only what is
    // done before them, and both take about as long. Four pages' names are kept at a time.
    void linkAll() {
        const size_t count = snapshots_.size();
        std::vector<std::unique_ptr<SnapshotNames>> names(count);
        std::vector<std::vector<std::uint32_t>> hashes(count);  // of pages not grouped yet
        names[0] = std::make_unique<SnapshotNames>(snapshots_[0]);
        noteRepeatedNames(snapshots_[0], *names[0]);
        names[1] = std::make_unique<SnapshotNames>(snapshots_[1]);
        const auto hashHalf = [&](size_t page, bool second) {
            const auto entries = static_cast<std::uint32_t>(snapshots_[page].entries.size());
            const std::uint32_t half = entries / 2;
            SnapshotNames::hashNames(snapshots_[page], second ? half : 0, second ? entries : half,
                                     hashes[page]);
        };
        if (count > 2) {
            const auto entries = static_cast<std::uint32_t>(snapshots_[2].entries.size());
            hashes[2].resize(entries);
            SnapshotNames::hashNames(snapshots_[2], 0, entries, hashes[2]);
        }
        SnapshotLinks followed;  // of snapshot s - 1 with the one before it
        for (std::uint32_t s = 1; s < count; ++s) {
            SnapshotLinks links;
            const bool hashAhead = s + 2 < count;
            if (hashAhead)
                hashes[s + 2].resize(snapshots_[s + 2].entries.size());
            platform::runSideBySide(
                [&] {
                    noteRepeatedNames(snapshots_[s], *names[s]);
                    links =
                        linkSnapshots(snapshots_[s - 1], *names[s - 1], snapshots_[s], *names[s]);
                    if (hashAhead)
                        hashHalf(s + 2, false);
                },
                [&] {
                    if (s > 1)
                        link(s - 1, *names[s - 2], *names[s - 1], followed);
                    if (s + 1 < count) {
                        names[s + 1] = std::make_unique<SnapshotNames>(snapshots_[s + 1],
                                                                       std::move(hashes[s + 1]));
                    }
                    if (hashAhead)
                        hashHalf(s + 2, true);
                });
            if (s > 1)
                names[s - 2].reset();
            followed = std::move(links);
        }
        link(static_cast<std::uint32_t>(count - 1), *names[count - 2], *names[count - 1], followed);
    }

    void noteRepeatedNames(const Snapshot& snapshot, const SnapshotNames& names) {
        for (const std::uint32_t group : names.repeatedGroups()) {
            const std::uint32_t first = names.member(group, 0);
            repeatedNames_.insert(snapshot.name(first), names.hashOf(first));
        }
    }

    void link(std::uint32_t s, const SnapshotNames& previousNames,
              const SnapshotNames& currentNames, const SnapshotLinks& links) {
        if (s == 2)
            reserveEventsAtPace();
        followTracks(s, links);
        addStartEvents(s, links, currentNames);
        addLeaveEvents(s, links, previousNames);
    }

    // Room for the events of every link at the pace of the first one, and a sixteenth
    // more, so that a long archive's list is not copied again and again as it grows.
    void reserveEventsAtPace() {
        std::vector<Event>& events = history_.events;
        const double atPace =
            static_cast<double>(events.size()) * static_cast<double>(snapshots_.size() - 1);
        if (atPace + atPace / 16 < static_cast<double>(events.max_size()) / 2)
            events.reserve(static_cast<size_t>(atPace + atPace / 16));
    }

    // Gives every entry of snapshot `s` its track: its old entry's, or a new one.
    void followTracks(std::uint32_t s, const SnapshotLinks& links) {
        const std::vector<std::uint32_t>& before = trackOf_[s - 1];
        std::vector<std::uint32_t>& after = trackOf_[s];
        after.resize(links.ofNew.size());
        for (std::uint32_t j = 0; j < after.size(); ++j) {
            const std::uint32_t old = links.ofNew[j];
            after[j] = old != kUnlinked ? before[old] : newTrack();
        }
    }

    // The new holders of snapshot `s` (each a possible return of one who left) and the
    // thresholds its continued and new entries cross.
    void addStartEvents(std::uint32_t s, const SnapshotLinks& links,
                        const SnapshotNames& currentNames) {
        const Snapshot& previous = snapshots_[s - 1];
        const Snapshot& current = snapshots_[s];
        const std::vector<std::uint32_t>& after = trackOf_[s];
        for (std::uint32_t j = 0; j < after.size(); ++j) {
            Event base;
            base.snapshot = s;
            base.track = after[j];
            base.entryAfter = j;
            double percentBefore = 0;  // absent before: 0 %
            if (links.ofNew[j] != kUnlinked) {
                base.entryBefore = links.ofNew[j];
                percentBefore = previous.entries[base.entryBefore].percent;
            } else {
                addEvent(base, EventKind::NewHolder);
                const std::string_view name = current.name(j);
                const std::uint32_t left = leftByName_.find(name, currentNames.hashOf(j));
                if (left != LeftTracks::kNone) {
                    returns_.push_back({after[j], leftByName_.value(left), name,
                                        currentNames.hashOf(j), history_.events.size() - 1});
                }
            }
            addCrossings(base, percentBefore, current.entries[j].percent);
        }
    }

    // Old entries no new entry goes on from: their holders are gone.
    void addLeaveEvents(std::uint32_t s, const SnapshotLinks& links,
                        const SnapshotNames& previousNames) {
        const Snapshot& previous = snapshots_[s - 1];
        const std::vector<std::uint32_t>& before = trackOf_[s - 1];
        for (std::uint32_t i = 0; i < links.ofOld.size(); ++i) {
            if (links.ofOld[i] != kUnlinked)
                continue;
            Event base;
            base.snapshot = s;
            base.track = before[i];
            base.entryBefore = i;
            addEvent(base, EventKind::Left);
            addCrossings(base, previous.entries[i].percent, 0);
            const auto left = leftByName_.insert(previous.name(i), previousNames.hashOf(i));
            leftByName_.value(left.place) = before[i];
        }
    }

    void addEvent(const Event& base, EventKind kind, std::uint8_t threshold = 0) {
        Event event = base;
        event.kind = kind;
        event.threshold = threshold;
        history_.events.push_back(event);
    }

    // The percents are the event's (History::valuesOf), given by the caller who has them.
    void addCrossings(const Event& base, double percentBefore, double percentAfter) {
        const std::vector<double>& thresholds = history_.thresholds;
        // Most holders of a large register stay below the lowest threshold: nothing to test.
        if (thresholds.empty() || std::max(percentBefore, percentAfter) < thresholds.front())
            return;
        for (size_t t = 0; t < thresholds.size(); ++t) {
            if (percentBefore < thresholds[t] && thresholds[t] <= percentAfter)
                addEvent(base, EventKind::CrossedUp, static_cast<std::uint8_t>(t));
        }
        for (size_t t = thresholds.size(); t-- > 0;) {
            if (percentBefore >= thresholds[t] && thresholds[t] > percentAfter)
                addEvent(base, EventKind::CrossedDown, static_cast<std::uint8_t>(t));
        }
    }

    // A returner goes on with the track it left, when its name is unique in every snapshot.
    // Gives each track its number among those left, in order of first appearance; the
    // events are numbered here, the cells as they are collected.
    std::vector<std::uint32_t> mergeReturns() {
        std::vector<std::uint32_t> root(trackCount_);
        for (std::uint32_t t = 0; t < trackCount_; ++t)
            root[t] = t;
        for (const ReturnCandidate& candidate : returns_) {
            if (repeatedNames_.find(candidate.name, candidate.nameHash) != RepeatedNames::kNone)
                continue;
            // Candidates come in snapshot order, so the left track already has its root.
            root[candidate.track] = root[candidate.leftTrack];
            history_.events[candidate.eventIndex].kind = EventKind::Returned;
        }
        std::vector<std::uint32_t> number(trackCount_, kNoTrack);
        std::uint32_t count = 0;
        for (std::uint32_t t = 0; t < trackCount_; ++t) {
            if (root[t] == t)
                number[t] = count++;
        }
        for (std::uint32_t t = 0; t < trackCount_; ++t)
            number[t] = number[root[t]];
        for (Event& event : history_.events)
            event.track = number[event.track];
        history_.tracks.resize(count);
        return number;
    }

    // Places every holder's cell with its track, and sums the tracks up. The snapshots are
    // shared out between two cores in two runs of about as many entries each: the earlier
    // run's cells of a track come first, so each side counts and places its own with
    // positions of its own. Counted and placed through small arrays of positions, not
    // through the tracks themselves: a million tracks are too many to touch at random for
    // every cell.
    void collectCells(std::vector<std::uint32_t> number) {
        std::vector<Track>& tracks = history_.tracks;
        const auto trackCount = static_cast<std::uint32_t>(tracks.size());
        const std::uint32_t split = snapshotSplittingEntries();
        std::vector<std::uint32_t> nextOfEarlier(trackCount, 0);
        std::vector<std::uint32_t> nextOfLater(trackCount, 0);
        const auto countCells = [&](std::uint32_t from, std::uint32_t to,
                                    std::vector<std::uint32_t>& counts) {
            for (std::uint32_t s = from; s < to; ++s) {
                for (std::uint32_t& t : trackOf_[s]) {
                    t = number[t];
                    ++counts[t];
                }
            }
        };
        const auto snapshotCount = static_cast<std::uint32_t>(trackOf_.size());
        platform::runSideBySide([&] { countCells(0, split, nextOfEarlier); },
                                [&] { countCells(split, snapshotCount, nextOfLater); });
        number = {};  // the cells are numbered now
        std::uint32_t cellCount = 0;
        for (std::uint32_t t = 0; t < trackCount; ++t) {
            const std::uint32_t earlier = nextOfEarlier[t];
            tracks[t].firstCell = cellCount;
            tracks[t].cellCount = earlier + nextOfLater[t];
            nextOfEarlier[t] = cellCount;
            nextOfLater[t] = cellCount + earlier;
            cellCount += tracks[t].cellCount;
        }
        history_.cells.resize(cellCount);  // as many as made ready
        const auto placeCells = [&](std::uint32_t from, std::uint32_t to,
                                    std::vector<std::uint32_t>& next) {
            for (std::uint32_t s = from; s < to; ++s) {
                for (std::uint32_t j = 0; j < trackOf_[s].size(); ++j)
                    history_.cells[next[trackOf_[s][j]]++] = cellOf(s, j);
                trackOf_[s] = {};  // the cells hold it now
            }
        };
        platform::runSideBySide([&] { placeCells(0, split, nextOfEarlier); },
                                [&] { placeCells(split, snapshotCount, nextOfLater); });
        const std::uint32_t middle = trackCount / 2;
        platform::runSideBySide([&] { summarise(0, middle); },
                                [&] { summarise(middle, trackCount); });
    }

    // The first snapshot of the later run: the two runs hold about as many entries.
    std::uint32_t snapshotSplittingEntries() const {
        size_t total = 0;
        for (const auto& perSnapshot : trackOf_)
            total += perSnapshot.size();
        size_t earlier = 0;
        std::uint32_t s = 0;
        while (s < trackOf_.size() && earlier + trackOf_[s].size() / 2 < total / 2)
            earlier += trackOf_[s++].size();
        return s;
    }

    TrackCell cellOf(std::uint32_t s, std::uint32_t entry) const {
        const std::int64_t count = snapshots_[s].entries[entry].Cnt;
        const bool fits = count > TrackCell::kCountOfEntry && count <= INT32_MAX;
        return {s, entry, fits ? static_cast<std::int32_t>(count) : TrackCell::kCountOfEntry};
    }

    // Names the tracks from `from` to `to` and sums them up.
    void summarise(std::uint32_t from, std::uint32_t to) {
        const auto last = static_cast<std::uint32_t>(snapshots_.size() - 1);
        for (std::uint32_t t = from; t < to; ++t) {
            Track& track = history_.tracks[t];
            const TrackCell& firstCell = history_.cells[track.firstCell];
            track.name = snapshots_[firstCell.snapshot].name(firstCell.entry);
            TrackSummary& summary = track.summary;
            // An absent holder counts as 0 shares: arriving, leaving and coming back with
            // shares are changes.
            std::int64_t holding = 0;
            std::uint32_t seenUpTo = 0;  // the snapshot after the last cell met
            bool first = true;
            for (const TrackCell& cell : history_.cellsOf(track)) {
                const std::int64_t shares = history_.sharesOf(cell);
                if (cell.snapshot > seenUpTo && holding != 0) {
                    ++summary.changeCount;  // gone after the cell before
                    holding = 0;
                }
                if (cell.snapshot > 0 && shares != holding)
                    ++summary.changeCount;
                if (cell.snapshot == 0)
                    summary.firstHolding = shares;
                if (cell.snapshot == last)
                    summary.lastHolding = shares;
                if (first || shares > summary.largestHolding) {
                    summary.largestHolding = shares;
                    summary.largestSnapshot = cell.snapshot;
                    first = false;
                }
                holding = shares;
                seenUpTo = cell.snapshot + 1;
            }
            if (seenUpTo <= last && holding != 0)
                ++summary.changeCount;
            summary.netChange = summary.lastHolding - summary.firstHolding;
        }
    }

    std::span<const Snapshot> snapshots_;
    History history_;
    std::vector<std::vector<std::uint32_t>> trackOf_;  // per snapshot, per entry
    std::uint32_t trackCount_ = 0;
    RepeatedNames repeatedNames_;
    LeftTracks leftByName_;
    std::vector<ReturnCandidate> returns_;
};

}  // namespace

const TrackCell* History::cellAt(const Track& track, std::uint32_t snapshot) const {
    const auto span = cellsOf(track);
    const auto at = std::lower_bound(
        span.begin(), span.end(), snapshot,
        [](const TrackCell& cell, std::uint32_t wanted) { return cell.snapshot < wanted; });
    return at != span.end() && at->snapshot == snapshot ? &*at : nullptr;
}

History buildHistory(std::span<const Snapshot> snapshots, const std::vector<double>& thresholds) {
    return Builder(snapshots, thresholds).build();
}

}  // namespace history
