/*
 * Computes the concentration figures of a set of share counts, taken either from a plain span or
 * from a snapshot's entries, through one template that reads a count by index. A first pass sums
 * the shares. A second pass counts holders, splits entries into major and below-5 %, sums the
 * squared counts and keeps a running top ten; the percents are derived at the end.
 */
#include "history/Concentration.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace history {
namespace {

constexpr size_t kLargestKept = 10;
constexpr double kPercent = 100;
constexpr std::int64_t kMajorDivisor = 20;  // 5 % of the shares

// The ten largest counts met so far, largest first: one pass, no sort of the page.
class LargestCounts {
  public:
    // Insertion into a list kept largest first. With [9, 7, 4], offering 8 shifts 4 and 7 down and
    // gives [9, 8, 7, 4]. When the list is full, a count no larger than the smallest is dropped;
    // otherwise the smallest is overwritten. Equal counts stay behind earlier ones.
    void offer(std::int64_t count) {
        if (size_ == kLargestKept && count <= kept_[kLargestKept - 1])
            return;
        size_t at = std::min(size_, kLargestKept - 1);
        while (at > 0 && kept_[at - 1] < count) {
            kept_[at] = kept_[at - 1];
            --at;
        }
        kept_[at] = count;
        size_ = std::min(size_ + 1, kLargestKept);
    }
    // Asking for more than are kept sums only those kept.
    std::int64_t sumOfFirst(size_t n) const {
        std::int64_t sum = 0;
        for (size_t i = 0; i < std::min(n, size_); ++i)
            sum += kept_[i];
        return sum;
    }

  private:
    std::array<std::int64_t, kLargestKept> kept_{};
    size_t size_ = 0;
};

template <typename CountOf>
Concentration concentrationOfCounts(size_t entries, CountOf countOf) {
    Concentration result;
    for (size_t i = 0; i < entries; ++i)
        result.shares += countOf(i);
    // A zero total returns before any division, leaving every figure 0.
    if (result.shares == 0)
        return result;
    const std::int64_t shares = result.shares;
    const auto percentOf = [shares](std::int64_t count) {
        return static_cast<double>(count) * kPercent / static_cast<double>(shares);
    };
    LargestCounts largest;
    std::int64_t belowCounts = 0;
    double squaredCounts = 0;  // scaled to squared percents once, after the loop
    for (size_t i = 0; i < entries; ++i) {
        const std::int64_t count = countOf(i);
        if (count > 0)
            ++result.holders;
        // An exact integer test: with 1,000 shares, 50 counts as major (1,000 ≥ 1,000), while 49
        // (980) counts towards below5.
        if (count * kMajorDivisor >= shares)
            ++result.major;
        else
            belowCounts += count;
        const auto real = static_cast<double>(count);
        squaredCounts += real * real;
        largest.offer(count);
    }
    constexpr size_t kTop5 = 5;
    result.top1 = percentOf(largest.sumOfFirst(1));
    result.top5 = percentOf(largest.sumOfFirst(kTop5));
    result.top10 = percentOf(largest.sumOfFirst(kLargestKept));
    // Scaling the sum of squared counts by (100 / shares)² gives the sum of squared percents: two
    // entries of 50 out of 100 give 2,500 + 2,500 = 5,000.
    const double percentPerShare = kPercent / static_cast<double>(shares);
    result.hhi = squaredCounts * percentPerShare * percentPerShare;
    result.below5 = percentOf(belowCounts);
    return result;
}

}  // namespace

Concentration concentrationOf(std::span<const std::int64_t> counts) {
    return concentrationOfCounts(counts.size(), [counts](size_t i) { return counts[i]; });
}

Concentration concentrationOf(const Snapshot& snapshot) {
    const std::vector<SnapshotEntry>& entries = snapshot.entries;
    return concentrationOfCounts(entries.size(), [&entries](size_t i) { return entries[i].Cnt; });
}

}  // namespace history
