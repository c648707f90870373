#pragma once
// The page "Istorija" without its markup: the list of chosen pages (snapshots), the
// history built from them with its two grids, the series a chart of one holder draws, and
// the ownership structure of the same pages with its grid and its charts' series, and what
// a watch list marks and limits on the history's grids.
// Pages come in as bytes with their names; texts stay Windows-1250 inside.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "history/HistoryGrids.h"
#include "history/HolderKinds.h"
#include "history/StructureGrid.h"
#include "history/WatchList.h"
#include "workflow/HistoryPageList.h"
#include "workflow/StructureSeries.h"

namespace web {

struct SnapshotItem {
    std::string fileName;  // UTF-8, as chosen
    std::string label;     // "01.03.2026."
    std::int64_t day = 0;  // days since 1970
    history::DateSource dateSource = history::DateSource::ModificationTime;
    history::PercentSource percentSource = history::PercentSource::Page;
};

struct HolderSeries {
    std::string name;              // Windows-1250; empty for no holder
    std::vector<double> shares;    // per snapshot; 0 where the holder is absent
    std::vector<double> percents;  // per snapshot; 0 where the holder is absent
    std::vector<bool> present;
};

class WebHistory {
  public:
    WebHistory();

    // Takes a page; `modifiedDay` (days since 1970) dates it when neither the page nor its
    // name does. Returns what was left out and why (Windows-1250), as the window reports;
    // an error of another kind passes on.
    std::vector<std::string> addPage(const std::string& fileName, std::string_view bytes,
                                     std::int64_t modifiedDay);
    void removePage(size_t index);
    std::vector<SnapshotItem> pages() const;

    // The dates whose pages the history takes (days since 1970, both included); the
    // whole list until set.
    void setDateRange(std::int64_t from, std::int64_t to);
    void resetDateRange();

    // Builds the history of the pages in the date range; false (and an empty history)
    // when they are fewer than two.
    bool rebuild();

    void setChangedOnly(bool on);
    bool changedOnly() const { return changedOnly_; }

    // The user's kinds of holder, tried before the shipped ones from the next rebuild on.
    void setKindRules(std::vector<history::KindRule> userRules);

    // The holders to watch, and whether "Događaji" shows only their events; both hold
    // for the history built now and every one built after.
    void setWatchList(history::WatchList list);
    void setWatchedOnly(bool on);
    // By stored row of the history grid: whether its holder is watched.
    const std::vector<bool>& watchedRows() const { return watchedRows_; }

    history::HistoryGrids& grids() { return *grids_; }
    history::StructureGrid& structure() { return *structure_; }
    const workflow::StructureSeries& structureSeries() const { return structureSeries_; }
    const history::History& built() const { return *history_; }
    std::vector<double> thresholds() const { return history_->thresholds; }

    // The holder shown in a row of the history grid (a row the view shows).
    HolderSeries seriesOfRow(size_t viewRow);
    // The holder of the event in a row of the events grid (a row the view shows).
    HolderSeries seriesOfEventRow(size_t viewRow);

  private:
    HolderSeries seriesOfTrack(const history::Track* track) const;
    void applyWatchList();

    workflow::HistoryPageList pages_;
    std::unique_ptr<history::History> history_;
    std::unique_ptr<history::HistoryGrids> grids_;
    history::HolderKinds kinds_;
    std::unique_ptr<history::StructureGrid> structure_;
    workflow::StructureSeries structureSeries_;
    history::WatchList watch_;
    bool watchedOnly_ = false;
    std::vector<bool> watchedRows_;
    bool changedOnly_ = false;
    std::int64_t from_ = INT64_MIN;
    std::int64_t to_ = INT64_MAX;
};

}  // namespace web
