#pragma once
// The history as grids of the grid view model, so that the grid export and the clipboard
// text serve them as they serve the result grids: "Istorija" (one row per holder, one
// column per snapshot) and "Događaji" (one row per event).

#include <memory>

#include "history/History.h"
#include "platform/MemData.h"
#include "platform/grid/GridView.h"

namespace history {

using platform::grid::TColor;

constexpr TColor kRiseColor = platform::grid::rgb(0, 160, 0);
constexpr TColor kFallColor = platform::grid::rgb(160, 0, 0);
constexpr int kFirstRowsLimit = 12;

// Holdings and percents: an empty value (the holder is absent) is shown as "-".
class HoldingEditProperties : public platform::grid::TcxCurrencyEditProperties {
  public:
    void AppendDisplayText(const platform::FieldValue& value, std::string& out) const override;
};

// Fields: Name ("Akcionar"), S0 ... (one per snapshot, its label; empty where the holder
// is absent), Promena (last - first), Udeo ("Udeo %", the last percent), RecNumber,
// RecNumDiff (on rows with a change). Rows ordered by the last holding, largest first;
// returns the track of each row.
std::vector<std::uint32_t> fillHistoryTable(platform::TdxMemData& table, const History& history);
// Fields: Datum, Name ("Akcionar"), Dogadjaj ("Događaj"), Shares1 ("Staro stanje"),
// Shares2 ("Novo stanje"), Percent1 ("Stari %"), Percent2 ("Novi %"), RecNumber.
void fillEventsTable(platform::TdxMemData& table, const History& history);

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
    void restrictToFirstTwelve(platform::grid::TcxGridDBTableView& view);
    void liftRestriction(platform::grid::TcxGridDBTableView& view);

    platform::grid::TcxStyle textGreen;
    platform::grid::TcxStyle textRed;
    platform::TdxMemData dbIstorija;
    platform::TdxMemData dbDogadjaji;
    platform::grid::TDataSource srcIstorija;
    platform::grid::TDataSource srcDogadjaji;
    platform::grid::TcxGrid gridIstorija;
    platform::grid::TcxGrid gridDogadjaji;
    platform::grid::TcxGridDBTableView* viewIstorija = nullptr;
    platform::grid::TcxGridDBTableView* viewDogadjaji = nullptr;
    std::vector<std::uint32_t> trackOfRow;  // of dbIstorija
};

}  // namespace history
