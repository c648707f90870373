/*
 * A column reaches its data through its view: the view's data controller supplies the table, the
 * column's cached field index picks the field, and its editor properties turn the stored value
 * into text, which OnGetDisplayText may then rewrite. ColumnCellReader takes the table, field
 * index and editor once, so that many cells of one column are read without repeating those
 * lookups.
 */
#include "grid/GridColumn.h"
#include "grid/GridView.h"

namespace grid {

TcxGridColumn::TcxGridColumn(TcxCustomGridTableView& view) : view_(view) {}

int TcxGridColumn::Index() const {
    return view_.IndexOf(*this);
}

int TcxGridColumn::VisibleIndex() const {
    if (!Visible)
        return -1;
    // Counts the visible columns before this one: with A visible, B hidden and C visible, C gets
    // 1.
    int visibleIndex = 0;
    for (int i = 0; i < view_.ColumnCount(); ++i) {
        const TcxGridColumn& other = view_.Columns(i);
        if (&other == this)
            return visibleIndex;
        if (other.Visible)
            ++visibleIndex;
    }
    // Reached only when the view's column list does not hold this column.
    return -1;
}

std::string TcxGridColumn::ShownCaption() const {
    if (!Caption.empty())
        return Caption;
    const TdxMemData* table = view_.DataController.DataSet();
    if (table) {
        const int index = table->FieldIndex(DataBinding.FieldName);
        if (index >= 0)
            return table->Field(index).DisplayName();
    }
    return DataBinding.FieldName;
}

int TcxGridColumn::FieldIndexIn(const TdxMemData& table) const {
    // The index is looked up again only when the table object or the bound field name changes;
    // whatever FieldIndex returns is cached, including the result for a name the table lacks.
    if (cachedTable_ != &table || cachedFieldName_ != DataBinding.FieldName) {
        cachedTable_ = &table;
        cachedFieldName_ = DataBinding.FieldName;
        cachedFieldIndex_ = table.FieldIndex(DataBinding.FieldName);
    }
    return cachedFieldIndex_;
}

namespace {

// The value of `field` (-1: none bound) in stored row `row`; null past the table's rows.
FieldValue valueIn(const TdxMemData& table, int field, size_t row) {
    // A row past the stored rows reads as null instead of reaching into the table.
    if (field == -1 || row >= table.StoredRowCount())
        return {};
    return table.Value(row, field);
}

}  // namespace

FieldValue TcxGridColumn::Value(const TdxMemData& table, size_t row) const {
    return valueIn(table, FieldIndexIn(table), row);
}

std::string TcxGridColumn::DisplayText(size_t row) const {
    const TdxMemData* table = view_.DataController.DataSet();
    if (!table)
        return {};
    return Properties->DisplayText(Value(*table, row));
}

const std::string* TcxGridColumn::StoredDisplayText(size_t row) const {
    return ColumnCellReader(*this).storedText(row);
}

std::string TcxGridColumn::ShownText(size_t row) const {
    std::string text = DisplayText(row);
    if (OnGetDisplayText)
        OnGetDisplayText(*this, row, text);
    return text;
}

ColumnCellReader::ColumnCellReader(const TcxGridColumn& column)
    : table_(column.view_.DataController.DataSet()),
      properties_(*column.Properties),
      showsStoredText_(properties_.ShowsStoredText()) {
    // With no table field_ stays -1, so storedText gives nullptr for every row.
    if (table_)
        field_ = column.FieldIndexIn(*table_);
}

const std::string* ColumnCellReader::storedText(size_t row) const {
    if (!table_ || !showsStoredText_ || field_ < 0 || row >= table_->StoredRowCount())
        return nullptr;
    return table_->StoredText(row, field_);
}

void ColumnCellReader::appendEditorText(size_t row, std::string& out) const {
    if (table_)
        properties_.AppendDisplayText(valueIn(*table_, field_, row), out);
}

}  // namespace grid
