#pragma once
// Every holder's history across the snapshots: one track per holder, built by linking
// each snapshot's holders one to one with the one before's (a name met once on both is
// paired as the two-state comparison pairs it), the events seen along the tracks, and a
// summary of each track.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/Snapshot.h"

namespace history {

inline constexpr std::uint32_t kNoTrack = UINT32_MAX;

// 5, 10, 15, 20, 25, 30, 50 and 75 %: the usual disclosure thresholds for major holdings
// (25 % is also where a takeover bid becomes mandatory).
std::vector<double> defaultThresholds();

enum class EventKind : std::uint8_t {
    NewHolder,    // first seen after the first snapshot
    Left,         // gone from the list
    Returned,     // back under a name that is unique in every snapshot
    CrossedUp,    // before < threshold <= after
    CrossedDown,  // before >= threshold > after
};

inline constexpr std::uint32_t kNoEntry = UINT32_MAX;

// Small, because a long archive of large pages has millions: the holdings and percents
// are the entries' (History::valuesOf).
struct Event {
    std::uint32_t snapshot = 0;  // where it is seen (the pair ends there)
    std::uint32_t track = 0;
    std::uint32_t entryBefore = kNoEntry;  // in the snapshot before; none when absent there
    std::uint32_t entryAfter = kNoEntry;   // in `snapshot`; none when gone
    EventKind kind = EventKind::NewHolder;
    std::uint8_t threshold = 0;  // crossings: index into History::thresholds
};

// An event's holdings and percents; an absent holder counts as 0 shares and 0 %.
struct EventValues {
    std::int64_t sharesBefore = 0;
    std::int64_t sharesAfter = 0;
    double percentBefore = 0;
    double percentAfter = 0;
    bool presentBefore = false;
    bool presentAfter = false;
};

// A holder in a snapshot: the snapshot and the entry's index in it.
struct TrackCell {
    // A count that does not fit 32 bits is read from the entry (History::sharesOf).
    static constexpr std::int32_t kCountOfEntry = INT32_MIN;

    std::uint32_t snapshot = 0;
    std::uint32_t entry = 0;
    // The entry's count where it fits, so that a track is read without its snapshots.
    std::int32_t shares = kCountOfEntry;
};

struct TrackSummary {
    std::int64_t firstHolding = 0;  // at the first snapshot; 0 when absent there
    std::int64_t lastHolding = 0;   // at the last snapshot; 0 when absent there
    std::int64_t netChange = 0;     // last - first
    std::int64_t largestHolding = 0;
    std::uint32_t largestSnapshot = 0;  // the first snapshot with the largest holding
    std::uint32_t changeCount = 0;      // snapshots whose holding differs from the one before
};

struct Track {
    std::string_view name;  // Windows-1250, as read; held by the snapshots
    std::uint32_t firstCell = 0;
    std::uint32_t cellCount = 0;
    TrackSummary summary;
};

struct History {
    std::span<const Snapshot> snapshots;
    std::vector<double> thresholds;  // ascending
    std::vector<Track> tracks;       // in order of first appearance
    std::vector<TrackCell> cells;    // track after track, each in snapshot order
    std::vector<Event> events;       // by snapshot

    std::span<const TrackCell> cellsOf(const Track& track) const {
        return std::span<const TrackCell>(cells).subspan(track.firstCell, track.cellCount);
    }
    // The track's cell in a snapshot, or nullptr when the holder is absent there.
    const TrackCell* cellAt(const Track& track, std::uint32_t snapshot) const;
    const SnapshotEntry& entryOf(const TrackCell& cell) const {
        return snapshots[cell.snapshot].entries[cell.entry];
    }
    std::int64_t sharesOf(const TrackCell& cell) const {
        return cell.shares != TrackCell::kCountOfEntry ? cell.shares : entryOf(cell).Cnt;
    }
    EventValues valuesOf(const Event& event) const;
    // "novi akcionar", "iza\x9aao", "vratio se", "pre\x9aao 25 %", "pao ispod 5 %".
    std::string textOf(const Event& event) const;
};

// Builds the history of `snapshots` (ordered by date). The snapshots must outlive it.
// Fewer than two snapshots give tracks without events. At most 255 thresholds count.
History buildHistory(std::span<const Snapshot> snapshots,
                     const std::vector<double>& thresholds = defaultThresholds());

// "25" for 25, "2,5" for 2.5.
std::string thresholdText(double threshold);

}  // namespace history
