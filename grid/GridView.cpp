/*
 * The data controller picks the table a view reads, through its data source or one it owns, and
 * caches the table rows that pass the table's and the view's filters, rebuilding them when the
 * table, its version or the filter's version changes. Table views own their columns in one list;
 * ColumnsInDisplayOrder gives the shown order, which the banded view takes from its band tree.
 * Clipboard text is built row by row through ColumnCellReader into ClipboardPieces, which hands it
 * to a sink in large pieces.
 */
#include "grid/GridView.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Clipboard.h"

namespace grid {

// ---- data controller ----

TcxGridDataController::TcxGridDataController(bool dataSetBound) : dataSetBound_(dataSetBound) {
    // A bound controller never owns a table, so DataSet stays null until a data source with a data
    // set is set.
    if (!dataSetBound_)
        ownTable_ = std::make_unique<TdxMemData>();
}

TdxMemData* TcxGridDataController::DataSet() const {
    if (dataSetBound_)
        return DataSource ? DataSource->DataSet : nullptr;
    return ownTable_.get();
}

const std::vector<size_t>& TcxGridDataController::ViewRows() const {
    const TdxMemData* table = DataSet();
    if (!table) {
        rows_.clear();
        return rows_;
    }
    // The cached rows stay valid while the same table object, its version and the filter's version
    // are unchanged.
    if (cachedTable_ == table && cachedTableVersion_ == table->Version() &&
        cachedFilterVersion_ == Filter.Version()) {
        return rows_;
    }
    rows_.clear();
    rows_.reserve(table->StoredRowCount());
    for (size_t row = 0; row < table->StoredRowCount(); ++row) {
        // A row must pass the table's own filter and then the view's; rows keep table order.
        if (table->Accepts(row) && Filter.Accepts(*table, row))
            rows_.push_back(row);
    }
    cachedTable_ = table;
    cachedTableVersion_ = table->Version();
    cachedFilterVersion_ = Filter.Version();
    return rows_;
}

// ---- table views ----

TcxGridColumn& TcxCustomGridTableView::AddColumn(std::unique_ptr<TcxGridColumn> column) {
    columns_.push_back(std::move(column));
    return *columns_.back();
}

int TcxCustomGridTableView::IndexOf(const TcxGridColumn& column) const {
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].get() == &column)
            return static_cast<int>(i);
    }
    return -1;
}

int TcxCustomGridTableView::VisibleColumnCount() const {
    return static_cast<int>(
        std::count_if(columns_.begin(), columns_.end(), [](const auto& c) { return c->Visible; }));
}

TcxGridColumn& TcxCustomGridTableView::VisibleColumns(int visibleIndex) const {
    int seen = 0;
    for (const auto& column : columns_) {
        if (!column->Visible)
            continue;
        if (seen++ == visibleIndex)
            return *column;
    }
    throw std::out_of_range("visible column index out of range");
}

void TcxCustomGridTableView::MoveColumn(int fromIndex, int toIndex) {
    const int count = ColumnCount();
    if (fromIndex < 0 || fromIndex >= count || toIndex < 0 || toIndex >= count) {
        throw std::out_of_range("column index out of range");
    }
    // The insert position counts after the removal, so the column ends at toIndex: moving 0 to 2
    // in A B C D gives B C A D.
    auto moved = std::move(columns_[static_cast<size_t>(fromIndex)]);
    columns_.erase(columns_.begin() + fromIndex);
    columns_.insert(columns_.begin() + toIndex, std::move(moved));
}

TcxGridColumn* TcxCustomGridTableView::ColumnByFieldName(const std::string& fieldName) const {
    for (const auto& column : columns_) {
        if (column->DataBinding.FieldName == fieldName)
            return column.get();
    }
    return nullptr;
}

std::vector<const TcxGridColumn*> TcxCustomGridTableView::ColumnsInDisplayOrder() const {
    std::vector<const TcxGridColumn*> result;
    for (const auto& column : columns_) {
        if (column->Visible)
            result.push_back(column.get());
    }
    return result;
}

