/*
 * Flags, per stored row of a history table, whether its "Name" text matches a watch list; the
 * history and event tables share one matcher. Limiting events captures those flags once in the
 * filter, so later changes to the list or rows need another call.
 */
#include "workflow/WatchMarks.h"

#include <string>

namespace workflow {
namespace {

std::vector<bool> watchedRowsOf(const grid::TdxMemData& table, const history::WatchList& list) {
    std::vector<bool> watched(table.StoredRowCount(), false);
    // Every flag starts false, so an empty list skips the table lookups.
    if (list.empty())
        return watched;
    const int name = table.FieldIndex("Name");
    for (size_t row = 0; row < watched.size(); ++row) {
        const std::string* text = table.StoredText(row, name);
        watched[row] = text != nullptr && list.matches(*text);
    }
    return watched;
}

}  // namespace

std::vector<bool> watchedHistoryRows(const history::HistoryGrids& grids,
                                     const history::WatchList& list) {
    return watchedRowsOf(grids.dbIstorija, list);
}

std::vector<bool> watchedEventRows(const history::HistoryGrids& grids,
                                   const history::WatchList& list) {
    return watchedRowsOf(grids.dbDogadjaji, list);
}

void limitEventsToWatched(history::HistoryGrids& grids, const history::WatchList& list, bool on) {
    grid::TdxMemData& table = grids.dbDogadjaji;
    if (!on || list.empty()) {
        table.SetFiltered(false);
        return;
    }
    // The rows are matched once here, not each time the view asks.
    table.SetOnFilterRecord(
        [watched = watchedEventRows(grids, list)](const grid::TdxMemData&, size_t row) {
            // Rows stored after the flags were taken lie past their end and are hidden.
            return row < watched.size() && watched[row];
        });
    table.SetFiltered(true);
}

}  // namespace workflow
