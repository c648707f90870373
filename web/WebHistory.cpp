/*
 * Holds the chosen pages and rebuilds from them a history, its two grids, an ownership structure
 * grid and that structure's chart series. Only pages dated within from_..to_ are used. The date
 * range and kind rules take effect at the next rebuild(). The changed-only flag and the watch list
 * apply to the current grids at once and are carried into every rebuilt one.
 */
#include "web/WebHistory.h"

#include "workflow/WatchMarks.h"

namespace web {

WebHistory::WebHistory() {
    // Building once here means history_, grids_ and structure_ are never null, which every
    // accessor and setter that dereferences them relies on.
    rebuild();
}

std::vector<std::string> WebHistory::addPage(const std::string& fileName, std::string_view bytes,
                                             std::int64_t modifiedDay) {
    return pages_.addPage(fileName, bytes, history::CalendarDate::fromDayNumber(modifiedDay))
        .notices;
}

void WebHistory::removePage(size_t index) {
    // An out-of-range index is ignored, and nothing is rebuilt here.
    if (index < pages_.snapshots().size())
        pages_.remove(index);
}

std::vector<SnapshotItem> WebHistory::pages() const {
    std::vector<SnapshotItem> items;
    for (const history::Snapshot& snapshot : pages_.snapshots()) {
        items.push_back({snapshot.fileName, snapshot.label(), snapshot.date.dayNumber(),
                         snapshot.dateSource, snapshot.percentSource});
    }
    return items;
}

void WebHistory::setDateRange(std::int64_t from, std::int64_t to) {
    // Neither bound is checked or ordered; the range only matters at the next rebuild().
    from_ = from;
    to_ = to;
}

void WebHistory::resetDateRange() {
    from_ = INT64_MIN;
    to_ = INT64_MAX;
}

bool WebHistory::rebuild() {
    const auto [first, count] = pages_.set().dateRange(from_, to_);
    std::span<const history::Snapshot> chosen;
    // With fewer than two pages in range, chosen stays empty and an empty history is built, e.g.
    // count 1 gives no snapshots at all.
    if (count >= 2)
        chosen = std::span<const history::Snapshot>(pages_.snapshots()).subspan(first, count);
    // The old grids are dropped before the history they were built over is replaced.
    grids_.reset();
    structure_.reset();
    history_ = std::make_unique<history::History>(history::buildHistory(chosen));
    grids_ = std::make_unique<history::HistoryGrids>(*history_);
    // Fresh grids start without the flag, so the stored setting is applied again.
    grids_->setChangedOnly(changedOnly_);
    const std::vector<history::PageStructure> structure = history::structureOf(chosen, kinds_);
    structure_ = std::make_unique<history::StructureGrid>(structure);
    structureSeries_ = workflow::structureSeriesOf(structure);
    // Rows of the new grid differ, so the watch marks and event limit are recomputed.
    applyWatchList();
    return count >= 2;
}

void WebHistory::setWatchList(history::WatchList list) {
    watch_ = std::move(list);
    applyWatchList();
}

void WebHistory::setWatchedOnly(bool on) {
    watchedOnly_ = on;
    applyWatchList();
}

void WebHistory::applyWatchList() {
    watchedRows_ = workflow::watchedHistoryRows(*grids_, watch_);
    workflow::limitEventsToWatched(*grids_, watch_, watchedOnly_);
}

void WebHistory::setKindRules(std::vector<history::KindRule> userRules) {
    kinds_ = history::HolderKinds(std::move(userRules));
}

void WebHistory::setChangedOnly(bool on) {
    changedOnly_ = on;
    grids_->setChangedOnly(on);
}

HolderSeries WebHistory::seriesOfRow(size_t viewRow) {
    const auto& rows = grids_->viewIstorija->DataController.ViewRows();
    if (viewRow >= rows.size())
        return seriesOfTrack(nullptr);
    // The view row maps to a stored row, then to a track index; at() throws if either mapping is
    // out of range.
    return seriesOfTrack(&history_->tracks.at(grids_->trackOfRow.at(rows[viewRow])));
}

HolderSeries WebHistory::seriesOfEventRow(size_t viewRow) {
    const auto& rows = grids_->viewDogadjaji->DataController.ViewRows();
    if (viewRow >= rows.size())
        return seriesOfTrack(nullptr);
    // The events table holds the events in their order, one record each.
    return seriesOfTrack(&history_->tracks.at(history_->events.at(rows[viewRow]).track));
}

HolderSeries WebHistory::seriesOfTrack(const history::Track* track) const {
    HolderSeries series;
    const history::History& h = *history_;
    const size_t count = h.snapshots.size();
    // Every vector has one slot per snapshot, so absent snapshots stay 0 and false, e.g. with
    // three snapshots and the holder in 0 and 2, present is {true,false,true}.
    series.shares.assign(count, 0);
    series.percents.assign(count, 0);
    series.present.assign(count, false);
    if (!track)
        return series;
    series.name = track->name;
    for (const history::TrackCell& cell : h.cellsOf(*track)) {
        series.shares[cell.snapshot] = static_cast<double>(h.entryOf(cell).Cnt);
        series.percents[cell.snapshot] = h.entryOf(cell).percent;
        series.present[cell.snapshot] = true;
    }
    return series;
}

}  // namespace web