namespace {

// The clipboard text as it is written: rows gather in a buffer passed on when it is
// full; a huge cell goes on as a piece of its own. Remembers how the text written so
// far ends.
class ClipboardPieces {
  public:
    // Rows gather until the buffer holds 1,048,576 bytes; a stored cell over 65,536 bytes goes to
    // the sink alone instead of being copied into the buffer.
    static constexpr size_t kPieceSize = 1 << 20;
    static constexpr size_t kOwnPieceSize = 1 << 16;

    // Room for a full piece and a usual row beyond it, taken once: a buffer grown by
    // doubling takes fresh memory again and again.
    explicit ClipboardPieces(const platform::TextSink& sink) : sink_(sink) {
        buffer_.reserve(kPieceSize + kOwnPieceSize);
    }

    std::string& buffer() { return buffer_; }
    void passOn(std::string_view cell) {
        flush();
        if (cell.empty())
            return;
        sink_(cell);
        remember(cell);
    }
    bool empty() const { return written_ == 0 && buffer_.empty(); }
    // True when at least two bytes were written and they are not a line break.
    bool needsLineBreak() const {
        const size_t n = buffer_.size();
        // When the buffer holds fewer than two bytes the missing ones come from tail_: with one
        // byte buffered, the byte before it is tail_'s last; with none, both come from tail_.
        if (written_ + n < 2)
            return false;
        const char last = n >= 1 ? buffer_[n - 1] : tail_.back();
        const char beforeLast = n >= 2 ? buffer_[n - 2] : n == 1 ? tail_.back() : tail_.front();
        return beforeLast != '\r' || last != '\n';
    }
    void flushIfFull() {
        if (buffer_.size() >= kPieceSize)
            flush();
    }
    void flush() {
        if (buffer_.empty())
            return;
        sink_(buffer_);
        remember(buffer_);
        buffer_.clear();
    }

  private:
    void remember(std::string_view piece) {
        written_ += piece.size();
        // Keeps the last two bytes ever written: after "ab" then "c", tail_ is "bc".
        tail_ += piece.substr(piece.size() - std::min<size_t>(piece.size(), 2));
        tail_.erase(0, tail_.size() - std::min<size_t>(tail_.size(), 2));
    }

    const platform::TextSink& sink_;
    std::string buffer_;
    std::string tail_;  // the last two bytes passed on
    size_t written_ = 0;
};

}  // namespace

void TcxCustomGridTableView::WriteClipboardText(bool copyAll,
                                                const platform::TextSink& sink) const {
    const auto columns = ColumnsInDisplayOrder();
    ClipboardPieces pieces(sink);
    std::string& text = pieces.buffer();
    // Each cell, caption included, is followed by a tab, so with any column the last byte is that
    // tab; nothing is dropped when there are no columns.
    auto dropFinalTab = [&] {
        if (!columns.empty())
            text.pop_back();
    };
    if (OptionsBehavior.CopyCaptionsToClipboard) {
        for (const auto* column : columns)
            text += column->ShownCaption() + '\t';
        dropFinalTab();
        text += "\r\n";
    }
    // Readers are made once per column and reused for every row.
    std::vector<ColumnCellReader> cells;
    cells.reserve(columns.size());
    for (const auto* column : columns)
        cells.emplace_back(*column);
    auto writeRow = [&](size_t row) {
        // No line break is added where the text so far already ends with one, as after the caption
        // line.
        if (pieces.needsLineBreak())
            text += "\r\n";
        for (const auto& column : cells) {
            const std::string* stored = column.storedText(row);
            // Cells of editors other than the plain text editor, and cells with no stored text,
            // are made by the editor.
            if (!stored) {
                column.appendEditorText(row, text);
            } else if (stored->size() > ClipboardPieces::kOwnPieceSize) {
                pieces.passOn(*stored);
            } else {
                text += *stored;
            }
            text += '\t';
        }
        dropFinalTab();
        // Apart from huge cells, pieces end only at row ends, since the size check comes after
        // each whole row.
        pieces.flushIfFull();
    };
    const auto& rows = DataController.ViewRows();
    if (copyAll) {
        for (size_t row : rows)
            writeRow(row);
    } else {
        // Rows follow view order, not selection order; a selected row the filters hide is left
        // out, and a row listed twice in SelectedRecords is still written once.
        for (size_t row : rows) {
            const auto& selected = DataController.SelectedRecords;
            if (std::find(selected.begin(), selected.end(), row) != selected.end())
                writeRow(row);
        }
    }
    pieces.flush();
}

