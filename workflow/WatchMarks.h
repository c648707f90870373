#pragma once
// What a watch list changes on the history's grids, for every front end: the rows of
// "Istorija" whose holder is watched (to be marked), and "Događaji" limited to the events
// of watched holders. The two result pages are never touched.

#include <vector>

#include "history/HistoryGrids.h"
#include "history/WatchList.h"

namespace workflow {

// By stored row of the "Istorija" table: whether the holder on it is watched (every row
// false for an empty list).
std::vector<bool> watchedHistoryRows(const history::HistoryGrids& grids,
                                     const history::WatchList& list);

// By stored row of the "Događaji" table: whether the event is a watched holder's.
std::vector<bool> watchedEventRows(const history::HistoryGrids& grids,
                                   const history::WatchList& list);

// Shows on "Događaji" only the events of the holders `list` watches, or every event when
// `on` is false or the list is empty. The grid's Excel and Clipboard save what it shows.
void limitEventsToWatched(history::HistoryGrids& grids, const history::WatchList& list, bool on);

}  // namespace workflow
