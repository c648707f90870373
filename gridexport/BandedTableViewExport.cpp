/*
 * Exports a banded table view by first laying every band and column onto one shared grid of export
 * columns, then writing band captions, the column header background and each record's block of
 * lines. BuildHeaderMap must run before the rest. It fills map_ with column boundaries, one item
 * per column per line and one band-line item per bottom band, and it fills bandMap_ with the
 * bottom bands plus the parents stacked above them. BandPositionOfColumn maps any export column
 * back to its bottom band, which drives the band styles, the stacking of cells in ExportLine and
 * the band separators drawn by CloseBlockEdges. Row counts and lines per record are cached on
 * first use.
 */
#include "gridexport/BandedTableViewExport.h"

#include <algorithm>

#include "gridexport/ExportStyles.h"

namespace cx {

using namespace grid;

// ---- band map ----

void TcxGridExportBandMap::AddBandFromItem(const TcxGridExportTableMapItem& item,
                                           const TcxGridBand* band) {
    // Level is RowSpan - 1 because ExportBandHeaders puts an item's top at row - Level - 1, so
    // every bottom band ends on the last band header row: a RowSpan of 2 gives Level 1 and rows
    // row-2 and row-1.
    items_.push_back({item.Column, item.RowSpan - 1, item.ColumnSpan, item.RowSpan, item.Caption});
    bands_.push_back(band);
}

// Linear search by pointer identity; -1 when the band is not in the map.
int TcxGridExportBandMap::IndexOfBand(const TcxGridBand* band) const {
    for (size_t i = 0; i < bands_.size(); ++i) {
        if (bands_[i] == band)
            return static_cast<int>(i);
    }
    return -1;
}

bool TcxGridExportBandMap::AddParentBand(const TcxGridBandedTableView& view,
                                         const TcxGridBand& band) {
    const auto children = view.VisibleChildBands(band.Index);
    // A parent goes in only once and only when it has visible children; returning false stops the
    // walk up the band tree in BuildHeaderMap.
    if (children.empty() || IndexOfBand(&band) >= 0)
        return false;
    int span = 0;
    for (const TcxGridBand* child : children) {
        const int index = IndexOfBand(child);
        // A child not yet mapped (a sibling bottom band still to come) defers the parent, and a
        // later walk from that sibling adds it.
        if (index < 0)
            return false;
        span += items_[static_cast<size_t>(index)].ColumnSpan;
    }
    const TcxGridExportBandMapItem& first =
        items_[static_cast<size_t>(IndexOfBand(children.front()))];
    // The parent starts at its first child's column, one level above it, and spans the children's
    // summed spans; children spanning 2 and 3 columns at level 0 give a parent of span 5 at level
    // 1, one row high.
    items_.push_back({first.Column, first.Level + 1, span, 1, band.Caption});
    bands_.push_back(&band);
    return true;
}

// ---- the export ----

TcxGridBandedTableViewExport::TcxGridBandedTableViewExport(const std::string& fileName,
                                                           int exportType, TcxCustomGridView& view,
                                                           TcxGrid& grid)
    : TcxGridTableViewExport(fileName, exportType, view, grid),
      bandedView_(dynamic_cast<TcxGridBandedTableView&>(view)) {}

int TcxGridBandedTableViewExport::BandExportWidth(size_t position) const {
    // Only the first band can be widened, when the group indent area does not fit in it; every
    // other band keeps its view width.
    if (position == 0 && firstBandWidthOverride_ >= 0)
        return firstBandWidthOverride_;
    return bandedView_.BandWidth(bottomBands_[position]->Index);
}

// Two passes over the bottom bands are needed because an item's export columns can only be worked
// out once every boundary is in the map: the first pass adds boundaries, the second adds items.
void TcxGridBandedTableViewExport::BuildHeaderMap() {
    bottomBands_ = bandedView_.BottomBandsInDisplayOrder();
    const int rows = bandedView_.ColumnRowCount();
    // Row slot of a column, clamped into the view's column rows, so with 2 rows a RowIndex of 3
    // shares the slot of row 1; each slot keeps its own running x within the band.
    auto rowOf = [rows](const TcxGridBandedColumn* column) {
        return static_cast<size_t>(std::clamp(column->Position.RowIndex, 0, rows - 1));
    };
    std::vector<int> positions;

    int x = 0;
    for (size_t i = 0; i < bottomBands_.size(); ++i) {
        // Every row of the band starts at the band's left edge x.
        positions.assign(static_cast<size_t>(rows), x);
        for (const TcxGridBandedColumn* column : bandedView_.BandColumns(bottomBands_[i]->Index)) {
            positions[rowOf(column)] += column->Width;
            // Each column's right edge is a boundary, since columns in different rows of a band
            // may end at different x.
            map_.AddBoundary(positions[rowOf(column)]);
        }
        const int indentArea = kGroupIndentWidth * GroupedColumns();
        // When the grouping indents would fill the whole first band, the band is widened to the
        // indent area plus the detail button width (or 1), and the band boundary added next
        // already uses that width.
        if (i == 0 && indentArea >= bandedView_.BandWidth(bottomBands_[i]->Index)) {
            firstBandWidthOverride_ = indentArea + (DetailsExist() ? DetailButtonWidth() : 1);
        }
        x += BandExportWidth(i);
        map_.AddBoundary(x);
    }
    // Indent and detail-button boundaries are added only when there are bands and columns to place
    // after them.
    if (!bottomBands_.empty() && !bandedView_.ColumnsInDisplayOrder().empty()) {
        for (int k = 1; k <= GroupedColumns(); ++k)
            map_.AddBoundary(kGroupIndentWidth * k);
        if (DetailsExist())
            map_.AddBoundary(kGroupIndentWidth * GroupedColumns() + DetailButtonWidth());
    }

    x = 0;
    for (size_t i = 0; i < bottomBands_.size(); ++i) {
        positions.assign(static_cast<size_t>(rows), x);
        for (const TcxGridBandedColumn* column : bandedView_.BandColumns(bottomBands_[i]->Index)) {
            int& position = positions[rowOf(column)];
            // The line index is the column's own RowIndex with negatives raised to 0, not the
            // clamped slot; the row span is at least 1.
            map_.AddItem(position, std::max(0, column->Position.RowIndex), column->ShownCaption(),
                         column->Index(), std::max(1, column->Position.LineCount), column->Width);
            position += column->Width;
        }
        const int width = BandExportWidth(i);
        // Band items use the same boundaries, so position i of the band line belongs to bottom
        // band i.
        map_.AddBandItem(x, width, bottomBands_[i]->Caption, bottomBands_[i]->Index,
                         bandedView_.BandCaptionRowSpan(*bottomBands_[i]));
        x += width;
    }

    for (size_t i = 0; i < bottomBands_.size(); ++i) {
        // Relies on band line item i belonging to bottomBands_[i], as added just above.
        bandMap_.AddBandFromItem(map_.BandLine().Item(static_cast<int>(i)), bottomBands_[i]);
    }
    for (const TcxGridBand* band : bottomBands_) {
        // Walks up from each bottom band; a parent is added once all its children are mapped, and
        // the walk then goes on to the grandparent.
        for (int parent = band->Position.BandIndex; parent >= 0;) {
            const TcxGridBand& parentBand = bandedView_.Bands(parent);
            if (!bandMap_.AddParentBand(bandedView_, parentBand))
                break;
            parent = parentBand.Position.BandIndex;
        }
    }
}

int TcxGridBandedTableViewExport::BandPositionOfColumn(int column) const {
    const TcxGridExportTableMapLine& line = map_.BandLine();
    for (int p = 0; p < line.ItemCount(); ++p) {
        const TcxGridExportTableMapItem item = line.Item(p);
        // Half-open range test: with band items covering columns 0-1 and 2-4, column 2 gives
        // position 1.
        if (column >= item.Column && column < item.Column + item.ColumnSpan)
            return p;
    }
    return -1;
}

int TcxGridBandedTableViewExport::CountRows() {
    // -1 marks the count as not yet taken; once taken it is kept for the rest of the export.
    if (cachedRowCount_ < 0) {
        cachedRowCount_ =
            (bandedView_.OptionsView.BandHeaders ? bandedView_.BandHeaderRowCount() : 0) +
            TcxGridTableViewExport::CountRows();
    }
    return cachedRowCount_;
}

int TcxGridBandedTableViewExport::SheetRowCount() {
    // With no columns only the band caption line is written, so a sheet still takes one row.
    return bandedView_.ColumnsInDisplayOrder().empty() ? 1 : CountRows();
}

int TcxGridBandedTableViewExport::HeaderRows() {
    return (bandedView_.OptionsView.BandHeaders ? bandedView_.BandHeaderRowCount() : 0) +
           TcxGridTableViewExport::HeaderRows();
}

void TcxGridBandedTableViewExport::ExportBody() {
    if (!StartBody())
        return;
    // ExportSheet runs once per sheet, and StartNextSheet decides whether another sheet follows.
    do {
        ExportSheet();
    } while (StartNextSheet());
}

void TcxGridBandedTableViewExport::ExportSheet() {
    int row = 0;
    ExportBandHeaders(row);
    // With no columns the sheet holds only the band captions.
    if (bandedView_.ColumnsInDisplayOrder().empty())
        return;

    // Cells no column header covers keep the band's background.
    for (int c = 0; c < columnCount_; ++c) {
        // Each export column gets its band's background on every line of the header block, from
        // row to row + LinesPerRecord() - 1.
        for (int j = row; j < row + LinesPerRecord(); ++j) {
            TcxExportCellStyle style;
            BandBackgroundStyle(BandPositionOfColumn(c), style);
            Provider().ApplyStyle(c, j, RegisterStyle(style));
        }
    }
    // Must come before ExportRows, since CloseBlockEdges reads bandLastColumns_; the marks are
    // made once per export, not per sheet.
    MarkBandLastColumns();
    ExportRows(row);
}

void TcxGridBandedTableViewExport::MarkBandLastColumns() {
    // Computed once; later sheets reuse the marks.
    if (bandLastColumnsDone_)
        return;
    bandLastColumns_.assign(static_cast<size_t>(columnCount_), false);
    for (int a = 1; a < columnCount_; ++a) {
        // A column ends its band when the next column lies at a later band position; positions
        // 0,0,1,1,1 mark only column 1, and the last export column is never marked.
        if (BandPositionOfColumn(a - 1) < BandPositionOfColumn(a))
            bandLastColumns_[static_cast<size_t>(a - 1)] = true;
    }
    bandLastColumnsDone_ = true;
}

void TcxGridBandedTableViewExport::ExportBandHeaders(int& row) {
    if (!bandedView_.OptionsView.BandHeaders)
        return;
    // row first moves past all band header rows, and each item is placed upward from there by its
    // Level.
    row += bandedView_.BandHeaderRowCount();
    for (int k = 0; k < bandMap_.ItemCount(); ++k) {
        const TcxGridExportBandMapItem& item = bandMap_.Item(k);
        TcxExportCellStyle style;
        BandHeaderStyle(*bandMap_.Band(k), style);
        const int styleIndex = RegisterStyle(style);
        // With two header rows, row is 2: a bottom band at level 0 starts at row 1, and its parent
        // at level 1 starts at row 0.
        const int top = row - item.Level - 1;
        Provider().MergeWithStyle(item.Column, top, item.RowSpan, item.ColumnSpan, styleIndex);
        Provider().PutText(item.Column, top, item.Caption);
    }
}

void TcxGridBandedTableViewExport::ExportLine(int row, size_t recordIndex, LineKind kind,
                                              int level) {
    // An index past records_ gives a null record.
    const Record* record = recordIndex < records_.size() ? &records_[recordIndex] : nullptr;
    if (kind != LineKind::Header)
        PaintBlockBackground(row, record, kind, level);

    // Rows already taken in each band (the last slot for cells in no band).
    std::vector<int> offsets(static_cast<size_t>(map_.BandLine().ItemCount()) + 1, 0);
    // Band position -1 (no band) uses the extra last slot.
    auto offsetOf = [&](int band) -> int& {
        return offsets[band < 0 ? offsets.size() - 1 : static_cast<size_t>(band)];
    };
    // -2 matches no band position, not even -1, so the first item always reads its band's offset.
    int currentBand = -2;
    int cellRow = row;
    for (int n = 0; n < map_.LineCount(); ++n) {
        const TcxGridExportTableMapLine& line = map_.Line(n);
        for (int q = 0; q < line.ItemCount(); ++q) {
            const TcxGridExportTableMapItem item = line.Item(q);
            const int band = BandPositionOfColumn(item.Column);
            if (band != currentBand || q == 0) {
                cellRow = row + offsetOf(band);
                currentBand = band;
            }
            ExportBlockCell(cellRow, item, q == 0 && band == 0, record, recordIndex, kind, level);
            // The offset grows to the lowest row any cell of this band has used so far.
            offsetOf(band) = std::max(offsetOf(band), cellRow + item.RowSpan - row);
        }
    }
    // Edges are drawn after every cell is written, so they apply to the final cell styles.
    CloseBlockEdges(row, kind, level);
}

// The background of a record's block of lines.
void TcxGridBandedTableViewExport::PaintBlockBackground(int row, const Record* record,
                                                        LineKind kind, int level) {
    // Data lines take each band's content style and other non-header lines take the footer style,
    // on every column and line of the block; the style is applied as a record, not as a registered
    // index.
    for (int c = 0; c < columnCount_; ++c) {
        for (int j = row; j < row + LinesPerRecord(); ++j) {
            TcxExportCellStyle style;
            if (kind == LineKind::Data) {
                BandContentStyle(record, BandPositionOfColumn(c), style);
            } else {
                FooterAreaStyle(record, level, style);
            }
            Provider().ApplyStyleRecord(c, j, style);
        }
    }
}

// A cell of the block; the leading one (first of its line in the first band) starts after
// the indent and spans the rest of its item.
void TcxGridBandedTableViewExport::ExportBlockCell(int cellRow,
                                                   const TcxGridExportTableMapItem& item,
                                                   bool leading, const Record* record,
                                                   size_t recordIndex, LineKind kind, int level) {
    LineCell cell;
    cell.first = item.Column;
    cell.span = item.ColumnSpan;
    const bool indented = kind == LineKind::Data || kind == LineKind::GroupFooter;
    // Only the leading cell moves right: it starts at LeadingColumn and loses that many columns of
    // its span, and a group footer also gets its footer indent on the cell's first row.
    if (leading && indented) {
        cell.first = LeadingColumn(kind, level);
        cell.span = item.ColumnSpan - cell.first;
        if (kind == LineKind::GroupFooter)
            ExportIndent(GroupFooterIndent(level), cellRow, record);
    }
    // Every data or group-footer cell rewrites the indent on each row it spans, so rows below the
    // leading line are indented too.
    if (indented) {
        const int indent = kind == LineKind::Data ? DataIndent(level)
                                                  : LeadingColumn(LineKind::GroupFooter, level);
        for (int j = cellRow; j < cellRow + item.RowSpan; ++j)
            ExportIndent(indent, j, record);
    }
    const Column& column = bandedView_.Columns(item.ColumnIndex);
    // When group footers show for expanded groups, the footer level comes from the leading column
    // instead of the record level.
    const int footerLevel =
        GroupFootersWhenExpanded() ? LeadingColumn(LineKind::GroupFooter, level) - 1 : level;
    FillLineCell(kind, item, column, record, recordIndex, level, column.VisibleIndex(), footerLevel,
                 cell);
    const int styleIndex = RegisterStyle(cell.style);
    // FillLineCell has filled style, value and text; the value is put first, and the merge then
    // lays the registered style over the cell's rows and columns.
    PutCellValue(cell.first, cellRow, kind, cell.value, cell.text);
    Provider().MergeWithStyle(cell.first, cellRow, item.RowSpan, cell.span, styleIndex);
}

void TcxGridBandedTableViewExport::CloseBlockEdges(int row, LineKind kind, int level) {
    if (kind == LineKind::Header)
        return;
    const int lines = LinesPerRecord();
    // Edges are drawn around the block's rows, row to last, and from the indent column rightward.
    const int last = row + lines - 1;
    int start = 0;
    if (kind == LineKind::Data) {
        start = DataIndent(level);
    } else if (kind == LineKind::GroupFooter) {
        start = GroupFooterIndent(level);
    }
    auto bandLast = [&](int c) {
        // Range-checked, so it reads false before MarkBandLastColumns has run.
        return c >= 0 && static_cast<size_t>(c) < bandLastColumns_.size() &&
               bandLastColumns_[static_cast<size_t>(c)];
    };
    for (int c = std::max(start, 0); c < columnCount_; ++c) {
        for (int j = row; j <= last; ++j) {
            const TcxExportCellStyle* current = Provider().StyleOfCell(c, j);
            // Cells with no style are left bare.
            if (!current)
                continue;
            TcxExportCellStyle style = *current;
            if (kind == LineKind::Data) {
                // Vertical lines appear only between bands, on the right of a band's last column
                // and the left of the next column; horizontal lines close only the top and bottom
                // of the block.
                if (VerticalLines() && bandLast(c))
                    SetEdgeWidth(style, kEdgeRight, 1);
                if (VerticalLines() && c > 0 && bandLast(c - 1))
                    SetEdgeWidth(style, kEdgeLeft, 1);
                if (HorizontalLines() && j == row)
                    SetEdgeWidth(style, kEdgeTop, 1);
                if (HorizontalLines() && j == last)
                    SetEdgeWidth(style, kEdgeBottom, 1);
            } else {
                // Footer blocks always get top and bottom edges.
                if (j == row)
                    SetEdgeWidth(style, kEdgeTop, 1);
                if (j == last)
                    SetEdgeWidth(style, kEdgeBottom, 1);
            }
            // Only changed styles are written back.
            if (!SameStyle(style, *current))
                Provider().ApplyStyleRecord(c, j, style);
        }
    }
}

// ---- band styles ----

void TcxGridBandedTableViewExport::BandHeaderStyle(const TcxGridBand& band,
                                                   TcxExportCellStyle& style) {
    style = StyleFromPreset(TcxStylePreset::CentredFace);
    // The preset gives the edges and the band gives the alignment; FillFromViewParams then
    // replaces the fill, the text colour and the font.
    style.Alignment = MapAlignment(band.HeaderAlignmentHorz);
    FillFromViewParams(bandedView_.BandHeaderParams(band), style);
}

const TcxGridBand* TcxGridBandedTableViewExport::BottomBandAt(int position) const {
    // Positions outside the band line, including the -1 from BandPositionOfColumn, give null.
    if (position < 0 || static_cast<size_t>(position) >= bottomBands_.size())
        return nullptr;
    return bottomBands_[static_cast<size_t>(position)];
}

// A column that lies in no band takes the default style.
void TcxGridBandedTableViewExport::BandBackgroundStyle(int bandPosition,
                                                       TcxExportCellStyle& style) {
    const TcxGridBand* band = BottomBandAt(bandPosition);
    if (!band) {
        style = DefaultExportStyle();
        return;
    }
    // The preset supplies the missing edges; its grey fill is replaced by the view's colour on the
    // next line.
    style = StyleFromPreset(TcxStylePreset::BorderlessGrey);
    FillFromViewParams(bandedView_.BandBackgroundParams(*band), style);
    // Font style flags taken from the view are dropped, as in the content and footer styles.
    style.FontFlags = 0;
}

void TcxGridBandedTableViewExport::BandContentStyle(const Record* record, int bandPosition,
                                                    TcxExportCellStyle& style) {
    const TcxGridBand* band = BottomBandAt(bandPosition);
    if (!band) {
        style = DefaultExportStyle();
        return;
    }
    style = StyleFromPreset(TcxStylePreset::Borderless);
    FillFromViewParams(bandedView_.BandContentParams(record, *band), style);
    style.FontFlags = 0;
}

void TcxGridBandedTableViewExport::FooterAreaStyle(const Record* record, int level,
                                                   TcxExportCellStyle& style) {
    style = StyleFromPreset(TcxStylePreset::BorderlessFace);
    FillFromViewParams(bandedView_.FooterParams(record, level, nullptr), style);
    style.FontFlags = 0;
}

}  // namespace cx
