#include "platform/grid/GridColumn.h"

#include <typeinfo>

#include "platform/grid/GridView.h"

namespace platform::grid {

TcxGridColumn::TcxGridColumn(TcxCustomGridTableView& view) : view_(view) {}

int TcxGridColumn::Index() const {
    return view_.indexOf(*this);
}

int TcxGridColumn::VisibleIndex() const {
    if (!Visible)
        return -1;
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

std::string TcxGridColumn::caption() const {
    if (!Caption.empty())
        return Caption;
    const TdxMemData* table = view_.DataController.dataSet();
    if (table) {
        const int index = table->fieldIndex(DataBinding.FieldName);
        if (index >= 0)
            return table->field(index).displayName();
    }
    return DataBinding.FieldName;
}

int TcxGridColumn::fieldIndexIn(const TdxMemData& table) const {
    if (cachedTable_ != &table || cachedFieldName_ != DataBinding.FieldName) {
        cachedTable_ = &table;
        cachedFieldName_ = DataBinding.FieldName;
        cachedFieldIndex_ = table.fieldIndex(DataBinding.FieldName);
    }
    return cachedFieldIndex_;
}

FieldValue TcxGridColumn::value(const TdxMemData& table, size_t row) const {
    const int field = fieldIndexIn(table);
    if (field == -1 || row >= table.rowCount())
        return {};
    return table.value(row, field);
}

std::string TcxGridColumn::displayText(size_t row) const {
    const TdxMemData* table = view_.DataController.dataSet();
    if (!table)
        return {};
    return Properties->displayText(value(*table, row));
}

const std::string* TcxGridColumn::storedDisplayText(size_t row) const {
    const TdxMemData* table = view_.DataController.dataSet();
    if (!table)
        return nullptr;
    // A plain text editor (exactly that class: a subclass may show other text) shows the
    // stored text as it is.
    if (const TcxCustomEditProperties& properties = *Properties;
        typeid(properties) != typeid(TcxTextEditProperties))
        return nullptr;
    const int field = fieldIndexIn(*table);
    if (field < 0 || row >= table->rowCount())
        return nullptr;
    return table->storedText(row, field);
}

void TcxGridColumn::appendDisplayText(size_t row, std::string& out) const {
    if (const std::string* stored = storedDisplayText(row)) {
        out += *stored;
        return;
    }
    const TdxMemData* table = view_.DataController.dataSet();
    if (table)
        out += Properties->displayText(value(*table, row));
}

std::string TcxGridColumn::shownText(size_t row) const {
    std::string text = displayText(row);
    if (OnGetDisplayText)
        OnGetDisplayText(*this, row, text);
    return text;
}

}  // namespace platform::grid
