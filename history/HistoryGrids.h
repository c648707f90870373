#pragma once
// The history as grids of the grid view model, so that the grid export and the clipboard
// text serve them as they serve the result grids: "Istorija" (one row per holder, one
// column per snapshot) and "Događaji" (one row per event).

#include <memory>

#include "grid/GridView.h"
#include "grid/MemData.h"
#include "history/History.h"

namespace history {

using grid::TColor;

constexpr TColor kRiseColor = grid::rgb(0, 160, 0);
constexpr TColor kFallColor = grid::rgb(160, 0, 0);
constexpr int kFirstRowsLimit = 12;

// Holdings and percents: an empty value (the holder is absent) is shown as "-".
class HoldingEditProperties : public grid::TcxCurrencyEditProperties {
  public:
    void AppendDisplayText(const grid::FieldValue& value, std::string& out) const override;
};

// Fields: Name ("Akcionar"), S0 ... (one per snapshot, its label; empty where the holder
// is absent), Promena (last - first), Udeo ("Udeo %", the last percent), RecNumber,
// RecNumDiff (on rows with a change). Rows ordered by the last holding, largest first;
// returns the track of each row.
std::vector<std::uint32_t> fillHistoryTable(grid::TdxMemData& table, const History& history);
// Fields: Datum, Name ("Akcionar"), Dogadjaj ("Događaj"), Shares1 ("Staro stanje"),
// Shares2 ("Novo stanje"), Percent1 ("Stari %"), Percent2 ("Novi %"), RecNumber.
void fillEventsTable(grid::TdxMemData& table, const History& history);

// The two tables and their grids, made for one history.
class HistoryGrids {
  public:
    explicit HistoryGrids(const History& history);
    HistoryGrids(const HistoryGrids&) = delete;
    HistoryGrids& operator=(const HistoryGrids&) = delete;

    // "Samo sa promenama": only the holders whose holding changed at some snapshot.
    void setChangedOnly(bool on);
    bool changedOnly() const { return dbIstorija.Filtered(); }
    // "Kopiraj prvih 12": restricts a view to its first 12 rows (as shown) until lifted.
    void restrictToFirstTwelve(grid::TcxGridDBTableView& view);
    void liftRestriction(grid::TcxGridDBTableView& view);

    grid::TcxStyle textGreen;
    grid::TcxStyle textRed;
    grid::TdxMemData dbIstorija;
    grid::TdxMemData dbDogadjaji;
    grid::TDataSource srcIstorija;
    grid::TDataSource srcDogadjaji;
    grid::TcxGrid gridIstorija;
    grid::TcxGrid gridDogadjaji;
    grid::TcxGridDBTableView* viewIstorija = nullptr;
    grid::TcxGridDBTableView* viewDogadjaji = nullptr;
    std::vector<std::uint32_t> trackOfRow;  // of dbIstorija

  private:
    static std::int64_t firstRowsBound(const grid::TdxMemData& table);
};

}  // namespace history
