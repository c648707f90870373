#include <cmath>
#include <cstdio>

#include "history/History.h"
#include "history/Messages.h"

namespace history {

std::vector<double> defaultThresholds() {
    return {5, 10, 15, 20, 25, 30, 50, 75};
}

std::string thresholdText(double threshold) {
    char text[32];
    if (threshold == std::floor(threshold) && std::fabs(threshold) < 1e9) {
        std::snprintf(text, sizeof text, "%.0f", threshold);
    } else {
        std::snprintf(text, sizeof text, "%.4g", threshold);
    }
    std::string result = text;
    for (char& c : result) {
        if (c == '.')
            c = ',';
    }
    return result;
}

std::string Event::text() const {
    switch (kind) {
        case EventKind::NewHolder:
            return messages::kNewHolder;
        case EventKind::Left:
            return messages::kHolderLeft;
        case EventKind::Returned:
            return messages::kHolderReturned;
        case EventKind::CrossedUp:
            return messages::kCrossedUp + thresholdText(threshold) + " %";
        case EventKind::CrossedDown:
            return messages::kCrossedDown + thresholdText(threshold) + " %";
    }
    return {};
}

}  // namespace history
