// The charts' series of the ownership structure: one point per page in the pages' order,
// and each kind's percent of the page's shares, which add up to 100 (0 on an empty page).

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "workflow/StructureSeries.h"

namespace workflow {
namespace {

using history::HolderKind;

// Builds one page's structure: the label, the concentration figures as given, and each listed kind
// set to {1, count}; kinds that are not listed keep their defaults.
history::PageStructure page(const char* label, std::int64_t shares, double top1, double hhi,
                            const std::vector<std::pair<HolderKind, std::int64_t>>& held) {
    history::PageStructure structure;
    structure.label = label;
    structure.concentration.shares = shares;
    structure.concentration.top1 = top1;
    structure.concentration.hhi = hhi;
    for (const auto& [kind, count] : held)
        structure.kinds[static_cast<size_t>(kind)] = {1, count};
    return structure;
}

// The series holds one vector per kind, indexed by the kind's value, with one entry per page.
double kindPercent(const StructureSeries& series, HolderKind kind, size_t page) {
    return series.kindPercents[static_cast<size_t>(kind)][page];
}

TEST(StructureSeries, OnePointPerPageAndEachKindsPercentOfTheShares) {
    // On the first page the four kinds add up to 1,000,000 shares, so Custody's 414,100 is 41.41
    // percent and Fund's 192,340 is 19.234. On the third page Bank holds 4 of 8 shares, which is
    // 50.
    const std::vector<history::PageStructure> pages = {
        page("01.01.2026.", 1'000'000, 41.41, 2230.7,
             {{HolderKind::Custody, 414'100},
              {HolderKind::Fund, 192'340},
              {HolderKind::Company, 87'500},
              {HolderKind::Person, 306'060}}),
        page("01.02.2026.", 0, 0, 0, {}),
        page("01.03.2026.", 8, 50, 5000, {{HolderKind::Bank, 4}, {HolderKind::State, 4}})};
    const StructureSeries series = structureSeriesOf(pages);

    EXPECT_EQ(series.dates,
              (std::vector<std::string>{"01.01.2026.", "01.02.2026.", "01.03.2026."}));
    EXPECT_EQ(series.top1, (std::vector<double>{41.41, 0, 50}));
    EXPECT_EQ(series.hhi, (std::vector<double>{2230.7, 0, 5000}));
    EXPECT_DOUBLE_EQ(kindPercent(series, HolderKind::Custody, 0), 41.41);
    EXPECT_DOUBLE_EQ(kindPercent(series, HolderKind::Fund, 0), 19.234);
    EXPECT_DOUBLE_EQ(kindPercent(series, HolderKind::Bank, 2), 50);
    // Every page's kinds must add up to 100, except the empty page at index 1, where all of them
    // are 0 rather than a division by zero.
    for (size_t p = 0; p < pages.size(); ++p) {
        double sum = 0;
        for (HolderKind kind : history::kHolderKinds)
            sum += kindPercent(series, kind, p);
        EXPECT_NEAR(sum, p == 1 ? 0 : 100, 1e-9) << pages[p].label;
    }
}

TEST(StructureSeries, NoPagesGiveEmptySeries) {
    // The empty series must also keep one vector per kind, each of them empty.
    const StructureSeries series = structureSeriesOf({});
    EXPECT_TRUE(series.dates.empty());
    EXPECT_TRUE(series.below5.empty());
    for (const std::vector<double>& kind : series.kindPercents)
        EXPECT_TRUE(kind.empty());
}

}  // namespace
}  // namespace workflow
