#pragma once
// The export of a banded table view: band header lines above the column headers, a
// column map that knows the bands, a line writer that places every cell of a record's
// block of lines, and the band separators.

#include <string>
#include <vector>

#include "gridexport/TableViewExport.h"

namespace cx {

struct TcxGridExportBandMapItem {
    int Column = 0;  // first export column of the caption cell
    int Level = 0;   // band header row counted from the bottom (0 the lowest)
    int ColumnSpan = 1;
    int RowSpan = 1;
    std::string Caption;
};

class TcxGridExportBandMap {
  public:
    void AddBandFromItem(const TcxGridExportTableMapItem& item, const grid::TcxGridBand* band);
    // Adds the parent band over its visible children, when every child is in the map and
    // the parent is not; true when it was added.
    bool AddParentBand(const grid::TcxGridBandedTableView& view, const grid::TcxGridBand& band);
    int ItemCount() const { return static_cast<int>(items_.size()); }
    const TcxGridExportBandMapItem& Item(int index) const {
        return items_.at(static_cast<size_t>(index));
    }
    const grid::TcxGridBand* Band(int index) const { return bands_.at(static_cast<size_t>(index)); }
    int IndexOfBand(const grid::TcxGridBand* band) const;

  private:
    std::vector<TcxGridExportBandMapItem> items_;
    std::vector<const grid::TcxGridBand*> bands_;
};

class TcxGridBandedTableViewExport : public TcxGridTableViewExport {
  public:
    TcxGridBandedTableViewExport(const std::string& fileName, int exportType,
                                 grid::TcxCustomGridView& view, grid::TcxGrid& grid);

    const TcxGridExportBandMap& BandMap() const { return bandMap_; }
    // The position in the band line of the band whose columns hold an export column, -1 for none.
    int BandPositionOfColumn(int column) const;

  protected:
    void BuildHeaderMap() override;
    void ExportLine(int row, size_t recordIndex, LineKind kind, int level) override;
    // Asked for every line written; the view's layout holds still while it is exported.
    int LinesPerRecord() override {
        if (linesPerRecord_ == 0)
            linesPerRecord_ = bandedView_.ColumnRowCount();
        return linesPerRecord_;
    }
    int CountRows() override;
    int HeaderRows() override;
    void ExportBody() override;
    bool HasExportColumns() const override { return !bottomBands_.empty(); }
    // Bands without columns still take their caption line.
    int SheetRowCount() override;

    // Writes the band captions and moves `row` below them.
    void ExportBandHeaders(int& row);
    // One sheet: band captions, the column header background, the rows.
    void ExportSheet();

    void BandHeaderStyle(const grid::TcxGridBand& band, TcxExportCellStyle& style);
    void BandBackgroundStyle(int bandPosition, TcxExportCellStyle& style);
    void BandContentStyle(const Record* record, int bandPosition, TcxExportCellStyle& style);
    void FooterAreaStyle(const Record* record, int level, TcxExportCellStyle& style);

  private:
    int BandExportWidth(size_t position) const;
    // The visible bottom band at a position of the band line; none outside it.
    const grid::TcxGridBand* BottomBandAt(int position) const;
    void PaintBlockBackground(int row, const Record* record, LineKind kind, int level);
    void ExportBlockCell(int cellRow, const TcxGridExportTableMapItem& item, bool leading,
                         const Record* record, size_t recordIndex, LineKind kind, int level);
    void MarkBandLastColumns();
    void CloseBlockEdges(int row, LineKind kind, int level);

    grid::TcxGridBandedTableView& bandedView_;
    TcxGridExportBandMap bandMap_;
    std::vector<const grid::TcxGridBand*> bottomBands_;
    int firstBandWidthOverride_ = -1;
    int linesPerRecord_ = 0;  // 0 until first asked
    int cachedRowCount_ = -1;
    std::vector<bool> bandLastColumns_;
    bool bandLastColumnsDone_ = false;
};

}  // namespace cx
