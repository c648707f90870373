#include "gridexport/TableViewExport.h"

#include <algorithm>

#include "export/cxXLSExport.h"
#include "gridexport/ExportStyles.h"
#include "gridexport/cxExportGrid4Link.h"
#include "platform/ScopeExit.h"

namespace cx {

using namespace grid;

TcxGridTableViewExport::TcxGridTableViewExport(const std::string& fileName, int exportType,
                                               TcxCustomGridView& view, TcxGrid& grid)
    : TcxGridCustomExport(fileName, exportType, view, grid),
      tableView_(dynamic_cast<TcxCustomGridTableView&>(view)) {}

// ---- options of the view ----

bool TcxGridTableViewExport::HorizontalLines() const {
    const auto lines = tableView_.OptionsView.GridLines;
    return lines == TcxGridLines::glBoth || lines == TcxGridLines::glHorizontal;
}

bool TcxGridTableViewExport::VerticalLines() const {
    const auto lines = tableView_.OptionsView.GridLines;
    return lines == TcxGridLines::glBoth || lines == TcxGridLines::glVertical;
}

bool TcxGridTableViewExport::Office11() const {
    return tableView_.OptionsView.GroupRowStyle == TcxGridGroupRowStyle::grsOffice11;
}

bool TcxGridTableViewExport::DetailsExist() const {
    return tableView_.DataController.HasDetailRelations && tableView_.Level &&
           tableView_.Level->ChildLevelCount() > 0;
}

bool TcxGridTableViewExport::PreviewShown() const {
    return tableView_.Preview.Visible && tableView_.Preview.Column != nullptr;
}

int TcxGridTableViewExport::GroupedColumns() const {
    return tableView_.DataController.GroupedColumnCount;
}

bool TcxGridTableViewExport::GroupFootersWhenExpanded() const {
    return tableView_.OptionsView.GroupFooters == TcxGridGroupFootersMode::gfVisibleWhenExpanded;
}

// Group footers exist only when all rows are exported. In the "visible when expanded" mode they
// also need the group to be expanded.
bool TcxGridTableViewExport::GroupFooterShown(const Record& record) const {
    const auto footers = tableView_.OptionsView.GroupFooters;
    return ExportAllRows &&
           (footers == TcxGridGroupFootersMode::gfAlwaysVisible ||
            (footers == TcxGridGroupFootersMode::gfVisibleWhenExpanded && record.Expanded));
}

int TcxGridTableViewExport::GroupFooterIndent(int level) const {
    return GroupFootersWhenExpanded() ? level + 1 : level;
}

// Worked example with footers visible when expanded, Office 11 style and two grouped columns:
// level 1 gives 1 + 1 - 1 = 1, and level 0 gives 0 + 1 = 1. Data lines start after the data
// indent, plus one column when detail buttons exist.
int TcxGridTableViewExport::LeadingColumn(LineKind kind, int level) const {
    if (kind == LineKind::GroupFooter) {
        // Under expanded groups the innermost footer takes Office 11's missing indent too.
        const bool shift = Office11() && level + 1 == GroupedColumns();
        return GroupFootersWhenExpanded() ? level + 1 - (shift ? 1 : 0) : level;
    }
    return DataIndent(level) + (DetailsExist() ? 1 : 0);
}

// Each call builds a fresh list of indices into records_. When all rows are exported, every record
// gets flag 1.
std::vector<std::pair<size_t, std::uint8_t>> TcxGridTableViewExport::RecordsToExport() const {
    if (!ExportAllRows)
        return RecordsList;
    std::vector<std::pair<size_t, std::uint8_t>> all;
    all.reserve(records_.size());
    for (size_t i = 0; i < records_.size(); ++i)
        all.emplace_back(i, 1);
    return all;
}

// ---- the export ----

void TcxGridTableViewExport::Export() {
    // Prepare writes the whole body. Only the last sheet's right edge is closed here, because
    // StartNextSheet closes each earlier one.
    Prepare();
    if (VerticalLines())
        CloseRightEdge();
    Provider().Finish();
}

void TcxGridTableViewExport::Prepare() {
    TcxGridCustomExport::Prepare();
    if (ExpandRows) {
        Grid().BeginUpdate();
        // EndUpdate runs even when expanding throws, so the grid never stays locked.
        const platform::ScopeExit endUpdate([this] { Grid().EndUpdate(); });
        if (ExportAllRows) {
            tableView_.ExpandAll();
        } else {
            ExpandSelected();
        }
    }
    // The snapshot is taken after expanding, so newly shown child records are in it; every later
    // index refers to this copy.
    records_ = tableView_.Records();
    BuildHeaderMap();
    ExportBody();
}

// All boundaries are set before any item is added, so the column each item maps to is final. For
// example, widths 100 and 80 give boundaries at 100 and 180. Indent boundaries at
// kGroupIndentWidth times 1..GroupedColumns then split the first header cell, which is why a data
// line's leading cell can span several columns.
void TcxGridTableViewExport::BuildHeaderMap() {
    const auto headerCells = tableView_.ColumnsInDisplayOrder();
    int sum = 0;
    for (const Column* column : headerCells) {
        sum += column->Width;
        map_.AddBoundary(sum);
    }
    if (!headerCells.empty()) {
        for (int k = 1; k <= GroupedColumns(); ++k)
            map_.AddBoundary(kGroupIndentWidth * k);
        if (DetailsExist())
            map_.AddBoundary(kGroupIndentWidth * GroupedColumns() + DetailButtonWidth());
    }
    sum = 0;
    for (const Column* column : headerCells) {
        map_.AddItem(sum, 0, column->ShownCaption(), column->Index(), 1, column->Width);
        sum += column->Width;
    }
}

void TcxGridTableViewExport::RegisterDefaultStyle() {
    TcxExportCellStyle style = DefaultExportStyle();
    Provider().AddBaseStyle(style);
}

int TcxGridTableViewExport::HeaderRows() {
    return tableView_.OptionsView.Header ? LinesPerRecord() : 0;
}

// Must agree with what ExportGroupRow, ExportMasterRow and ExportDataRow write, since PlanSheets
// sizes sheets with it. For example, with one line per record, a preview and an expanded master
// take 1 + 1 + 1 = 3 rows. A group row counts its footer lines, because that footer is written on
// the group row's sheet.
int TcxGridTableViewExport::RecordRows(const Record& record) {
    const int lines = LinesPerRecord();
    switch (record.Kind) {
        case TcxGridRecordKind::Group:
            return 1 + (GroupFooterShown(record) ? lines : 0);
        case TcxGridRecordKind::Master:
            return lines + (PreviewShown() ? 1 : 0) + (record.Expanded ? 1 : 0);
        case TcxGridRecordKind::Data:
            return lines + (PreviewShown() ? 1 : 0);
    }
    return lines;
}

int TcxGridTableViewExport::FooterRows() {
    return ExportAllRows && tableView_.OptionsView.Footer ? LinesPerRecord() : 0;
}

int TcxGridTableViewExport::CountRows() {
    int rows = tableView_.OptionsView.Header ? LinesPerRecord() : 0;
    for (const auto& [index, flag] : RecordsToExport())
        rows += RecordRows(records_[index]);
    return rows + FooterRows();
}

// A group's footer lines go with its group row, onto the sheet that row is on.
void TcxGridTableViewExport::PlanSheets(int rows) {
    // Records are added greedily. A record starts a new part only when the current part already
    // holds one and adding it would pass the limit, so a single oversized record still gets a part
    // of its own. For example, with a limit of 10, a 1-row header and records of 4 rows, the first
    // part holds 1 + 4 + 4 = 9 rows and the third record opens the second part. Every part repeats
    // the header rows.
    const size_t count = RecordsToExport().size();
    sheets_.clear();
    sheet_ = 0;
    if (rows <= kMaxSheetRows || columnCount_ <= 0) {
        sheets_.push_back({0, count, rows, true});
        return;
    }
    const auto records = RecordsToExport();
    const int header = HeaderRows();
    SheetPart part{0, 0, header, false};
    for (size_t i = 0; i < records.size(); ++i) {
        const int recordRows = RecordRows(records_[records[i].first]);
        if (part.End > part.First && part.Rows + recordRows > kMaxSheetRows) {
            sheets_.push_back(part);
            part = {i, i, header, false};
        }
        part.End = i + 1;
        part.Rows += recordRows;
    }
    // A footer that does not fit gets a final part holding only the header and the footer, with
    // First equal to End.
    if (part.End > part.First && part.Rows + FooterRows() > kMaxSheetRows) {
        sheets_.push_back(part);
        part = {count, count, header, false};
    }
    part.Rows += FooterRows();
    // Only the last part carries the view footer.
    part.Footer = true;
    sheets_.push_back(part);
}

void TcxGridTableViewExport::DefineColumnWidths() {
    for (int c = 0; c < map_.ColumnCount(); ++c)
        Provider().DefineColumnWidth(c, map_.ColumnWidth(c));
}

// The selection must be collected before sheets are planned, because RecordsToExport and the row
// count read RecordsList. Only the first part's sheet is prepared here.
bool TcxGridTableViewExport::StartBody() {
    RegisterDefaultStyle();
    if (!ExportAllRows)
        CollectSelection();
    if (!HasExportColumns())
        return false;
    // Nothing is selected and there is no header or footer to write, so no sheet is made.
    if (!ExportAllRows && RecordsList.empty() && !tableView_.OptionsView.Header &&
        !tableView_.OptionsView.Footer) {
        return false;
    }
    columnCount_ = map_.ColumnCount();
    PlanSheets(SheetRowCount());
    rowCount_ = sheets_.front().Rows;
    if (columnCount_ > 0 && rowCount_ > 0)
        Provider().PrepareSheet(columnCount_, rowCount_, false);
    DefineColumnWidths();
    // Columns of no width, or no line at all: the sheet was not prepared, nothing fits it.
    return columnCount_ > 0 && rowCount_ > 0;
}

bool TcxGridTableViewExport::StartNextSheet() {
    if (sheet_ + 1 >= sheets_.size())
        return false;
    // Export closes the last sheet's right edge, after the body.
    if (VerticalLines())
        CloseRightEdge();
    ++sheet_;
    Provider().AddSheet();
    rowCount_ = sheets_[sheet_].Rows;
    Provider().PrepareSheet(columnCount_, rowCount_, false);
    DefineColumnWidths();
    return true;
}

// Each part is written from row 0 on its own sheet.
void TcxGridTableViewExport::ExportBody() {
    if (!StartBody())
        return;
    do {
        ExportRows(0);
    } while (StartNextSheet());
}

void TcxGridTableViewExport::ExportRows(int startRow) {
    int row = startRow;
    // Footers left pending on the previous sheet were already written there, so the stack starts
    // empty for each part.
    pendingFooters_.clear();
    if (tableView_.OptionsView.Header) {
        ExportLine(row, 0, LineKind::Header, 0);
        row += LinesPerRecord();
    }
    const SheetPart& part = sheets_[sheet_];
    const auto records = RecordsToExport();
    for (size_t n = part.First; n < part.End; ++n) {
        const size_t index = records[n].first;
        switch (records_[index].Kind) {
            case TcxGridRecordKind::Group:
                ExportGroupRow(row, index);
                break;
            case TcxGridRecordKind::Master:
                ExportMasterRow(row, index);
                break;
            case TcxGridRecordKind::Data:
                ExportDataRow(row, index);
                break;
        }
    }
    // Writes every footer still pending, innermost first, before the view footer.
    WritePendingFooters(row, pendingFooters_.size());
    if (part.Footer && ExportAllRows && tableView_.OptionsView.Footer) {
        ExportLine(row, 0, LineKind::Footer, 0);
        row += 1;
    }
    // Row is still 0 when nothing was written, so no bottom edge is drawn.
    if (row - 1 >= 0)
        CloseBottomEdge(row - 1);
}

// Pops from the back, so the innermost open group's footer comes first. For example, with footers
// pending for levels 0, 1 and 2, a new level-1 group asks for 3 - 1 = 2 footers: it writes levels
// 2 and 1 and leaves level 0 pending.
void TcxGridTableViewExport::WritePendingFooters(int& row, size_t count) {
    for (size_t n = 0; n < count && !pendingFooters_.empty(); ++n) {
        const auto [level, index] = pendingFooters_.back();
        pendingFooters_.pop_back();
        ExportLine(row, index, LineKind::GroupFooter, level);
        row += LinesPerRecord();
    }
}

void TcxGridTableViewExport::ExportButton(int column, int row, bool expanded) {
    TcxExportCellStyle style;
    ExpandButtonStyle(style);
    Provider().ApplyStyle(column, row, RegisterStyle(style));
    Provider().PutText(column, row, expanded ? "-" : "+");
    // Overrides the width that DefineColumnWidths gave this column, narrowing it to the button.
    Provider().DefineColumnWidth(column, kButtonColumnWidth);
}

void TcxGridTableViewExport::ExportGroupRow(int& row, size_t recordIndex) {
    const Record& record = records_[recordIndex];
    const int level = record.Level;
    // A group at level L ends every pending group at level L or deeper, so their footers are
    // written above it.
    if (ExportAllRows && static_cast<size_t>(level) < pendingFooters_.size()) {
        WritePendingFooters(row, pendingFooters_.size() - static_cast<size_t>(level));
    }
    ExportButton(level, row, record.Expanded);
    ExportIndent(level, row, &record);

    std::string text = tableView_.GroupRowText(record);
    // The grouping column's display-text handler may rewrite the caption before it is written.
    if (record.GroupColumn && record.GroupColumn->OnGetDisplayText) {
        record.GroupColumn->OnGetDisplayText(*record.GroupColumn, record.Row, text);
    }
    TcxExportCellStyle style;
    GroupRowStyle(&record, level, style);
    const int styleIndex = RegisterStyle(style);
    // With groups always expanded, the caption starts in the button's own column; otherwise it
    // starts right of the button. For example, level 1 with 6 columns merges columns 2 to 5.
    const int first = tableView_.DataController.GroupsAlwaysExpanded ? level : level + 1;
    Provider().MergeWithStyle(first, row, 1, columnCount_ - first, styleIndex);
    Provider().PutText(first, row, text);
    row += 1;
    // The footer is deferred until the group's children have been written.
    if (GroupFooterShown(record))
        pendingFooters_.emplace_back(level, recordIndex);
}

void TcxGridTableViewExport::ExportMasterRow(int& row, size_t recordIndex) {
    const Record& record = records_[recordIndex];
    const int level = record.Level;
    const bool previewTop =
        PreviewShown() && tableView_.Preview.Place == TcxGridPreviewPlace::ppTop;
    if (previewTop)
        ExportPreviewLine(row, record, true);
    ExportLine(row, recordIndex, LineKind::Data, level);
    const int buttonColumn = DataIndent(level);
    ExportButton(buttonColumn, row, record.Expanded);
    ExportIndent(buttonColumn, row, &record);
    row += LinesPerRecord();
    if (PreviewShown() && !previewTop)
        ExportPreviewLine(row, record, true);
    // Only an expanded master gets the extra detail line that RecordRows counts for it.
    if (record.Expanded) {
        // The workbook has no place for a nested document: the detail line holds the
        // indent, the detail cell and the empty cells it spans.
        ExportIndent(buttonColumn, row, &record);
        TcxExportCellStyle style;
        DetailCellStyle(&record, style);
        const int styleIndex = RegisterStyle(style);
        Provider().ApplyStyle(buttonColumn, row, styleIndex);
        // The merge runs from the column right of the button to the last column.
        Provider().MergeWithStyle(buttonColumn + 1, row, 1, columnCount_ - buttonColumn - 1,
                                  styleIndex);
        row += 1;
    }
}

void TcxGridTableViewExport::ExportDataRow(int& row, size_t recordIndex) {
    const Record& record = records_[recordIndex];
    const bool previewTop =
        PreviewShown() && tableView_.Preview.Place == TcxGridPreviewPlace::ppTop;
    if (previewTop)
        ExportPreviewLine(row, record, false);
    ExportLine(row, recordIndex, LineKind::Data, record.Level);
    row += LinesPerRecord();
    if (PreviewShown() && !previewTop)
        ExportPreviewLine(row, record, false);
}

// For a data record under Office 11 style at level 2, the shift is 1, so the merge starts at
// column 1 and spans columnCount_ - 1 columns, ending at the last column. For a master, the cell
// left of the text gets the detail style and indent.
void TcxGridTableViewExport::ExportPreviewLine(int& row, const Record& record, bool master) {
    const int level = record.Level;
    TcxExportCellStyle style;
    GetPreviewStyle(&record, style);
    const int styleIndex = RegisterStyle(style);
    const std::string text = CellDisplayText(*tableView_.Preview.Column, record);
    if (!master) {
        const int shift = Office11() && level > 0 ? 1 : 0;
        const int first = level - shift;
        Provider().MergeWithStyle(first, row, 1, columnCount_ - level + shift, styleIndex);
        Provider().PutText(first, row, text);
        ExportIndent(first, row, &record);
    } else {
        int first = level + 1;
        if (Office11())
            first = level == 0 ? 1 : level;
        Provider().MergeWithStyle(first, row, 1, columnCount_ - first, styleIndex);
        Provider().PutText(first, row, text);
        if (first > 0) {
            ExportIndent(first - 1, row, &record);
            TcxExportCellStyle detail;
            DetailCellStyle(&record, detail);
            Provider().ApplyStyle(first - 1, row, RegisterStyle(detail));
        }
    }
    row += 1;
}

// ---- one line ----

void TcxGridTableViewExport::PutCellValue(int column, int row, LineKind kind,
                                          const TcxExportValue& value, const std::string& text) {
    // Header captions are always written as text. Other lines use the typed value only when typed
    // values are on.
    if (kind != LineKind::Header && UseTypedValues) {
        Provider().PutValue(column, row, value);
    } else {
        Provider().PutText(column, row, text);
    }
}

void TcxGridTableViewExport::ExportLine(int row, size_t recordIndex, LineKind kind, int level) {
    if (map_.LineCount() == 0)
        return;
    const TcxGridExportTableMapLine& line = map_.Line(0);
    const Record* record = recordIndex < records_.size() ? &records_[recordIndex] : nullptr;
    // Header and footer cells cover their item's whole column span. Data and group-footer cells
    // take one column each, except the first, which PlaceLeadingCell widens.
    const bool wholeItems = kind == LineKind::Header || kind == LineKind::Footer;
    for (int p = 0; p < line.ItemCount(); ++p) {
        const TcxGridExportTableMapItem item = line.Item(p);
        LineCell cell;
        cell.first = item.Column;
        cell.span = wholeItems ? item.ColumnSpan : 1;
        if (p == 0 && !wholeItems)
            PlaceLeadingCell(row, record, kind, level, cell);
        FillLineCell(kind, item, tableView_.Columns(item.ColumnIndex), record, recordIndex, level,
                     p, level, cell);
        const int styleIndex = RegisterStyle(cell.style);
        Provider().MergeWithStyle(cell.first, row, 1, cell.span, styleIndex);
        PutCellValue(cell.first, row, kind, cell.value, cell.text);
    }
}

// The leading cell reaches to the end of the first column's own cell: on data lines
// that is one column, on group footers the whole grouping indent.
void TcxGridTableViewExport::PlaceLeadingCell(int row, const Record* record, LineKind kind,
                                              int level, LineCell& cell) {
    const int detailColumn = DetailsExist() ? 1 : 0;
    cell.first = LeadingColumn(kind, level);
    if (kind == LineKind::Data) {
        ExportIndent(level, row, record);
        cell.span = level + detailColumn + 1 - cell.first;
    } else {
        ExportIndent(GroupFooterIndent(level), row, record);
        // Worked example with two grouped columns, no details, footers visible when expanded, no
        // Office 11 style and level 0: the cell starts at column 1 and spans 2 + 0 + 1 - 1 = 2
        // columns.
        cell.span = GroupedColumns() + detailColumn + 1 - cell.first;
    }
}

// Position is the item's index in the map line; footers use it as the column's visible position
// when looking up summaries.
void TcxGridTableViewExport::FillLineCell(LineKind kind, const TcxGridExportTableMapItem& item,
                                          const Column& column, const Record* record,
                                          size_t recordIndex, int level, int position,
                                          int footerLevel, LineCell& cell) {
    switch (kind) {
        case LineKind::Header:
            cell.text = item.Caption;
            HeaderStyle(column, cell.style);
            break;
        case LineKind::Data:
            // A data cell is written from its value when values are typed, else from its text.
            if (UseTypedValues) {
                cell.value = CellTypedValue(column, *record);
            } else {
                cell.text = CellDisplayText(column, *record);
            }
            GetContentStyle(record, column, cell.style);
            break;
        case LineKind::Footer:
            FooterCell(FooterValue(position), record, 0, column, cell.value, cell.text, cell.style);
            break;
        case LineKind::GroupFooter:
            FooterCell(GroupFooterValue(recordIndex, level, position), record, footerLevel, column,
                       cell.value, cell.text, cell.style);
            break;
    }
}

// ---- values ----

void TcxGridTableViewExport::FooterCell(const std::pair<grid::FieldValue, std::string>& footer,
                                        const Record* record, int level, const Column& column,
                                        TcxExportValue& value, std::string& text,
                                        TcxExportCellStyle& style) {
    value = ExportValueOf(footer.first);
    text = footer.second;
    // A footer with neither text nor value gets the empty-footer style instead of the column's
    // footer style.
    if (text.empty() && grid::isNull(footer.first)) {
        EmptyFooterStyle(record, level, style);
    } else {
        FooterStyle(record, level, column, style);
    }
}

std::string TcxGridTableViewExport::CellDisplayText(const Column& column,
                                                    const Record& record) const {
    return column.ShownText(record.Row);
}

TcxExportValue TcxGridTableViewExport::CellTypedValue(const Column& column,
                                                      const Record& record) const {
    // Values of editors with native values are read from the data set; there is no value when no
    // data set is attached.
    if (HasNativeValues(column.Properties.get())) {
        const grid::TdxMemData* table = tableView_.DataController.DataSet();
        return table ? ExportValueOf(column.Value(*table, record.Row)) : TcxExportValue::Null();
    }
    // Text a plain text editor shows as stored is handed over without a copy: a cell may
    // hold a name of hundreds of MB.
    if (!column.OnGetDisplayText) {
        if (const std::string* stored = column.StoredDisplayText(record.Row))
            return TcxExportValue::StringRef(*stored);
    }
    return TcxExportValue::String(CellDisplayText(column, record));
}

std::pair<grid::FieldValue, std::string> TcxGridTableViewExport::FooterValue(
    int visiblePosition) const {
    // The first summary item whose column is at this visible position wins. The value is passed
    // only when typed values are on, and no match gives a null value with empty text.
    for (const auto& item : tableView_.DataController.Summary.FooterSummaryItems) {
        if (item.Column && item.Column->VisibleIndex() == visiblePosition) {
            return {UseTypedValues ? item.Value : grid::FieldValue{}, item.Text};
        }
    }
    return {};
}

std::pair<grid::FieldValue, std::string> TcxGridTableViewExport::GroupFooterValue(
    size_t recordIndex, int level, int visiblePosition) const {
    const auto& provider = tableView_.DataController.Summary.GroupSummary;
    if (!provider)
        return {};
    // Group summaries come from the data controller's callback; without a callback, the footer is
    // empty.
    const TcxGridSummaryValue summary = provider(recordIndex, level, visiblePosition);
    return {summary.Value, summary.Text};
}

// ---- selection ----

void TcxGridTableViewExport::AddWithAncestors(size_t index, std::uint8_t flag) {
    // Ancestors are added first, so a parent always comes before its child in RecordsList.
    // collected_ keeps any record from being listed twice.
    AddAncestors(index);
    if (!collected_[index]) {
        collected_[index] = true;
        RecordsList.emplace_back(index, flag);
    }
}

void TcxGridTableViewExport::AddAncestors(size_t index) {
    const int level = records_[index].Level;
    if (level == 0)
        return;
    // Scans back to the nearest record of a lower level, the parent. Meeting a selected record
    // first ends the scan: in tree order, that record's ancestors, already added, include this
    // record's ancestors.
    for (size_t j = index; j-- > 0;) {
        if (records_[j].Selected)
            return;
        if (records_[j].Level < level) {
            AddWithAncestors(j, 1);
            return;
        }
    }
}

// Searches nested detail views recursively, looking into expanded masters at every depth.
bool TcxGridTableViewExport::DetailHasSelection(const Record& record) const {
    const auto* detail = dynamic_cast<const TcxCustomGridTableView*>(record.DetailView);
    if (!detail)
        return false;
    for (const Record& inner : detail->Records()) {
        if (inner.Selected)
            return true;
        if (inner.Kind == TcxGridRecordKind::Master && inner.Expanded &&
            DetailHasSelection(inner)) {
            return true;
        }
    }
    return false;
}

void TcxGridTableViewExport::CollectSelection() {
    RecordsList.clear();
    collected_.assign(records_.size(), false);
    auto& controller = tableView_.DataController;
    // In grid mode, only the selected records are listed, without ancestors or descendants; grid
    // mode is switched off here.
    if (controller.IsDataSetBound() && controller.DataModeController.GridMode) {
        controller.DataModeController.GridMode = false;
        for (size_t i = 0; i < records_.size(); ++i) {
            if (records_[i].Selected)
                RecordsList.emplace_back(i, 1);
        }
        return;
    }
    // After a selected record, every following record of a deeper level (its descendants) is taken
    // in until one at its level or above appears. For example, a selected level-0 group sets the
    // threshold to 1 and takes in all the level-1 and deeper rows below it.
    int threshold = 0;
    for (size_t i = 0; i < records_.size(); ++i) {
        const Record& record = records_[i];
        if (threshold > 0) {
            if (record.Level >= threshold) {
                if (!collected_[i]) {
                    collected_[i] = true;
                    RecordsList.emplace_back(i, 1);
                }
                continue;
            }
            threshold = 0;
        }
        if (record.Selected) {
            AddWithAncestors(i, 1);
            threshold = record.Level + 1;
        } else if (record.Kind == TcxGridRecordKind::Master && record.Expanded &&
                   DetailHasSelection(record)) {
            // A master listed only because its detail holds a selection gets flag 0; its ancestors
            // still get flag 1.
            AddWithAncestors(i, 0);
        }
    }
}

// Expands each selected non-data record and all of its descendants, then jumps past that subtree,
// so nested selected records are not visited again.
void TcxGridTableViewExport::ExpandSelected() {
    if (!tableView_.customRecords)
        return;
    auto& records = *tableView_.customRecords;
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i].Selected)
            continue;
        const int level = records[i].Level;
        if (records[i].Kind != TcxGridRecordKind::Data)
            records[i].Expanded = true;
        size_t j = i + 1;
        for (; j < records.size() && records[j].Level > level; ++j) {
            if (records[j].Kind != TcxGridRecordKind::Data)
                records[j].Expanded = true;
        }
        i = j - 1;
    }
}

}  // namespace cx
