/*
 * Turns per-page structure figures into parallel chart series, with one entry per page, in page
 * order, in every vector.
 */
#include "workflow/StructureSeries.h"

namespace workflow {

StructureSeries structureSeriesOf(std::span<const history::PageStructure> pages) {
    StructureSeries series;
    for (const history::PageStructure& page : pages) {
        const history::Concentration& c = page.concentration;
        series.dates.push_back(page.label);
        series.top1.push_back(c.top1);
        series.top5.push_back(c.top5);
        series.below5.push_back(c.below5);
        series.hhi.push_back(c.hhi);
        for (size_t kind = 0; kind < history::kHolderKindCount; ++kind) {
            const double held = static_cast<double>(page.kinds[kind].shares);
            // For example, a kind holding 250 of a page's 1,000 shares gives 25. A page with no
            // shares gives 0 for every kind instead of dividing by zero.
            series.kindPercents[kind].push_back(
                c.shares > 0 ? held * 100 / static_cast<double>(c.shares) : 0);
        }
    }
    return series;
}

}  // namespace workflow
