#pragma once
// A column of a grid table view: what it shows (the bound field, its editor and
// display format), how it looks (caption, alignment, width, styles) and the handler
// that may change its display text.

#include <functional>
#include <memory>
#include <string>

#include "grid/EditProperties.h"
#include "grid/GridTypes.h"
#include "grid/MemData.h"

namespace grid {

class TcxCustomGridTableView;
class TcxGridColumn;

// (column, table row, in/out text)
using GetDisplayTextHandler =
    std::function<void(const TcxGridColumn& column, size_t row, std::string& text)>;

class TcxGridColumn {
  public:
    explicit TcxGridColumn(TcxCustomGridTableView& view);
    virtual ~TcxGridColumn() = default;
    TcxGridColumn(const TcxGridColumn&) = delete;
    TcxGridColumn& operator=(const TcxGridColumn&) = delete;

    TcxCustomGridTableView& GridView() const { return view_; }
    // Position among all columns of the view, and among its visible ones (-1 when hidden).
    int Index() const;
    int VisibleIndex() const;

    // The column's own caption when set, else the bound field's display label or name.
    std::string ShownCaption() const;

    // The stored value of this column's field in a row of the view's table.
    FieldValue Value(const TdxMemData& table, size_t row) const;
    // Text of the cell before the display-text handler.
    std::string DisplayText(size_t row) const;
    // The stored text a plain text editor shows as it is (no copy); nullptr for any other
    // cell.
    const std::string* StoredDisplayText(size_t row) const;
    // Text of the cell as shown on screen: displayText after OnGetDisplayText.
    std::string ShownText(size_t row) const;

    std::string Name;
    std::string Caption;
    struct {
        std::string FieldName;
    } DataBinding;
    std::unique_ptr<TcxCustomEditProperties> Properties = std::make_unique<TcxTextEditProperties>();
    TAlignment HeaderAlignmentHorz = TAlignment::taLeftJustify;
    TAlignment FooterAlignmentHorz = TAlignment::taLeftJustify;
    int Width = 64;  // pixels
    bool Visible = true;
    struct {
        const TcxStyle* Content = nullptr;
        const TcxStyle* Header = nullptr;
        const TcxStyle* Footer = nullptr;
    } Styles;
    GetDisplayTextHandler OnGetDisplayText;

  private:
    friend class ColumnCellReader;
    int FieldIndexIn(const TdxMemData& table) const;

    TcxCustomGridTableView& view_;
    mutable int cachedFieldIndex_ = -1;
    mutable const TdxMemData* cachedTable_ = nullptr;
    mutable std::string cachedFieldName_;
};

// What reading many cells of one column needs, looked up once: the view's table, the
// bound field and the editor. Valid while the table, the binding and the editor stay.
class ColumnCellReader {
  public:
    explicit ColumnCellReader(const TcxGridColumn& column);
    // As TcxGridColumn::StoredDisplayText.
    const std::string* storedText(size_t row) const;
    // The text of a cell that has no stored text to show, made by the editor.
    void appendEditorText(size_t row, std::string& out) const;

  private:
    const TdxMemData* table_;
    const TcxCustomEditProperties& properties_;
    int field_ = -1;
    bool showsStoredText_;
};

// A column of a banded view: it lies in a band, on a row of the band, at a position.
class TcxGridBandedColumn : public TcxGridColumn {
  public:
    using TcxGridColumn::TcxGridColumn;
    struct {
        int BandIndex = 0;
        int ColIndex = 0;
        int RowIndex = 0;
        int LineCount = 1;
    } Position;
};

}  // namespace grid
