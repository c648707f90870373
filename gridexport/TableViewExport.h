#pragma once
// The export of a table view: a header line, one line per record the view shows (with
// group rows, group footers, previews, master rows and the footer where the view has
// them), the column widths, and the closing edges.

#include <string>
#include <utility>
#include <vector>

#include "gridexport/ExportTableMap.h"
#include "gridexport/GridCustomExport.h"

namespace cx {

class TcxGridTableViewExport : public TcxGridCustomExport {
  public:
    TcxGridTableViewExport(const std::string& fileName, int exportType,
                           grid::TcxCustomGridView& view, grid::TcxGrid& grid);

    void Export() override;
    void Prepare() override;

    const TcxGridExportTableMap& ColumnMap() const { return map_; }

  protected:
    using Record = grid::TcxGridViewRecord;
    using Column = grid::TcxGridColumn;

    enum class LineKind { Header = 0, Data = 1, Footer = 2, GroupFooter = 3 };

    static constexpr int kGroupIndentWidth = 16;  // pixels per grouping level
    static constexpr int kButtonColumnWidth = 17;

    virtual void BuildHeaderMap();
    virtual void ExportLine(int row, size_t recordIndex, LineKind kind, int level);
    virtual int LinesPerRecord() { return 1; }
    virtual int DetailButtonWidth() const { return 16; }
    virtual void GetPreviewStyle(const Record* record, TcxExportCellStyle& style);
    virtual void GetContentStyle(const Record* record, const Column& column,
                                 TcxExportCellStyle& style);

    // One cell of a line: where it starts, how many columns it spans, what it holds.
    struct LineCell {
        int first = 0;
        int span = 1;
        TcxExportValue value;
        std::string text;
        TcxExportCellStyle style;
    };

    void RegisterDefaultStyle() override;
    int CountRows() override;
    void ExportBody() override;
    // The start every body shares: the default style, the selection, the first sheet's size
    // and its column widths. False when nothing more is to be written.
    bool StartBody();
    // After a sheet is written: closes its right edge and prepares the next sheet, when the
    // records go on; false after the last sheet.
    bool StartNextSheet();
    virtual bool HasExportColumns() const { return tableView_.VisibleColumnCount() > 0; }
    virtual int SheetRowCount() { return CountRows(); }

    // The row walker: header, the current sheet's records, group footers, footer (on the
    // last sheet), closing bottom edge.
    void ExportRows(int startRow);
    // Lines above the records, repeated on every sheet.
    virtual int HeaderRows();
    // Lines a record takes, its group footer, preview and detail line included.
    int RecordRows(const Record& record);
    int FooterRows();
    std::string CellDisplayText(const Column& column, const Record& record) const;
    TcxExportValue CellTypedValue(const Column& column, const Record& record) const;
    void CollectSelection();
    void ExpandSelected();

    // Cell styles built from the grid's look.
    void HeaderStyle(const Column& column, TcxExportCellStyle& style);
    void FooterStyle(const Record* record, int level, const Column& column,
                     TcxExportCellStyle& style);
    void EmptyFooterStyle(const Record* record, int level, TcxExportCellStyle& style);
    void GroupRowStyle(const Record* record, int level, TcxExportCellStyle& style);
    void IndentStyle(int level, TcxExportCellStyle& style);
    void ExpandButtonStyle(TcxExportCellStyle& style);
    void DetailCellStyle(const Record* record, TcxExportCellStyle& style);
    void SetGridLineEdges(TcxExportCellStyle& style) const;
    int RegisterStyle(TcxExportCellStyle style) { return Provider().AddStyle(style); }

    void ExportIndent(int count, int row, const Record* record);
    void CloseRightEdge();
    void CloseBottomEdge(int row);

    // Footer cell p (visible position): its value and text.
    std::pair<grid::FieldValue, std::string> FooterValue(int visiblePosition) const;
    std::pair<grid::FieldValue, std::string> GroupFooterValue(size_t recordIndex, int level,
                                                              int visiblePosition) const;
    // The value, text and style of a footer or group footer cell: the empty footer look
    // when it has neither text nor value.
    void FooterCell(const std::pair<grid::FieldValue, std::string>& footer, const Record* record,
                    int level, const Column& column, TcxExportValue& value, std::string& text,
                    TcxExportCellStyle& style);
    void PutCellValue(int column, int row, LineKind kind, const TcxExportValue& value,
                      const std::string& text);
    // The value, text and style of a line's cell for `column`: `position` is the cell's
    // place among the footer cells, `footerLevel` the level whose look a group footer takes.
    void FillLineCell(LineKind kind, const TcxGridExportTableMapItem& item, const Column& column,
                      const Record* record, size_t recordIndex, int level, int position,
                      int footerLevel, LineCell& cell);

    // The leading cell of a data or group footer line starts after the grouping indent
    // (and, on data lines, the detail button column).
    int LeadingColumn(LineKind kind, int level) const;
    // Office 11 group rows draw no indent for the innermost level: data lines, buttons and
    // previews of a grouped record start one column to the left.
    int DataIndent(int level) const { return Office11() && level > 0 ? level - 1 : level; }
    // The indent of a group footer line: one more level when it shows under expanded groups.
    int GroupFooterIndent(int level) const;
    bool GroupFootersWhenExpanded() const;
    // Whether a group row is followed by its footer: the pass that sizes the sheet and the
    // pass that writes it ask the same question.
    bool GroupFooterShown(const Record& record) const;

    bool HorizontalLines() const;
    bool VerticalLines() const;
    bool Office11() const;
    bool DetailsExist() const;
    bool PreviewShown() const;
    int GroupedColumns() const;
    // Records to export with their include flags.
    std::vector<std::pair<size_t, std::uint8_t>> RecordsToExport() const;

    grid::TcxCustomGridTableView& TableView() { return tableView_; }
    const grid::TcxCustomGridTableView& TableView() const { return tableView_; }

    TcxGridExportTableMap map_;
    int columnCount_ = 0;
    int rowCount_ = 0;  // of the current sheet
    std::vector<Record> records_;

  private:
    // A sheet's share of the records to export: [First, End) and its rows, with the
    // header lines, and the footer on the last sheet.
    struct SheetPart {
        size_t First = 0;
        size_t End = 0;
        int Rows = 0;
        bool Footer = false;
    };
    // Cuts the records into sheets of at most the rows a sheet holds; one sheet of
    // `rows` rows when they fit.
    void PlanSheets(int rows);
    void DefineColumnWidths();

    void ExportGroupRow(int& row, size_t recordIndex);
    void ExportMasterRow(int& row, size_t recordIndex);
    void ExportDataRow(int& row, size_t recordIndex);
    void ExportPreviewLine(int& row, const Record& record, bool master);
    void PlaceLeadingCell(int row, const Record* record, LineKind kind, int level, LineCell& cell);
    void WritePendingFooters(int& row, size_t count);
    void ExportButton(int column, int row, bool expanded);
    void AddWithAncestors(size_t index, std::uint8_t flag);
    void AddAncestors(size_t index);
    bool DetailHasSelection(const Record& record) const;

    grid::TcxCustomGridTableView& tableView_;
    std::vector<SheetPart> sheets_;
    size_t sheet_ = 0;                                    // the sheet being written
    std::vector<std::pair<int, size_t>> pendingFooters_;  // (level, record index)
    std::vector<bool> collected_;
};

}  // namespace cx
