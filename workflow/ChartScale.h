#pragma once
// What the history's chart writes along its axes, without drawing it: round ticks for the
// holdings and percents, which pages get a date label, and which labels of a column fit
// without overlapping. The window and the browser page both draw from these, so the two
// charts read alike.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace workflow {

struct ChartNumberFormat {
    std::string thousandsSeparator = ".";  // Windows-1250
    char decimalPoint = ',';
    bool percent = false;  // " %" after the number
};

// The format of the program's regional settings: its thousands separator and the decimal
// separator numbers are written with.
ChartNumberFormat chartNumberFormat(bool percent);

struct ValueTicks {
    double top = 1;                   // the axis ends here: the first tick above the highest
    double step = 1;                  // 1, 2 or 5 times a power of ten
    int decimals = 0;                 // that the step needs
    std::vector<double> values;       // 0, step, 2 step ... top
    std::vector<std::string> labels;  // Windows-1250, as the axis writes them
};

// Ticks from 0 at the smallest round step that leaves at most `maxIntervals` between 0 and
// the first tick above `highest`. Holdings step by whole shares, percents by hundredths.
ValueTicks valueTicks(double highest, int maxIntervals, const ChartNumberFormat& format);

// A value as the chart writes it: grouped, with `decimals` places and the percent sign.
std::string chartNumber(double value, int decimals, const ChartNumberFormat& format);

// Of labels `width` wide centred at `positions` (ascending), the indices of those drawn so
// that none overlaps: the first, then each that clears the last one drawn; the last label
// takes the place of the one before it when the two would collide.
std::vector<std::size_t> spacedLabels(const std::vector<double>& positions, double width);

// The pages (by their days since 1970, ascending) whose dates are written under a time
// axis `axisWidth` long, each date label `labelWidth` wide: only pages, none overlapping.
std::vector<std::size_t> dateLabelPages(const std::vector<std::int64_t>& days, double axisWidth,
                                        double labelWidth);

}  // namespace workflow
