#include "web/WebHistory.h"

#include "history/Messages.h"
#include "platform/CodePage.h"

namespace web {

WebHistory::WebHistory() {
    rebuild();
}

std::vector<std::string> WebHistory::addPage(const std::string& fileName, std::string_view bytes,
                                             std::int64_t modifiedDay) {
    set_.clearNotices();
    // A browser gives names without folders: the name is what the user knows a page by.
    if (names_.contains(fileName)) {
        set_.noteSameFileTwice(fileName);
    } else if (set_.add(history::snapshotFromBytes(
                   fileName, bytes, history::CalendarDate::fromDayNumber(modifiedDay))) ==
               history::AddOutcome::Added) {
        names_.insert(fileName);
    }
    std::vector<std::string> notices = set_.notices();
    set_.clearNotices();
    return notices;
}

void WebHistory::removePage(size_t index) {
    if (index >= set_.size())
        return;
    names_.erase(set_.snapshots()[index].fileName);
    set_.remove(index);
}

std::vector<SnapshotItem> WebHistory::pages() const {
    std::vector<SnapshotItem> items;
    for (const history::Snapshot& snapshot : set_.snapshots())
        items.push_back({snapshot.fileName, snapshot.label(), snapshot.dateSource});
    return items;
}

std::vector<std::string> WebHistory::rebuild() {
    std::vector<std::string> messages;
    std::span<const history::Snapshot> snapshots = set_.snapshots();
    if (snapshots.size() < 2) {
        // One page alone is no history; none at all needs no message.
        if (!snapshots.empty())
            messages.emplace_back(history::messages::kTooFewSnapshots);
        snapshots = {};
    }
    grids_.reset();
    history_ = std::make_unique<history::History>(history::buildHistory(snapshots));
    grids_ = std::make_unique<history::HistoryGrids>(*history_);
    grids_->setChangedOnly(changedOnly_);
    return messages;
}

void WebHistory::setChangedOnly(bool on) {
    changedOnly_ = on;
    grids_->setChangedOnly(on);
}

HolderSeries WebHistory::seriesOfRow(size_t viewRow) {
    HolderSeries series;
    const history::History& h = *history_;
    const size_t count = h.snapshots.size();
    series.shares.assign(count, 0);
    series.percents.assign(count, 0);
    series.present.assign(count, false);
    auto& view = *grids_->viewIstorija;
    const auto& rows = view.DataController.viewRows();
    if (viewRow >= rows.size())
        return series;
    // The row's name and holdings name its track (tracks alike in both are drawn alike).
    const platform::TdxMemData& table = grids_->dbIstorija;
    const size_t row = rows[viewRow];
    const std::string name = platform::grid::fieldText(table.value(row, table.fieldIndex("Name")));
    for (const history::Track& track : h.tracks) {
        if (track.name != name)
            continue;
        bool same = true;
        for (size_t s = 0; s < count && same; ++s) {
            const platform::FieldValue shown =
                table.value(row, table.fieldIndex("S" + std::to_string(s)));
            const auto* holding = std::get_if<std::int64_t>(&shown);
            const history::TrackCell* cell = h.cellAt(track, static_cast<std::uint32_t>(s));
            same = cell ? holding && *holding == h.entryOf(*cell).Cnt : holding == nullptr;
        }
        if (!same)
            continue;
        for (const history::TrackCell& cell : h.cellsOf(track)) {
            series.shares[cell.snapshot] = h.entryOf(cell).Cnt;
            series.percents[cell.snapshot] = h.entryOf(cell).percent;
            series.present[cell.snapshot] = true;
        }
        break;
    }
    return series;
}

}  // namespace web
