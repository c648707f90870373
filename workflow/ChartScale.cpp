/*
 * Works out what the history's chart writes along its axes. valueTicks asks roundStep for the
 * smallest round step that fits, counts the ticks with intervalsUpTo, and labels each one through
 * chartNumber in the format that chartNumberFormat reads from the regional settings.
 * dateLabelPages places each page's day along the axis in proportion to its distance from the
 * first day, and spacedLabels then keeps the labels that do not overlap.
 */
#include "workflow/ChartScale.h"

#include "platform/RegionalSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace workflow {
namespace {

// Percents are written with two decimals at most, so they step by a hundredth at least.
constexpr double kSmallestPercentStep = 0.01;
// Tried in rising order within each power of ten, so the first factor that fits is the smallest
// step.
constexpr std::array<double, 3> kRoundFactors = {1, 2, 5};

// The index of the first tick strictly above `highest`: the axis ends there.
long long intervalsUpTo(double highest, double step) {
    // Example: highest 7, step 2 gives floor(3.5)+1 = 4 intervals, so the axis ends at 8. Highest
    // 8 gives floor(4)+1 = 5 and ends at 10, because a value lying on a tick still gets one above
    // it. The 1e-9 keeps 0.3/0.1, which is 2.9999999999999996, from flooring to 2.
    return static_cast<long long>(std::floor(highest / step + 1e-9)) + 1;
}

// The smallest of 1, 2 or 5 times a power of ten (from `smallest` up) that leaves at most
// `maxIntervals` up to the first tick above `highest`.
double roundStep(double highest, int maxIntervals, double smallest) {
    // The loop ends only when maxIntervals is at least 1, which valueTicks ensures: once the step
    // passes highest, the count is 1. Example: highest 23, maxIntervals 5: step 1 gives 24 and
    // step 2 gives 12, so step 5 is chosen with 5 intervals.
    for (double power = smallest;; power *= 10) {
        for (const double factor : kRoundFactors) {
            if (intervalsUpTo(highest, power * factor) <= maxIntervals)
                return power * factor;
        }
    }
}

// The places the step needs, at most six: 5 gives 0 and 0.05 gives 2. The 1e-6 tolerance absorbs
// products like 0.05*100 = 5.000000000000001.
int decimalsOf(double step) {
    int decimals = 0;
    while (decimals < 6 && std::abs(step * std::pow(10, decimals) -
                                    std::round(step * std::pow(10, decimals))) > 1e-6)
        ++decimals;
    return decimals;
}

}  // namespace

ChartNumberFormat chartNumberFormat(bool percent) {
    const std::string_view point = platform::decimalSeparator();
    // Falls back to ',' when the regional decimal separator is not one byte.
    return {platform::thousandsSeparator(), point.size() == 1 ? point[0] : ',', percent};
}

ValueTicks valueTicks(double highest, int maxIntervals, const ChartNumberFormat& format) {
    // A limit below 1 would let roundStep loop forever; a negative highest is charted as 0, which
    // gives the ticks 0 and one step.
    maxIntervals = std::max(maxIntervals, 1);
    highest = std::max(highest, 0.0);
    ValueTicks ticks;
    const double step = roundStep(highest, maxIntervals, format.percent ? kSmallestPercentStep : 1);
    const long long intervals = intervalsUpTo(highest, step);
    ticks.step = step;
    // The first tick strictly above highest, so the top line never touches the highest value.
    ticks.top = static_cast<double>(intervals) * step;
    ticks.decimals = decimalsOf(step);
    // Inclusive of both ends: intervals+1 values, from 0 to top.
    for (long long i = 0; i <= intervals; ++i) {
        const double value = static_cast<double>(i) * step;
        ticks.values.push_back(value);
        ticks.labels.push_back(chartNumber(value, ticks.decimals, format));
    }
    return ticks;
}

std::string chartNumber(double value, int decimals, const ChartNumberFormat& format) {
    std::array<char, 64> buffer{};
    // The magnitude is printed without a sign; the minus sign is added separately so the grouping
    // loop sees digits only.
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, std::abs(value));
    const std::string digits = buffer.data();
    const std::size_t point = digits.find('.');
    const std::string whole = digits.substr(0, point);
    // The minus sign is written only when the rounded value is not zero: -0.004 with 2 decimals
    // becomes "0,00", not "-0,00".
    std::string text = value < 0 && std::round(value * std::pow(10, decimals)) != 0 ? "-" : "";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes before each digit whose count from the right is a multiple of three:
        // "1234567" becomes "1.234.567".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            text += format.thousandsSeparator;
        text += whole[i];
    }
    if (point != std::string::npos)
        text += format.decimalPoint + digits.substr(point + 1);
    if (format.percent)
        text += " %";
    return text;
}

std::vector<std::size_t> spacedLabels(const std::vector<double>& positions, double width) {
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (shown.empty() || positions[i] - positions[shown.back()] >= width) {
            shown.push_back(i);
        } else if (i + 1 == positions.size() && shown.size() >= 2 &&
                   positions[i] - positions[shown[shown.size() - 2]] >= width) {
            shown.back() = i;
        }
    }
    return shown;
}

std::vector<std::size_t> dateLabelPages(const std::vector<std::int64_t>& days, double axisWidth,
                                        double labelWidth) {
    if (days.empty())
        return {};
    // A span of zero (one page, or all on one day) puts every label at 0, so only the first is
    // kept.
    const double span = static_cast<double>(days.back() - days.front());
    std::vector<double> positions;
    positions.reserve(days.size());
    for (const std::int64_t day : days) {
        positions.push_back(span > 0 ? static_cast<double>(day - days.front()) / span * axisWidth
                                     : 0);
    }
    return spacedLabels(positions, labelWidth);
}

}  // namespace workflow
