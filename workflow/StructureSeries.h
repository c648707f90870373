#pragma once
// What the charts of the ownership structure draw, page by page: the concentration's
// figures, and the percent of each page's shares held by each kind of holder.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "history/HolderKinds.h"
#include "history/StructureGrid.h"

namespace workflow {

struct StructureSeries {
    std::vector<std::string> dates;  // "01.01.2026.", Windows-1250
    std::vector<double> top1;
    std::vector<double> top5;
    std::vector<double> below5;
    std::vector<double> hhi;
    // By history::HolderKind: the kind's shares as a percent of the page's (0 when the
    // page holds none), so that a page's kinds add up to 100.
    std::array<std::vector<double>, history::kHolderKindCount> kindPercents;
};

// The concentration chart's lines, in its legend's order: the percents on one axis, the
// Herfindahl-Hirschman index (0-10,000) on an axis of its own.
struct ConcentrationLine {
    const char* caption;  // Windows-1250, as the legend names it
    std::vector<double> StructureSeries::*values;
    bool ownAxis;
};
inline constexpr std::array<ConcentrationLine, 4> kConcentrationLines = {{
    {"Najve\xe6i %", &StructureSeries::top1, false},
    {"Prvih 5 %", &StructureSeries::top5, false},
    {"Ispod 5 %", &StructureSeries::below5, false},
    {"HHI", &StructureSeries::hhi, true},
}};

StructureSeries structureSeriesOf(std::span<const history::PageStructure> pages);

}  // namespace workflow
