/*
 * Gives the default percent thresholds, prints a threshold with a decimal comma, and turns an
 * event into its before and after values and its message text.
 */
#include <cmath>
#include <cstdio>

#include "history/History.h"
#include "history/Messages.h"

namespace history {

std::vector<double> defaultThresholds() {
    return {5, 10, 15, 20, 25, 30, 50, 75};
}

std::string thresholdText(double threshold) {
    std::string result;
    // Whole numbers below 1e9 print as integers (25 gives "25"); any other value goes through %.4g
    // (2.5 gives "2.5"), and every dot then becomes a comma, giving "2,5".
    if (threshold == std::floor(threshold) && std::fabs(threshold) < 1e9) {
        result = std::to_string(static_cast<long long>(threshold));
    } else {
        char text[32];
        std::snprintf(text, sizeof text, "%.4g", threshold);
        result = text;
    }
    for (char& c : result) {
        if (c == '.')
            c = ',';
    }
    return result;
}

// entryBefore indexes the snapshot before the event's, and entryAfter the event's own. A side
// equal to kNoEntry keeps its default values and is marked absent.
EventValues History::valuesOf(const Event& event) const {
    EventValues values;
    if (event.entryBefore != kNoEntry) {
        const SnapshotEntry& before = snapshots[event.snapshot - 1].entries[event.entryBefore];
        values.sharesBefore = before.Cnt;
        values.percentBefore = before.percent;
        values.presentBefore = true;
    }
    if (event.entryAfter != kNoEntry) {
        const SnapshotEntry& after = snapshots[event.snapshot].entries[event.entryAfter];
        values.sharesAfter = after.Cnt;
        values.percentAfter = after.percent;
        values.presentAfter = true;
    }
    return values;
}

std::string History::textOf(const Event& event) const {
    switch (event.kind) {
        case EventKind::NewHolder:
            return messages::kNewHolder;
        case EventKind::Left:
            return messages::kHolderLeft;
        case EventKind::Returned:
            return messages::kHolderReturned;
        case EventKind::CrossedUp:
            // event.threshold is an index into the history's thresholds, and the text ends with "
            // %".
            return messages::kCrossedUp + thresholdText(thresholds[event.threshold]) + " %";
        case EventKind::CrossedDown:
            return messages::kCrossedDown + thresholdText(thresholds[event.threshold]) + " %";
    }
    // Reached only for a kind outside the enumerators; it gives an empty text.
    return {};
}

}  // namespace history
