#include <algorithm>
#include <numeric>

#include "history/HistoryGrids.h"
#include "history/Messages.h"

namespace history {

using platform::TFieldType;

std::string HoldingEditProperties::displayText(const platform::FieldValue& value) const {
    if (platform::isNull(value))
        return "-";
    return TcxCurrencyEditProperties::displayText(value);
}

std::vector<std::uint32_t> fillHistoryTable(platform::TdxMemData& table, const History& history) {
    table.addField("Name", TFieldType::ftString, "Akcionar");
    for (size_t s = 0; s < history.snapshots.size(); ++s) {
        table.addField("S" + std::to_string(s), TFieldType::ftInteger,
                       history.snapshots[s].label());
    }
    table.addField("Promena", TFieldType::ftLargeint, "Promena");
    table.addField("Udeo", TFieldType::ftCurrency, "Udeo %");
    table.addField("RecNumber", TFieldType::ftInteger);
    table.addField("RecNumDiff", TFieldType::ftInteger);
    table.Open();

    std::vector<std::uint32_t> order(history.tracks.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return history.tracks[a].summary.lastHolding > history.tracks[b].summary.lastHolding;
    });

    const int name = table.fieldIndex("Name");
    const int firstSnapshot = name + 1;
    const int promena = table.fieldIndex("Promena");
    const int udeo = table.fieldIndex("Udeo");
    const int recNumber = table.fieldIndex("RecNumber");
    const int recNumDiff = table.fieldIndex("RecNumDiff");
    const auto last = history.snapshots.size() - 1;
    std::int64_t rowNumber = 0;
    std::int64_t changeNumber = 0;
    table.reserve(order.size());
    for (std::uint32_t t : order) {
        const Track& track = history.tracks[t];
        table.Append();
        table.setInteger(recNumber, ++rowNumber);
        table.setString(name, track.name);
        for (const TrackCell& cell : history.cellsOf(track)) {
            const SnapshotEntry& entry = history.entryOf(cell);
            table.setInteger(firstSnapshot + static_cast<int>(cell.snapshot), entry.Cnt);
            if (cell.snapshot == last)
                table.setCurrency(udeo, entry.percent);
        }
        table.setInteger(promena, track.summary.netChange);
        if (track.summary.changeCount > 0)
            table.setInteger(recNumDiff, ++changeNumber);
        table.Post();
    }
    return order;
}

void fillEventsTable(platform::TdxMemData& table, const History& history) {
    table.addField("Datum", TFieldType::ftString, "Datum");
    table.addField("Name", TFieldType::ftString, "Akcionar");
    table.addField("Dogadjaj", TFieldType::ftString,
                   "Doga\xf0"
                   "aj");
    table.addField("Shares1", TFieldType::ftInteger, "Staro stanje");
    table.addField("Shares2", TFieldType::ftInteger, "Novo stanje");
    table.addField("Percent1", TFieldType::ftCurrency, "Stari %");
    table.addField("Percent2", TFieldType::ftCurrency, "Novi %");
    table.addField("RecNumber", TFieldType::ftInteger);
    table.Open();

    const int datum = table.fieldIndex("Datum");
    const int name = table.fieldIndex("Name");
    const int dogadjaj = table.fieldIndex("Dogadjaj");
    const int shares1 = table.fieldIndex("Shares1");
    const int shares2 = table.fieldIndex("Shares2");
    const int percent1 = table.fieldIndex("Percent1");
    const int percent2 = table.fieldIndex("Percent2");
    const int recNumber = table.fieldIndex("RecNumber");
    std::int64_t rowNumber = 0;
    table.reserve(history.events.size());
    for (const Event& event : history.events) {
        table.Append();
        table.setInteger(recNumber, ++rowNumber);
        table.setString(datum, history.snapshots[event.snapshot].label());
        table.setString(name, history.tracks[event.track].name);
        table.setString(dogadjaj, history.textOf(event));
        const EventValues values = history.valuesOf(event);
        if (values.presentBefore) {
            table.setInteger(shares1, values.sharesBefore);
            table.setCurrency(percent1, values.percentBefore);
        }
        if (values.presentAfter) {
            table.setInteger(shares2, values.sharesAfter);
            table.setCurrency(percent2, values.percentAfter);
        }
        table.Post();
    }
}

}  // namespace history