std::string TcxCustomGridTableView::ClipboardText(bool copyAll) const {
    std::string text;
    WriteClipboardText(copyAll, [&](std::string_view piece) { text.append(piece); });
    return text;
}

void TcxCustomGridTableView::CopyViewToClipboard(bool copyAll) const {
    // The clipboard receives a writer rather than finished text; the writer produces the same
    // pieces that ClipboardText gathers.
    platform::clipboard().setTextFrom(
        [&](const platform::TextSink& sink) { WriteClipboardText(copyAll, sink); });
}

TcxGridColumn& TcxGridTableView::CreateColumn() {
    return AddColumn(std::make_unique<TcxGridColumn>(*this));
}

// ---- banded table views ----

TcxGridBandedColumn& TcxGridBandedTableView::CreateColumn() {
    return static_cast<TcxGridBandedColumn&>(
        AddColumn(std::make_unique<TcxGridBandedColumn>(*this)));
}

TcxGridBand& TcxGridBandedTableView::AddBand(std::string caption) {
    auto band = std::make_unique<TcxGridBand>();
    band->Caption = std::move(caption);
    band->Index = BandCount();
    bands_.push_back(std::move(band));
    return *bands_.back();
}

std::vector<const TcxGridBand*> TcxGridBandedTableView::BottomBandsInDisplayOrder() const {
    std::vector<const TcxGridBand*> result;
    std::function<void(int)> visit = [&](int parent) {
        for (const auto& band : bands_) {
            // Siblings come in bands_ order; a hidden band hides its whole subtree, as its
            // children are never visited.
            if (band->Position.BandIndex != parent || !band->Visible)
                continue;
            // A band whose children are all hidden counts as a bottom band.
            const bool hasChildren =
                std::any_of(bands_.begin(), bands_.end(), [&](const auto& other) {
                    return other->Visible && other->Position.BandIndex == band->Index;
                });
            if (hasChildren) {
                visit(band->Index);
            } else {
                result.push_back(band.get());
            }
        }
    };
    visit(-1);
    return result;
}

int TcxGridBandedTableView::BandWidth(int bandIndex) const {
    // The widest column row of the band; a column counts on every row it covers.
    std::vector<int> rowWidths;
    for (int i = 0; i < ColumnCount(); ++i) {
        // Assumes every column of this view is a banded one, as CreateColumn makes them.
        const auto& column = static_cast<const TcxGridBandedColumn&>(Columns(i));
        if (!column.Visible || column.Position.BandIndex != bandIndex)
            continue;
        // last is one past the lowest row the column covers: A at row 0 with two lines and width
        // 100, B at row 0 width 50 and C at row 1 width 80 give rows of 150 and 180, so the band
        // is 180 wide.
        const int last = column.Position.RowIndex + std::max(1, column.Position.LineCount);
        if (rowWidths.size() < static_cast<size_t>(last))
            rowWidths.resize(static_cast<size_t>(last), 0);
        for (int r = std::max(0, column.Position.RowIndex); r < last; ++r)
            rowWidths[static_cast<size_t>(r)] += column.Width;
    }
    int width = rowWidths.empty() ? 0 : *std::max_element(rowWidths.begin(), rowWidths.end());
    for (const auto& band : bands_) {
        if (band->Position.BandIndex == bandIndex && band->Visible)
            width += BandWidth(band->Index);
    }
    return width;
}

std::vector<const TcxGridColumn*> TcxGridBandedTableView::ColumnsInDisplayOrder() const {
    std::vector<const TcxGridColumn*> result;
    // Columns of bands that have child bands, or that no chain of visible bands reaches, are not
    // shown.
    for (const TcxGridBand* band : BottomBandsInDisplayOrder()) {
        const auto inBand = BandColumns(band->Index);
        result.insert(result.end(), inBand.begin(), inBand.end());
    }
    return result;
}

// ---- grid ----

TcxGridLevel& TcxGrid::AddLevel() {
    levels_.push_back(std::make_unique<TcxGridLevel>());
    levels_.back()->Grid = this;
    // The first level added becomes the active one; later levels leave it as it is.
    if (!ActiveLevel)
        ActiveLevel = levels_.back().get();
    return *levels_.back();
}

}  // namespace grid
