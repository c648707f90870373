// Feeds arbitrary bytes to the history's page reader (shareholder table with percentage
// cells, the stated date, the hash of the bytes) in two pieces split where the input says,
// checks that the pieces give what the whole gives, and builds a history of the page with
// itself and with its halves.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "history/History.h"

namespace {

history::Snapshot inPieces(std::string_view page, std::size_t split) {
    history::SnapshotBuilder builder;
    builder.feed(page.substr(0, split));
    builder.feed(page.substr(split));
    return builder.finish("stanje.htm", history::CalendarDate{});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const history::Snapshot whole = history::snapshotFromBytes("stanje.htm", page, {});
    const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
    const history::Snapshot pieces = inPieces(page, split);
    if (pieces.entries.size() != whole.entries.size() || pieces.names != whole.names ||
        pieces.contentHash != whole.contentHash || !(pieces.date == whole.date) ||
        pieces.percentSource != whole.percentSource ||
        pieces.tableReadWhole != whole.tableReadWhole) {
        std::abort();
    }
    for (std::size_t i = 0; i < whole.entries.size(); ++i) {
        const auto& a = whole.entries[i];
        const auto& b = pieces.entries[i];
        if (a.Cnt != b.Cnt || a.Ord != b.Ord || a.nameOffset != b.nameOffset ||
            !(a.percent == b.percent || a.percent != a.percent))
            std::abort();
    }
    history::dateInFileName(page);

    std::vector<history::Snapshot> snapshots;
    snapshots.push_back(history::snapshotFromBytes("a.htm", page.substr(0, split), {}));
    snapshots.push_back(whole);
    snapshots.push_back(history::snapshotFromBytes("c.htm", page.substr(split), {}));
    const history::History built = history::buildHistory(snapshots);
    std::size_t cells = 0;
    for (const auto& track : built.tracks)
        cells += track.cellCount;
    std::size_t entries = 0;
    for (const auto& snapshot : snapshots)
        entries += snapshot.entries.size();
    if (cells != entries)
        std::abort();
    for (const auto& event : built.events)
        built.textOf(event);
    return 0;
}
