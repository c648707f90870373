/*
 * Links a grid column to its view's data set: it finds its field by name in the table, reads a
 * row's value and turns it into text through its Properties, and ShownText lets OnGetDisplayText
 * change that text last. The field index is cached per table and field name, so repeated reads of
 * one column skip the name lookup.
 */
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridView.h"

namespace platform::grid {

TcxGridColumn::TcxGridColumn(TcxCustomGridTableView& view) : view_(view) {}

int TcxGridColumn::Index() const {
    return view_.IndexOf(*this);
}

int TcxGridColumn::VisibleIndex() const {
    if (!Visible)
        return -1;
    // Counts only the visible columns before this one: with A hidden, then B and C shown, C's
    // visible index is 1.
    int visibleIndex = 0;
    for (int i = 0; i < view_.ColumnCount(); ++i) {
        const TcxGridColumn& other = view_.Columns(i);
        if (&other == this)
            return visibleIndex;
        if (other.Visible)
            ++visibleIndex;
    }
    return -1;
}

std::string TcxGridColumn::ShownCaption() const {
    if (!Caption.empty())
        return Caption;
    // An empty Caption falls back to the field's display name, and to the bare field name when
    // there is no table or the table lacks the field.
    const TdxMemData* table = view_.DataController.DataSet();
    if (table) {
        const int index = table->FieldIndex(DataBinding.FieldName);
        if (index >= 0)
            return table->Field(index).DisplayName();
    }
    return DataBinding.FieldName;
}

int TcxGridColumn::FieldIndexIn(const TdxMemData& table) const {
    // The cache is rebuilt when the table or the field name changes, so a new
    // DataBinding.FieldName takes effect on the next read.
    if (cachedTable_ != &table || cachedFieldName_ != DataBinding.FieldName) {
        cachedTable_ = &table;
        cachedFieldName_ = DataBinding.FieldName;
        cachedFieldIndex_ = table.FieldIndex(DataBinding.FieldName);
    }
    return cachedFieldIndex_;
}

FieldValue TcxGridColumn::Value(const TdxMemData& table, size_t row) const {
    const int field = FieldIndexIn(table);
    // A field the table lacks (-1) or a row past the stored rows gives an empty FieldValue.
    if (field == -1 || row >= table.StoredRowCount())
        return {};
    return table.Value(row, field);
}

std::string TcxGridColumn::DisplayText(size_t row) const {
    const TdxMemData* table = view_.DataController.DataSet();
    if (!table)
        return {};
    return Properties->DisplayText(Value(*table, row));
}

const std::string* TcxGridColumn::StoredDisplayText(size_t row) const {
    const TdxMemData* table = view_.DataController.DataSet();
    if (!table)
        return nullptr;
    if (!Properties->ShowsStoredText())
        return nullptr;
    const int field = FieldIndexIn(*table);
    if (field < 0 || row >= table->StoredRowCount())
        return nullptr;
    return table->StoredText(row, field);
}

void TcxGridColumn::AppendDisplayText(size_t row, std::string& out) const {
    // Text the table keeps for the cell wins when the properties ask for it; otherwise the value
    // is formatted as in DisplayText. OnGetDisplayText is not applied on this path.
    if (const std::string* stored = StoredDisplayText(row)) {
        out += *stored;
        return;
    }
    const TdxMemData* table = view_.DataController.DataSet();
    if (table)
        out += Properties->DisplayText(Value(*table, row));
}

std::string TcxGridColumn::ShownText(size_t row) const {
    std::string text = DisplayText(row);
    if (OnGetDisplayText)
        OnGetDisplayText(*this, row, text);
    return text;
}

}  // namespace platform::grid
