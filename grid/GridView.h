#pragma once
// Grid views: a table view shows the rows of an in-memory table in columns; a banded
// table view groups its columns under bands. The data controller holds the view's own
// filter and the rows the view shows (after the table's filter and the view's filter,
// in table order). The window, the clipboard text and the export all read this model.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid/GridColumn.h"
#include "grid/GridFilter.h"
#include "grid/GridTypes.h"
#include "grid/GridViewInfo.h"
#include "grid/MemData.h"
#include "platform/Clipboard.h"

namespace grid {

class TcxGridLevel;

class TcxCustomGridView {
  public:
    virtual ~TcxCustomGridView() = default;
    std::string Name;
    TcxGridLevel* Level = nullptr;
};

enum class TcxGridLines { glBoth, glNone, glVertical, glHorizontal };

struct TDataSource {
    TdxMemData* DataSet = nullptr;
};

class TcxGridDataController {
  public:
    explicit TcxGridDataController(bool dataSetBound);
    TcxGridDataController(const TcxGridDataController&) = delete;
    TcxGridDataController& operator=(const TcxGridDataController&) = delete;

    // The table the view reads; views that are not bound to a data set own one.
    TdxMemData* DataSet() const;
    void SetDataSource(TDataSource* source) { DataSource = source; }
    TDataSource* DataSource = nullptr;
    bool IsDataSetBound() const { return dataSetBound_; }

    TcxDataFilterCriteria Filter;

    // The rows the view shows, as row numbers of the table, in table order.
    const std::vector<size_t>& ViewRows() const;
    size_t RecordCount() const { return ViewRows().size(); }
    size_t RowRecord(size_t viewRow) const { return ViewRows().at(viewRow); }

    // Rows the user selected (table row numbers); whole-row single selection in the program.
    std::vector<size_t> SelectedRecords;

    struct {
        bool GridMode = false;
    } DataModeController;

    // Grouping and details, as far as the grid is set up for them.
    int GroupedColumnCount = 0;
    bool GroupsAlwaysExpanded = false;  // dcoGroupsAlwaysExpanded
    bool HasDetailRelations = false;

    struct {
        std::vector<TcxGridSummaryItem> FooterSummaryItems;
        GroupSummaryProvider GroupSummary;
    } Summary;

  private:
    bool dataSetBound_;
    std::unique_ptr<TdxMemData> ownTable_;
    mutable std::vector<size_t> rows_;
    mutable const TdxMemData* cachedTable_ = nullptr;
    mutable std::uint64_t cachedTableVersion_ = UINT64_MAX;
    mutable std::uint64_t cachedFilterVersion_ = UINT64_MAX;
};

// What the cell-drawing handler may change: the colour of the cell's text.
struct TcxCanvas {
    TColor FontColor = 0;
};

struct TcxGridTableDataCellViewInfo {
    const TcxGridColumn* Column = nullptr;
    size_t Row = 0;  // table row
    bool Selected = false;
};

class TcxCustomGridTableView;
using CustomDrawCellHandler =
    std::function<void(TcxCustomGridTableView& view, TcxCanvas& canvas,
                       const TcxGridTableDataCellViewInfo& cell, bool& done)>;

class TcxCustomGridTableView : public TcxCustomGridView {
  public:
    explicit TcxCustomGridTableView(bool dataSetBound) : DataController(dataSetBound) {}

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TcxGridColumn& Columns(int index) const { return *columns_.at(static_cast<size_t>(index)); }
    int VisibleColumnCount() const;
    TcxGridColumn& VisibleColumns(int visibleIndex) const;
    int IndexOf(const TcxGridColumn& column) const;
    // Moves a column to another place among all columns (a user's drag).
    void MoveColumn(int fromIndex, int toIndex);
    TcxGridColumn* ColumnByFieldName(const std::string& fieldName) const;

    // The visible columns in the order the clipboard text and the screen show them.
    virtual std::vector<const TcxGridColumn*> ColumnsInDisplayOrder() const;

    // The clipboard text of the view: a caption line, then one tab-separated line per row.
    std::string ClipboardText(bool copyAll) const;
    // The same text in pieces of whole rows (a huge cell as a piece of its own), so that
    // a reader passing it on never holds it whole.
    void WriteClipboardText(bool copyAll, const platform::TextSink& sink) const;
    // Replaces the clipboard's content with clipboardText(copyAll).
    void CopyViewToClipboard(bool copyAll) const;

    TcxGridDataController DataController;

    // The options the window and the export read. The grid is read-only and offers no
    // sorting, grouping or filter UI of its own, so it has no options for them.
    struct {
        bool Header = true;
        bool Footer = false;
        TcxGridLines GridLines = TcxGridLines::glBoth;
        TcxGridGroupFootersMode GroupFooters = TcxGridGroupFootersMode::gfInvisible;
        TcxGridGroupRowStyle GroupRowStyle = TcxGridGroupRowStyle::grsStandard;
        bool BandHeaders = true;  // banded views
    } OptionsView;
    struct {
        bool CopyCaptionsToClipboard = true;
    } OptionsBehavior;
    struct {
        bool ColumnMoving = true;  // bands keep their columns: only plain views move them
        bool ColumnHorzSizing = true;
    } OptionsCustomize;
    struct {
        bool CellSelect = true;
        bool MultiSelect = false;
    } OptionsSelection;

    CustomDrawCellHandler OnCustomDrawCell;

    struct {
        bool Visible = false;
        const TcxGridColumn* Column = nullptr;
        TcxGridPreviewPlace Place = TcxGridPreviewPlace::ppBottom;
    } Preview;

