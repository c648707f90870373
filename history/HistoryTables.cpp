/*
 * Fills the in-memory tables behind the history grids from a built History. fillHistoryTable
 * writes one row per track, ordered by the last holding, with one sparse integer column per
 * snapshot, and returns the track each row shows. fillEventsTable writes one row per event in the
 * history's event order. It stores each date, name and event text once and refers to that copy
 * from every row. Fields left unset stay null, and HoldingEditProperties shows a null as "-".
 */
#include <algorithm>

#include "history/HistoryGrids.h"
#include "history/Messages.h"

namespace history {

using grid::TFieldType;

void HoldingEditProperties::AppendDisplayText(const grid::FieldValue& value,
                                              std::string& out) const {
    // An absent holder leaves the field null; any other value is formatted by the base currency
    // properties.
    if (grid::isNull(value)) {
        out += '-';
        return;
    }
    TcxCurrencyEditProperties::AppendDisplayText(value, out);
}

std::vector<std::uint32_t> fillHistoryTable(grid::TdxMemData& table, const History& history) {
    table.AddField("Name", TFieldType::ftString, "Akcionar");
    // Each field name is S plus the snapshot index, which is the name the grid columns bind to;
    // its caption is the snapshot's label.
    for (size_t s = 0; s < history.snapshots.size(); ++s) {
        table.AddField("S" + std::to_string(s), TFieldType::ftLargeint,
                       history.snapshots[s].label());
        // Over a year of pages most holders are on few of them.
        table.SetSparse("S" + std::to_string(s));
    }
    table.AddField("Promena", TFieldType::ftLargeint, "Promena");
    table.AddField("Udeo", TFieldType::ftCurrency, "Udeo %");
    table.AddField("RecNumber", TFieldType::ftInteger);
    table.AddField("RecNumDiff", TFieldType::ftInteger);
    table.Open();

    // Largest last holding first, equal holdings in track order: sorted as (holding, track)
    // pairs, which need no look at the tracks while sorting.
    std::vector<std::pair<std::int64_t, std::uint32_t>> keyed(history.tracks.size());
    // Negating the holding makes an ascending sort put the largest first, and the track index
    // breaks ties in track order. For example, holdings 500, 900 and 500 for tracks 0, 1 and 2
    // give keys (-900,1), (-500,0) and (-500,2), so the rows show tracks 1, 0 and 2.
    for (std::uint32_t t = 0; t < keyed.size(); ++t)
        keyed[t] = {-std::int64_t{history.tracks[t].summary.lastHolding}, t};
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::uint32_t> order(keyed.size());
    for (size_t row = 0; row < keyed.size(); ++row)
        order[row] = keyed[row].second;
    // Frees the sort pairs before the table starts to grow.
    keyed = {};

    const int name = table.FieldIndex("Name");
    // Relies on the S fields directly following Name in the order they were added, so snapshot s
    // is field name + 1 + s.
    const int firstSnapshot = name + 1;
    const int promena = table.FieldIndex("Promena");
    const int udeo = table.FieldIndex("Udeo");
    const int recNumber = table.FieldIndex("RecNumber");
    const int recNumDiff = table.FieldIndex("RecNumDiff");
    const auto last = history.snapshots.size() - 1;
    std::int64_t rowNumber = 0;
    std::int64_t changeNumber = 0;
    // Rows, texts and each snapshot column are sized before the loop, so the table does not grow
    // row by row.
    table.Reserve(order.size());
    table.ReserveTexts(order.size());
    for (size_t s = 0; s < history.snapshots.size(); ++s) {  // a value per entry of the page
        table.ReserveValues(firstSnapshot + static_cast<int>(s),
                            history.snapshots[s].entries.size());
    }
    for (std::uint32_t t : order) {
        const Track& track = history.tracks[t];
        table.Append();
        table.SetInteger(recNumber, ++rowNumber);
        table.SetString(name, track.name);
        // Only snapshots where the holder is present get a value; the others stay null and show
        // "-".
        for (const TrackCell& cell : history.cellsOf(track)) {
            table.SetInteger(firstSnapshot + static_cast<int>(cell.snapshot),
                             history.sharesOf(cell));
            // Udeo is the percent at the last snapshot, so it stays null for a holder who is gone
            // by then.
            if (cell.snapshot == last)
                table.SetCurrency(udeo, history.entryOf(cell).percent);
        }
        table.SetInteger(promena, track.summary.netChange);
        // Changed holders are numbered 1, 2, ... in row order, so RecNumDiff is non-null on
        // exactly the rows that the changed-only filter keeps.
        if (track.summary.changeCount > 0)
            table.SetInteger(recNumDiff, ++changeNumber);
        table.Post();
    }
    // Row r of the table shows track order[r]; the grids keep this as trackOfRow.
    return order;
}

void fillEventsTable(grid::TdxMemData& table, const History& history) {
    table.AddField("Datum", TFieldType::ftString, "Datum");
    table.AddField("Name", TFieldType::ftString, "Akcionar");
    table.AddField("Dogadjaj", TFieldType::ftString,
                   "Doga\xf0"
                   "aj");
    table.AddField("Shares1", TFieldType::ftLargeint, "Staro stanje");
    table.AddField("Shares2", TFieldType::ftLargeint, "Novo stanje");
    table.AddField("Percent1", TFieldType::ftCurrency, "Stari %");
    table.AddField("Percent2", TFieldType::ftCurrency, "Novi %");
    table.AddField("RecNumber", TFieldType::ftInteger);
    table.Open();

    const int datum = table.FieldIndex("Datum");
    const int name = table.FieldIndex("Name");
    const int dogadjaj = table.FieldIndex("Dogadjaj");
    const int shares1 = table.FieldIndex("Shares1");
    const int shares2 = table.FieldIndex("Shares2");
    const int percent1 = table.FieldIndex("Percent1");
    const int percent2 = table.FieldIndex("Percent2");
    const int recNumber = table.FieldIndex("RecNumber");
    // Dates, names and event texts are kept once each in the table, not once per event
    // (0: not kept yet).
    using TextId = grid::TdxMemData::TextId;
    // Labels are stored up front, one per snapshot; names and event texts are stored only when an
    // event first needs them.
    std::vector<TextId> labels;
    labels.reserve(history.snapshots.size());
    for (const Snapshot& snapshot : history.snapshots)
        labels.push_back(table.AddText(snapshot.label()));
    std::vector<TextId> names(history.tracks.size());
    constexpr size_t kThresholdSlots = 256;
    // Slot kind * 256 + threshold: there are five kinds, and a threshold index is a byte, so it
    // always fits. For example, a crossing up (kind 3) of threshold 4 uses slot 3 * 256 + 4 = 772.
    std::vector<TextId> texts(5 * kThresholdSlots);  // by kind and threshold
    std::int64_t rowNumber = 0;
    table.Reserve(history.events.size());
    for (const Event& event : history.events) {
        table.Append();
        table.SetInteger(recNumber, ++rowNumber);
        table.SetText(datum, labels[event.snapshot]);
        TextId& holder = names[event.track];
        if (holder == 0)
            holder = table.AddText(history.tracks[event.track].name);
        table.SetText(name, holder);
        TextId& text = texts[static_cast<size_t>(event.kind) * kThresholdSlots + event.threshold];
        if (text == 0)
            text = table.AddText(history.textOf(event));
        table.SetText(dogadjaj, text);
        const EventValues values = history.valuesOf(event);
        // An absent side is left null rather than written as the 0 that valuesOf reports, so the
        // grid shows "-" there.
        if (values.presentBefore) {
            table.SetInteger(shares1, values.sharesBefore);
            table.SetCurrency(percent1, values.percentBefore);
        }
        if (values.presentAfter) {
            table.SetInteger(shares2, values.sharesAfter);
            table.SetCurrency(percent2, values.percentAfter);
        }
        table.Post();
    }
}

}  // namespace history
