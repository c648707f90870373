#pragma once
// How concentrated a page's ownership is, from its counts alone: the largest holdings'
// summed shares, the Herfindahl-Hirschman index, the holders of at least 5 % and the
// shares of the others (a proxy for the free float). Repeated names are separate entries.

#include <cstdint>
#include <span>

#include "history/Snapshot.h"

namespace history {

// Percents are of `shares`, 0-100; `hhi` is the sum of the squared percents, 0-10,000.
// A page whose counts sum to 0 has every figure 0.
struct Concentration {
    std::int64_t shares = 0;   // the sum of the counts
    std::int64_t holders = 0;  // entries with more than 0 shares
    double top1 = 0;           // the largest entry's percent
    double top5 = 0;           // the 5 largest entries' summed percents
    double top10 = 0;
    double hhi = 0;
    std::int64_t major = 0;  // entries with at least 5 %: count * 20 >= shares
    double below5 = 0;       // the summed percents of the entries under 5 %
};

Concentration concentrationOf(std::span<const std::int64_t> counts);
Concentration concentrationOf(const Snapshot& snapshot);

}  // namespace history
