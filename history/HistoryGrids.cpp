/*
 * Builds the two grids that show a History. It first fills the holder table and the event table
 * side by side, then gives each table a view with one column per field, number formats for
 * holdings and percents, and a colour for the net change. The holder table has a record filter,
 * which keeps rows with a RecNumDiff; setChangedOnly switches that filter. The first-twelve
 * restriction is a separate view filter on the hidden RecNumber column. Its bound comes from
 * firstRowsBound, so it counts only the rows that the table's own filter keeps.
 */
#include "history/HistoryGrids.h"

#include <cmath>

#include "platform/SideBySide.h"

namespace history {

using namespace grid;

namespace {

constexpr const char* kSharesFormat = ",0;-,0";
constexpr const char* kPercentFormat = "0.00";

TcxStyle coloredTextStyle(const char* name, TColor color) {
    TcxStyle style;
    style.Name = name;
    style.TextColor = color;
    TFont font;
    font.Color = color;
    style.Font = font;
    return style;
}

// Both views share these settings, so the constructor must set anything a view needs differently
// after this call, as it does for MultiSelect on the holder view.
void setUpOptions(TcxGridDBTableView& view) {
    view.OptionsCustomize.ColumnHorzSizing = true;
    view.OptionsCustomize.ColumnMoving = true;
    view.OptionsView.Header = true;
    view.OptionsView.Footer = false;
    view.OptionsView.GridLines = TcxGridLines::glBoth;
    view.OptionsSelection.CellSelect = false;
    view.OptionsSelection.MultiSelect = false;
}

// Hidden columns keep a field reachable by name without showing it; restrictToFirstTwelve finds
// the RecNumber column through ColumnByFieldName, so both views need it.
void addHidden(TcxGridDBTableView& view, const char* field) {
    TcxGridColumn& column = view.CreateColumn();
    column.DataBinding.FieldName = field;
    column.Width = 72;
    column.Visible = false;
}

TcxGridColumn& addColumn(TcxGridDBTableView& view, const std::string& field, int width,
                         const char* format, TAlignment alignment) {
    TcxGridColumn& column = view.CreateColumn();
    column.DataBinding.FieldName = field;
    column.Width = width;
    column.HeaderAlignmentHorz = TAlignment::taCenter;
    // Only formatted columns get HoldingEditProperties, so an absent holder's holding or percent
    // reads "-" instead of an empty cell; text columns keep the column's own properties.
    if (format) {
        auto properties = std::make_unique<HoldingEditProperties>();
        properties->DisplayFormat = format;
        column.Properties = std::move(properties);
    }
    column.Properties->Alignment.Horz = alignment;
    return column;
}

// Reads a numeric field as a double whether it holds an integer or a floating value; a null or any
// other value gives 0, which leaves the cell uncoloured.
double numberIn(const grid::TdxMemData& table, size_t row, int field) {
    const grid::FieldValue value = table.Value(row, field);
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    return 0;
}

// The net change is green for a rise and red for a fall.
void viewIstorijaCustomDrawCell(TcxCustomGridTableView& view, TcxCanvas& canvas,
                                const TcxGridTableDataCellViewInfo& cell, bool&) {
    // Selected cells keep the selection colours, and only the Promena column is ever recoloured.
    if (cell.Selected || !cell.Column || cell.Column->DataBinding.FieldName != "Promena")
        return;
    const grid::TdxMemData* table = view.DataController.DataSet();
    if (!table)
        return;
    const double change = numberIn(*table, cell.Row, table->FieldIndex("Promena"));
    if (change > 0)
        canvas.FontColor = kRiseColor;
    else if (change < 0)
        canvas.FontColor = kFallColor;
}

// fillHistoryTable writes RecNumDiff only for tracks with at least one change, so a null there
// marks a holder whose holding never changed.
bool changedRow(const grid::TdxMemData& table, size_t row) {
    return !grid::isNull(table.Value(row, table.FieldIndex("RecNumDiff")));
}

}  // namespace

// Each task writes only its own table, and only the first one sets trackOfRow, so the two tasks
// share nothing but the history, which they only read through a const reference.
HistoryGrids::HistoryGrids(const History& history)
    : textGreen(coloredTextStyle("textGreen", kRiseColor)),
      textRed(coloredTextStyle("textRed", kFallColor)),
      srcIstorija{&dbIstorija},
      srcDogadjaji{&dbDogadjaji} {
    // Both tables are the grids' own and nothing shows them yet: they fill side by side.
    platform::runSideBySide([&] { trackOfRow = fillHistoryTable(dbIstorija, history); },
                            [&] { fillEventsTable(dbDogadjaji, history); });
    // This only installs the row test; whether the table applies it is switched separately by
    // setChangedOnly.
    dbIstorija.SetOnFilterRecord(changedRow);

    gridIstorija.Name = "gridIstorija";
    viewIstorija = &gridIstorija.CreateView<TcxGridDBTableView>(gridIstorija.AddLevel());
    gridIstorija.ActiveLevel = viewIstorija->Level;
    viewIstorija->Name = "viewIstorija";
    viewIstorija->DataController.SetDataSource(&srcIstorija);
    setUpOptions(*viewIstorija);
    viewIstorija->OptionsSelection.MultiSelect = true;  // the chart follows the holders chosen
    addHidden(*viewIstorija, "RecNumber");
    addHidden(*viewIstorija, "RecNumDiff");
    addColumn(*viewIstorija, "Name", 280, nullptr, TAlignment::taLeftJustify);
    // The field names S0, S1, ... match the fields fillHistoryTable adds, one per snapshot in
    // order.
    for (size_t s = 0; s < history.snapshots.size(); ++s)
        addColumn(*viewIstorija, "S" + std::to_string(s), 84, kSharesFormat, TAlignment::taCenter);
    addColumn(*viewIstorija, "Promena", 84, kSharesFormat, TAlignment::taCenter);
    addColumn(*viewIstorija, "Udeo", 64, kPercentFormat, TAlignment::taCenter);
    viewIstorija->OnCustomDrawCell = viewIstorijaCustomDrawCell;

    gridDogadjaji.Name = "gridDogadjaji";
    viewDogadjaji = &gridDogadjaji.CreateView<TcxGridDBTableView>(gridDogadjaji.AddLevel());
    gridDogadjaji.ActiveLevel = viewDogadjaji->Level;
    viewDogadjaji->Name = "viewDogadjaji";
    viewDogadjaji->DataController.SetDataSource(&srcDogadjaji);
    setUpOptions(*viewDogadjaji);
    addHidden(*viewDogadjaji, "RecNumber");
    addColumn(*viewDogadjaji, "Datum", 80, nullptr, TAlignment::taCenter);
    addColumn(*viewDogadjaji, "Name", 280, nullptr, TAlignment::taLeftJustify);
    addColumn(*viewDogadjaji, "Dogadjaj", 120, nullptr, TAlignment::taLeftJustify);
    addColumn(*viewDogadjaji, "Shares1", 84, kSharesFormat, TAlignment::taCenter);
    addColumn(*viewDogadjaji, "Shares2", 84, kSharesFormat, TAlignment::taCenter);
    addColumn(*viewDogadjaji, "Percent1", 64, kPercentFormat, TAlignment::taCenter);
    addColumn(*viewDogadjaji, "Percent2", 64, kPercentFormat, TAlignment::taCenter);
}

void HistoryGrids::setChangedOnly(bool on) {
    // Switches the table's own record filter, which keeps the rows that changedRow accepts; a
    // view's first-twelve filter applies on top of it.
    dbIstorija.SetFiltered(on);
}

void HistoryGrids::restrictToFirstTwelve(TcxGridDBTableView& view) {
    auto& filter = view.DataController.Filter;
    filter.BeginUpdate();
    // Clears any earlier condition so that the view has exactly one: RecNumber at most the bound.
    filter.Root.Clear();
    filter.Root.AddItem(view.ColumnByFieldName("RecNumber"), TcxFilterOperatorKind::foLessEqual,
                        firstRowsBound(*view.DataController.DataSet()), "");
    filter.EndUpdate();
    filter.SetActive(true);
}

// The largest row number the first twelve rows shown have. Where the table's own filter
// (the changed holders, the watched holders' events) leaves rows out, they are counted
// among the rows it keeps.
std::int64_t HistoryGrids::firstRowsBound(const grid::TdxMemData& table) {
    // Unfiltered rows are numbered 1, 2, ... in stored order, so the twelfth row has RecNumber 12.
    if (!table.Filtered())
        return kFirstRowsLimit;
    const int recNumber = table.FieldIndex("RecNumber");
    int kept = 0;
    // Counts the kept rows in stored order. For example, if the filter keeps rows numbered 3, 7,
    // 8, ... and the twelfth kept row is numbered 40, the bound is 40; rejected rows up to 40 stay
    // hidden by the table's filter anyway.
    for (size_t row = 0; row < table.StoredRowCount(); ++row) {
        if (table.Accepts(row) && ++kept == kFirstRowsLimit)
            return std::get<std::int64_t>(table.Value(row, recNumber));
    }
    // With fewer than twelve kept rows, the stored row count is the largest RecNumber, because the
    // fills number rows from 1, so every kept row passes.
    return static_cast<std::int64_t>(table.StoredRowCount());
}

void HistoryGrids::liftRestriction(TcxGridDBTableView& view) {
    // Only deactivates the view filter; its condition stays until the next restrictToFirstTwelve
    // clears it.
    view.DataController.Filter.SetActive(false);
}

}  // namespace history
