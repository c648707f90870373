// Tracks are chains of the links the ranking page shows between consecutive snapshots: a
// row with an old and a new entry continues the old entry's track, a row with only a new
// entry starts one, a row with only an old entry ends one. Pairing a snapshot with the one
// before is linear in their holders, so a history is linear in all entries.

#include "history/History.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "compare/PairingPartners.h"

namespace history {
namespace {

using compare::kNoPartner;

// Names are remembered by a 64-bit hash: an archive can hold a million distinct names.
// Two names with one hash could only make a returner look like a newcomer.
std::uint64_t nameKey(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}

// A track that may be the return of a holder who left: merged with it at the end, once
// it is known that the name repeats in no snapshot.
struct ReturnCandidate {
    std::uint32_t track = 0;
    std::uint32_t leftTrack = 0;
    std::uint64_t name = 0;
    size_t eventIndex = 0;  // its "novi akcionar", which becomes "vratio se"
};

// The last holder that left under a name: its track and the entry it left from.
struct LeftHolder {
    std::uint32_t track = 0;
    std::uint32_t snapshot = 0;
    std::uint32_t entry = 0;
};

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
        compare::TMy_FirmaArray previous = snapshots_[0].firmaArray();
        trackOf_[0].resize(previous.size());
        for (std::uint32_t i = 0; i < previous.size(); ++i)
            trackOf_[0][i] = newTrack();
        for (std::uint32_t s = 1; s < snapshots_.size(); ++s) {
            compare::TMy_FirmaArray current = snapshots_[s].firmaArray();
            const compare::PairingPartners partners = compare::PairFirmaArrays(previous, current);
            noteRepeatedNames(previous);
            noteRepeatedNames(current);
            link(s, previous, current, partners);
            previous = std::move(current);
        }
        mergeReturns();
        collectCells();
        summarise();
        return std::move(history_);
    }

  private:
    std::uint32_t newTrack() { return trackCount_++; }

    void noteRepeatedNames(const compare::TMy_FirmaArray& list) {
        for (const auto& entry : list) {
            if (entry.DupNo == 1)
                repeatedNames_.insert(nameKey(entry.Name));
        }
    }

    // NOLINTNEXTLINE(readability-function-size): left whole while the history is being built
    void link(std::uint32_t s, const compare::TMy_FirmaArray& previous,
              const compare::TMy_FirmaArray& current, const compare::PairingPartners& partners) {
        const std::vector<std::uint32_t>& before = trackOf_[s - 1];
        std::vector<std::uint32_t>& after = trackOf_[s];
        after.assign(current.size(), kNoTrack);
        std::vector<bool> continued(previous.size(), false);
        enum class Start : std::uint8_t { Continued, New, Joined };
        std::vector<Start> start(current.size(), Start::New);

        // The new entry that an old entry's own pairing names goes on with its track first;
        // other new entries naming the same old entry (a repeated name) start a track.
        for (std::uint32_t j = 0; j < current.size(); ++j) {
            const std::uint32_t p = partners.ofNew[j];
            if (p != kNoPartner && partners.ofOld[p] == j) {
                after[j] = before[p];
                continued[p] = true;
                start[j] = Start::Continued;
            }
        }
        for (std::uint32_t j = 0; j < current.size(); ++j) {
            if (after[j] != kNoTrack)
                continue;
            const std::uint32_t p = partners.ofNew[j];
            if (p != kNoPartner && !continued[p]) {
                after[j] = before[p];
                continued[p] = true;
                start[j] = Start::Continued;
            } else if (p != kNoPartner) {
                after[j] = newTrack();
                start[j] = Start::Joined;
                history_.joinedStarts.push_back({s, j, p});
            } else {
                after[j] = newTrack();
            }
        }

        for (std::uint32_t j = 0; j < current.size(); ++j) {
            if (start[j] == Start::Joined)
                continue;
            Event base;
            base.snapshot = s;
            base.track = after[j];
            base.entryAfter = j;
            if (start[j] == Start::Continued) {
                base.entryBefore = partners.ofNew[j];
            } else {
                addEvent(base, EventKind::NewHolder);
                const auto left = leftByName_.find(nameKey(current[j].Name));
                if (left != leftByName_.end() &&
                    snapshots_[left->second.snapshot].name(left->second.entry) == current[j].Name) {
                    returns_.push_back(
                        {after[j], left->second.track, left->first, history_.events.size() - 1});
                }
            }
            addCrossings(base);
        }
        // Old entries no row goes on from: the ranking page lists those without a partner
        // as gone; one whose partner went on with another track ends without an event.
        for (std::uint32_t i = 0; i < previous.size(); ++i) {
            if (continued[i] || partners.ofOld[i] != kNoPartner)
                continue;
            Event base;
            base.snapshot = s;
            base.track = before[i];
            base.entryBefore = i;
            addEvent(base, EventKind::Left);
            addCrossings(base);
            leftByName_[nameKey(previous[i].Name)] = {before[i], s - 1, i};
        }
    }