    // The records the view shows, in display order: one data row per table row that the
    // table's and the view's filters let through, unless a grouped or master-detail
    // layout was set in customRecords.
    std::vector<TcxGridViewRecord> Records() const;
    std::optional<std::vector<TcxGridViewRecord>> customRecords;
    // Expands every group and master row with all its descendants.
    void ExpandAll();
    // The display text of a group row: "caption : value", then the summary when there is one.
    std::string GroupRowText(const TcxGridViewRecord& record) const;

    // View parameters of the painted elements. The window's font (Tahoma 12 px, East
    // European) everywhere unless a style sets another; headers on the button face,
    // content on the window colour; selection colours never take part.
    TcxViewParams HeaderParams(const TcxGridColumn& column) const;
    TcxViewParams ContentParams(const TcxGridViewRecord* record, const TcxGridColumn* column) const;
    TcxViewParams FooterParams(const TcxGridViewRecord* record, int level,
                               const TcxGridColumn* column) const;
    TcxViewParams GroupParams(const TcxGridViewRecord* record, int level) const;
    TcxViewParams PreviewParams(const TcxGridViewRecord* record) const;

    struct {
        const TcxStyle* Content = nullptr;
        const TcxStyle* Footer = nullptr;
        const TcxStyle* Group = nullptr;
        const TcxStyle* Header = nullptr;
        const TcxStyle* Preview = nullptr;
    } Styles;

  protected:
    TcxGridColumn& AddColumn(std::unique_ptr<TcxGridColumn> column);

  private:
    std::vector<std::unique_ptr<TcxGridColumn>> columns_;
};

class TcxGridTableView : public TcxCustomGridTableView {
  public:
    TcxGridTableView() : TcxCustomGridTableView(false) {}
    TcxGridColumn& CreateColumn();

  protected:
    explicit TcxGridTableView(bool dataSetBound) : TcxCustomGridTableView(dataSetBound) {}
};

class TcxGridBand {
  public:
    std::string Caption;
    bool Visible = true;
    TAlignment HeaderAlignmentHorz = TAlignment::taCenter;
    struct {
        const TcxStyle* Background = nullptr;
        const TcxStyle* Content = nullptr;
        const TcxStyle* Header = nullptr;
    } Styles;
    struct {
        int BandIndex = -1;  // parent band, -1 at the top
    } Position;
    int Index = 0;
};

class TcxGridBandedTableView : public TcxGridTableView {
  public:
    TcxGridBandedTableView() : TcxGridTableView(false) {}
    TcxGridBandedColumn& CreateColumn();

    TcxGridBand& AddBand(std::string caption);
    int BandCount() const { return static_cast<int>(bands_.size()); }
    TcxGridBand& Bands(int index) const { return *bands_.at(static_cast<size_t>(index)); }
    // Bands that hold columns (those without child bands), in the order they are shown.
    std::vector<const TcxGridBand*> BottomBandsInDisplayOrder() const;
    // Width of a band: the sum of its visible columns' widths (and its child bands').
    int BandWidth(int bandIndex) const;
    // The visible columns of a band ordered by row, then position.
    std::vector<const TcxGridBandedColumn*> BandColumns(int bandIndex) const;
    // Rows of band headers: the depth of the band tree (0 without visible bands).
    int BandHeaderRowCount() const;
    // Band header rows the caption of a bottom band covers: down from its depth to the bottom.
    int BandCaptionRowSpan(const TcxGridBand& band) const;
    // Rows of column headers within the bands (at least 1).
    int ColumnRowCount() const;
    std::vector<const TcxGridBand*> VisibleChildBands(int bandIndex) const;

    TcxViewParams BandHeaderParams(const TcxGridBand& band) const;
    TcxViewParams BandBackgroundParams(const TcxGridBand& band) const;
    TcxViewParams BandContentParams(const TcxGridViewRecord* record, const TcxGridBand& band) const;

    std::vector<const TcxGridColumn*> ColumnsInDisplayOrder() const override;

  protected:
    explicit TcxGridBandedTableView(bool dataSetBound) : TcxGridTableView(dataSetBound) {}

  private:
    std::vector<std::unique_ptr<TcxGridBand>> bands_;
};

// The data-bound views read a table through a data source.
class TcxGridDBTableView : public TcxGridTableView {
  public:
    TcxGridDBTableView() : TcxGridTableView(true) {}
};

class TcxGridDBBandedTableView : public TcxGridBandedTableView {
  public:
    TcxGridDBBandedTableView() : TcxGridBandedTableView(true) {}
};

class TcxGrid;

class TcxGridLevel {
  public:
    TcxCustomGridView* GridView = nullptr;
    TcxGrid* Grid = nullptr;
    std::vector<TcxGridLevel*> Children;  // detail levels
    int ChildLevelCount() const { return static_cast<int>(Children.size()); }
};

// A grid control: levels, each showing one view; the active level's view is on screen.
class TcxGrid {
  public:
    TcxGridLevel& AddLevel();
    // Takes ownership of `view` and shows it on `level`.
    template <class View>
    View& CreateView(TcxGridLevel& level) {
        auto view = std::make_unique<View>();
        View& ref = *view;
        level.GridView = &ref;
        ref.Level = &level;
        views_.push_back(std::move(view));
        return ref;
    }
    TcxGridLevel* ActiveLevel = nullptr;
    // Repainting held back while the grid is changed in bulk (an export expanding rows).
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate() {
        if (updateCount_ > 0)
            --updateCount_;
    }
    bool Updating() const { return updateCount_ > 0; }
    TcxCustomGridView* ActiveView() const { return ActiveLevel ? ActiveLevel->GridView : nullptr; }
    std::string Name;

  private:
    int updateCount_ = 0;
    std::vector<std::unique_ptr<TcxGridLevel>> levels_;
    std::vector<std::unique_ptr<TcxCustomGridView>> views_;
};

}  // namespace grid
