// Cell styles of the table view export, built from the grid's look, and the two passes
// that close the right and bottom edges of the exported table.

#include "gridexport/ExportStyles.h"
#include "gridexport/TableViewExport.h"

namespace cx {

using namespace grid;

// Top and bottom edges get width 1 only when horizontal grid lines are shown, and left and right
// only when vertical ones are; otherwise the width is 0, so a view without grid lines exports
// borderless cells.
void TcxGridTableViewExport::SetGridLineEdges(TcxExportCellStyle& style) const {
    const std::int32_t horizontal = HorizontalLines() ? 1 : 0;
    const std::int32_t vertical = VerticalLines() ? 1 : 0;
    SetEdgeWidth(style, kEdgeTop, horizontal);
    SetEdgeWidth(style, kEdgeBottom, horizontal);
    SetEdgeWidth(style, kEdgeLeft, vertical);
    SetEdgeWidth(style, kEdgeRight, vertical);
}

// Header cells take their edges from the Face preset alone, since SetGridLineEdges is not applied
// here; the column's header alignment is set before the view's header parameters are filled in.
void TcxGridTableViewExport::HeaderStyle(const Column& column, TcxExportCellStyle& style) {
    style = StyleFromPreset(TcxStylePreset::Face);
    style.Alignment = MapAlignment(column.HeaderAlignmentHorz);
    FillFromViewParams(TableView().HeaderParams(column), style);
}

// Data cells start plain, take the column's own alignment and the grid-line edges, and the view's
// content parameters for this record and column are applied last.
void TcxGridTableViewExport::GetContentStyle(const Record* record, const Column& column,
                                             TcxExportCellStyle& style) {
    style = StyleFromPreset(TcxStylePreset::Plain);
    style.Alignment = MapAlignment(column.Properties->Alignment.Horz);
    SetGridLineEdges(style);
    FillFromViewParams(TableView().ContentParams(record, &column), style);
}

void TcxGridTableViewExport::FooterStyle(const Record* record, int level, const Column& column,
                                         TcxExportCellStyle& style) {
    style = StyleFromPreset(TcxStylePreset::Face);
    style.Alignment = MapAlignment(column.FooterAlignmentHorz);
    FillFromViewParams(TableView().FooterParams(record, level, &column), style);
}

// An empty footer cell passes no column to FooterParams and sets no alignment, so the preset's
// alignment stays.
void TcxGridTableViewExport::EmptyFooterStyle(const Record* record, int level,
                                              TcxExportCellStyle& style) {
    style = StyleFromPreset(TcxStylePreset::Face);
    FillFromViewParams(TableView().FooterParams(record, level, nullptr), style);
}

// Group rows are always given alignment 0, whatever the grouped column's alignment is.
void TcxGridTableViewExport::GroupRowStyle(const Record* record, int level,
                                           TcxExportCellStyle& style) {
    style = StyleFromPreset(TcxStylePreset::Face);
    style.Alignment = 0;
    SetGridLineEdges(style);
    FillFromViewParams(TableView().GroupParams(record, level), style);
}

// Indent cells start open at top and bottom; without horizontal grid lines their left and right
// edges are cleared as well. The look is the group's look at `level`, with no record.
void TcxGridTableViewExport::IndentStyle(int level, TcxExportCellStyle& style) {
    style = StyleFromPreset(TcxStylePreset::OpenTopAndBottom);
    if (!HorizontalLines()) {
        SetEdgeWidth(style, kEdgeLeft, 0);
        SetEdgeWidth(style, kEdgeRight, 0);
    }
    FillFromViewParams(TableView().GroupParams(nullptr, level), style);
}

void TcxGridTableViewExport::ExpandButtonStyle(TcxExportCellStyle& style) {
    style = StyleFromPreset(TcxStylePreset::CentredFace);
}

void TcxGridTableViewExport::DetailCellStyle(const Record* record, TcxExportCellStyle& style) {
    style = StyleFromPreset(TcxStylePreset::Plain);
    style.Alignment = 0;
    FillFromViewParams(TableView().ContentParams(record, nullptr), style);
}

// With a preview column, the preview takes that column's alignment and content parameters; without
// one, it takes alignment 0 and the view's preview parameters.
void TcxGridTableViewExport::GetPreviewStyle(const Record* record, TcxExportCellStyle& style) {
    style = StyleFromPreset(TcxStylePreset::BlueText);
    const Column* column = TableView().Preview.Column;
    style.Alignment = column ? MapAlignment(column->Properties->Alignment.Horz) : 0;
    SetGridLineEdges(style);
    FillFromViewParams(
        column ? TableView().ContentParams(record, column) : TableView().PreviewParams(record),
        style);
}

// Styles columns 0 to count - 1 of `row`, and column c gets the indent look of level c; for
// example, count 2 styles column 0 as level 0 and column 1 as level 1.
void TcxGridTableViewExport::ExportIndent(int count, int row, const Record*) {
    for (int c = 0; c < count; ++c) {
        TcxExportCellStyle style;
        IndentStyle(c, style);
        Provider().ApplyStyle(c, row, RegisterStyle(style));
    }
}

// Runs over the current sheet's rows only. Each styled cell in the last column is copied with a
// right edge of width 1 and registered as a new style. Unstyled cells are skipped, and no columns
// means nothing is done.
void TcxGridTableViewExport::CloseRightEdge() {
    const int last = columnCount_ - 1;
    if (last < 0)
        return;
    for (int r = 0; r < rowCount_; ++r) {
        const TcxExportCellStyle* current = Provider().StyleOfCell(last, r);
        if (!current)
            continue;
        TcxExportCellStyle style = *current;
        SetEdgeWidth(style, kEdgeRight, 1);
        Provider().ApplyStyle(last, r, RegisterStyle(style));
    }
}

// Works along the first map line's cells and skips unstyled ones. At the first styled cell whose
// bottom edge is already drawn, it stops: if cell 2 has one, only cells 0 and 1 are changed.
void TcxGridTableViewExport::CloseBottomEdge(int row) {
    if (map_.LineCount() == 0)
        return;
    const int cells = map_.Line(0).ItemCount();
    for (int c = 0; c < cells; ++c) {
        const TcxExportCellStyle* current = Provider().StyleOfCell(c, row);
        if (!current)
            continue;
        TcxExportCellStyle style = *current;
        if (style.Edges[kEdgeBottom].LineWidth != 0)
            return;
        SetEdgeWidth(style, kEdgeBottom, 1);
        Provider().ApplyStyle(c, row, RegisterStyle(style));
    }
}

}  // namespace cx