    void addEvent(const Event& base, EventKind kind, std::uint8_t threshold = 0) {
        Event event = base;
        event.kind = kind;
        event.threshold = threshold;
        history_.events.push_back(event);
    }

    void addCrossings(const Event& base) {
        const EventValues values = history_.valuesOf(base);
        const std::vector<double>& thresholds = history_.thresholds;
        for (size_t t = 0; t < thresholds.size(); ++t) {
            if (values.percentBefore < thresholds[t] && thresholds[t] <= values.percentAfter)
                addEvent(base, EventKind::CrossedUp, static_cast<std::uint8_t>(t));
        }
        for (size_t t = thresholds.size(); t-- > 0;) {
            if (values.percentBefore >= thresholds[t] && thresholds[t] > values.percentAfter)
                addEvent(base, EventKind::CrossedDown, static_cast<std::uint8_t>(t));
        }
    }

    // A returner goes on with the track it left, when its name is unique in every snapshot.
    void mergeReturns() {
        std::vector<std::uint32_t> root(trackCount_);
        for (std::uint32_t t = 0; t < trackCount_; ++t)
            root[t] = t;
        for (const ReturnCandidate& candidate : returns_) {
            if (repeatedNames_.contains(candidate.name))
                continue;
            // Candidates come in snapshot order, so the left track already has its root.
            root[candidate.track] = root[candidate.leftTrack];
            history_.events[candidate.eventIndex].kind = EventKind::Returned;
        }
        // Number the tracks left in order of first appearance.
        std::vector<std::uint32_t> number(trackCount_, kNoTrack);
        std::uint32_t count = 0;
        for (std::uint32_t t = 0; t < trackCount_; ++t) {
            if (root[t] == t)
                number[t] = count++;
        }
        for (std::uint32_t t = 0; t < trackCount_; ++t)
            number[t] = number[root[t]];
        for (auto& tracks : trackOf_) {
            for (std::uint32_t& t : tracks)
                t = number[t];
        }
        for (Event& event : history_.events)
            event.track = number[event.track];
        history_.tracks.resize(count);
    }

    void collectCells() {
        std::vector<Track>& tracks = history_.tracks;
        size_t total = 0;
        for (const auto& perSnapshot : trackOf_) {
            for (std::uint32_t t : perSnapshot)
                ++tracks[t].cellCount;
            total += perSnapshot.size();
        }
        std::uint32_t offset = 0;
        for (Track& track : tracks) {
            track.firstCell = offset;
            offset += track.cellCount;
            track.cellCount = 0;
        }
        history_.cells.resize(total);
        for (std::uint32_t s = 0; s < trackOf_.size(); ++s) {
            for (std::uint32_t j = 0; j < trackOf_[s].size(); ++j) {
                Track& track = tracks[trackOf_[s][j]];
                history_.cells[track.firstCell + track.cellCount++] = {s, j};
            }
            trackOf_[s] = {};  // the cells hold it now
        }
        for (Track& track : tracks) {
            const TrackCell& first = history_.cells[track.firstCell];
            track.name = snapshots_[first.snapshot].name(first.entry);
        }
    }

    void summarise() {
        const auto last = static_cast<std::uint32_t>(snapshots_.size() - 1);
        for (Track& track : history_.tracks) {
            TrackSummary& summary = track.summary;
            // An absent holder counts as 0 shares: arriving, leaving and coming back with
            // shares are changes.
            std::int32_t holding = 0;
            std::uint32_t seenUpTo = 0;  // the snapshot after the last cell met
            bool first = true;
            for (const TrackCell& cell : history_.cellsOf(track)) {
                const std::int32_t shares = history_.entryOf(cell).Cnt;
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
            summary.netChange = std::int64_t{summary.lastHolding} - summary.firstHolding;
        }
    }

    std::span<const Snapshot> snapshots_;
    History history_;
    std::vector<std::vector<std::uint32_t>> trackOf_;  // per snapshot, per entry
    std::uint32_t trackCount_ = 0;
    std::unordered_set<std::uint64_t> repeatedNames_;
    std::unordered_map<std::uint64_t, LeftHolder> leftByName_;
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
