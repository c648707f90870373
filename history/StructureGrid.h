#pragma once
// The ownership structure of every page of a history as a grid of the grid view model
// ("Struktura"), so that the grid export and the clipboard text serve it as they serve
// the other grids: one row per page, its concentration and its holders by kind.

#include <span>
#include <string>
#include <vector>

#include "grid/GridView.h"
#include "grid/MemData.h"
#include "history/Concentration.h"
#include "history/HolderKinds.h"

namespace history {

struct PageStructure {
    std::string label;  // the page's date, "01.03.2026."
    CalendarDate date;
    Concentration concentration;
    KindBreakdown kinds{};
};

// In the snapshots' order.
std::vector<PageStructure> structureOf(std::span<const Snapshot> snapshots,
                                       const HolderKinds& kinds);

// Percents with two decimals, the decimal sign a comma where the thousands are grouped
// with a point (so that "12.50" is never read as twelve hundred and fifty).
class PercentEditProperties : public grid::TcxCurrencyEditProperties {
  public:
    PercentEditProperties();
    void AppendDisplayText(const grid::FieldValue& value, std::string& out) const override;
};

// Fields: Datum, Holders ("Akcionara"), Shares ("Akcija"), Top1, Top5, Top10, Hhi, Major,
// Below5, then for each kind in kHolderKinds <key>Holders and <key>Shares, and RecNumber.
void fillStructureTable(grid::TdxMemData& table, std::span<const PageStructure> pages);

// The table and its grid, made for one set of pages.
class StructureGrid {
  public:
    explicit StructureGrid(std::span<const PageStructure> pages);
    StructureGrid(const StructureGrid&) = delete;
    StructureGrid& operator=(const StructureGrid&) = delete;

    grid::TdxMemData dbStruktura;
    grid::TDataSource srcStruktura;
    grid::TcxGrid gridStruktura;
    grid::TcxGridDBTableView* viewStruktura = nullptr;
};

}  // namespace history
