/*
 * Keeps an in-memory table column by column: each field owns a Column whose vector for its type,
 * plus the null flags, holds one entry per row. Fields are defined while the table is closed; Open
 * sizes one Column per field, Append adds a null slot at the end of every column, the setters fill
 * that slot, and Post counts it as a row. Reads see posted rows only, an optional handler filters
 * what RecordCount counts, and each change raises version_ and notifies listeners, held back while
 * controls are disabled.
 */
#include "platform/MemData.h"

#include <algorithm>

namespace platform {
namespace {

// Reuses the uncounted last slot left by an earlier Append instead of adding a second one, so a
// column never holds more than one slot beyond rowCount_.
template <class Values>
void freshSlot(Values& values, bool slotExists) {
    if (slotExists) {
        values.back() = {};
    } else {
        values.emplace_back();
    }
}

}  // namespace

void TdxMemData::addField(std::string name, TFieldType type, std::string displayLabel, int size) {
    // Open sizes columns_ from fields_, so a field added while open would have no Column.
    if (active_)
        throw EDatabaseError("Cannot add a field to an open table");
    fields_.push_back({std::move(name), type, std::move(displayLabel), size});
}

int TdxMemData::fieldIndex(std::string_view name) const {
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].FieldName == name)
            return static_cast<int>(i);
    }
    // Real fields are searched first, so a field with the record-id name hides the pseudo-field.
    return name == kRecIdField ? kRecIdIndex : -1;
}

void TdxMemData::Open() {
    // Opening twice keeps the rows already stored.
    if (active_)
        return;
    columns_.assign(fields_.size(), Column{});
    active_ = true;
    changed();
}

// Drops every row and any pending append but keeps the field definitions, and notifies even when
// already closed.
void TdxMemData::Close() {
    columns_.assign(fields_.size(), Column{});
    appending_ = false;
    rowCount_ = 0;
    current_ = 0;
    active_ = false;
    changed();
}

void TdxMemData::emptyTable() {
    Close();
    Open();
}

void TdxMemData::Append() {
    if (!active_)
        throw EDatabaseError("Dataset not in edit or insert mode");
    // The new row is the last slot of every column, counted once it is posted; a row
    // appended again before Post starts over in the same slot.
    const bool slotExists = appending_;
    // Only the vector matching the field's type grows; the other vectors of the Column stay empty.
    for (size_t f = 0; f < fields_.size(); ++f) {
        Column& column = columns_[f];
        switch (fields_[f].DataType) {
            case TFieldType::ftInteger:
            case TFieldType::ftLargeint:
                freshSlot(column.integers, slotExists);
                break;
            case TFieldType::ftCurrency:
                freshSlot(column.numbers, slotExists);
                break;
            case TFieldType::ftString:
                freshSlot(column.texts, slotExists);
                break;
        }
        // Starting as null means a field left unset before Post reads back as null.
        if (slotExists) {
            column.nulls.back() = true;
        } else {
            column.nulls.push_back(true);
        }
    }
    appending_ = true;
}

int TdxMemData::existingFieldIndex(std::string_view fieldName) const {
    const int index = fieldIndex(fieldName);
    if (index < 0)
        throw EDatabaseError("Field '" + std::string(fieldName) + "' not found");
    return index;
}

const TFieldDef& TdxMemData::pendingField(int fieldIndex) const {
    // The pending row is not yet counted, so it sits at index rowCount_: after three posts it is
    // slot 3.
    if (!appending_)
        throw EDatabaseError("Dataset not in edit or insert mode");
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        throw EDatabaseError("Field index out of range");
    return fields_[static_cast<size_t>(fieldIndex)];
}

void TdxMemData::setNotNull(int fieldIndex) {
    // No checks here: callers pass the index through pendingField first.
    columns_[static_cast<size_t>(fieldIndex)].nulls[rowCount_] = false;
}

void TdxMemData::setInteger(std::string_view fieldName, std::int64_t value) {
    setInteger(existingFieldIndex(fieldName), value);
}

void TdxMemData::setCurrency(std::string_view fieldName, double value) {
    setCurrency(existingFieldIndex(fieldName), value);
}

void TdxMemData::setString(std::string_view fieldName, std::string_view value) {
    setString(existingFieldIndex(fieldName), value);
}

void TdxMemData::setInteger(int fieldIndex, std::int64_t value) {
    const TFieldDef& def = pendingField(fieldIndex);
    Column& column = columns_[static_cast<size_t>(fieldIndex)];
    switch (def.DataType) {
        case TFieldType::ftInteger:
            // An ftInteger field keeps 32-bit range, so 3000000000 throws while an ftLargeint
            // field stores it.
            if (value < INT32_MIN || value > INT32_MAX) {
                throw EDatabaseError("Value out of range for field '" + def.FieldName + "'");
            }
            column.integers[rowCount_] = value;
            break;
        case TFieldType::ftLargeint:
            column.integers[rowCount_] = value;
            break;
        case TFieldType::ftCurrency:
            column.numbers[rowCount_] = static_cast<double>(value);
            break;
        case TFieldType::ftString:
            // Text fields take the decimal form, so -42 becomes "-42".
            column.texts[rowCount_] = std::to_string(value);
            break;
    }
    setNotNull(fieldIndex);
}

void TdxMemData::setCurrency(int fieldIndex, double value) {
    const TFieldDef& def = pendingField(fieldIndex);
    if (def.DataType != TFieldType::ftCurrency) {
        throw EDatabaseError("Field '" + def.FieldName + "' is not a currency field");
    }
    columns_[static_cast<size_t>(fieldIndex)].numbers[rowCount_] = value;
    setNotNull(fieldIndex);
}

void TdxMemData::setString(int fieldIndex, std::string_view value) {
    const TFieldDef& def = pendingField(fieldIndex);
    if (def.DataType != TFieldType::ftString) {
        throw EDatabaseError("Field '" + def.FieldName + "' is not a text field");
    }
    // A Size of 0 or less means no limit; with Size 5, "abcdefgh" is stored as "abcde" (cut by
    // bytes).
    if (def.Size > 0 && value.size() > static_cast<size_t>(def.Size)) {
        value = value.substr(0, static_cast<size_t>(def.Size));
    }
    columns_[static_cast<size_t>(fieldIndex)].texts[rowCount_].assign(value);
    setNotNull(fieldIndex);
}

void TdxMemData::setString(int fieldIndex, std::string&& value) {
    const TFieldDef& def = pendingField(fieldIndex);
    // The string is moved in only when it already fits; a wrong type or an overlong value goes
    // through the view overload, which throws or truncates.
    if (def.DataType != TFieldType::ftString ||
        (def.Size > 0 && value.size() > static_cast<size_t>(def.Size))) {
        setString(fieldIndex, std::string_view(value));
        return;
    }
    columns_[static_cast<size_t>(fieldIndex)].texts[rowCount_] = std::move(value);
    setNotNull(fieldIndex);
}

void TdxMemData::Post() {
    if (!appending_)
        throw EDatabaseError("Dataset not in edit or insert mode");
    appending_ = false;
    // Counting the row makes its slot visible to value, storedText and RecordCount.
    ++rowCount_;
    changed();
}

// Capacity only, rows still come from Append; it expects the table open, since columns_ has one
// entry per field only after Open.
void TdxMemData::reserve(size_t rows) {
    for (size_t f = 0; f < fields_.size(); ++f) {
        Column& column = columns_[f];
        switch (fields_[f].DataType) {
            case TFieldType::ftInteger:
            case TFieldType::ftLargeint:
                column.integers.reserve(rows);
                break;
            case TFieldType::ftCurrency:
                column.numbers.reserve(rows);
                break;
            case TFieldType::ftString:
                column.texts.reserve(rows);
                break;
        }
        column.nulls.reserve(rows);
    }
}

FieldValue TdxMemData::value(size_t row, int fieldIndex) const {
    // The record id is the 1-based position among all stored rows, filter or not, and is returned
    // before any range check.
    if (fieldIndex == kRecIdIndex)
        return static_cast<std::int64_t>(row + 1);
    if (fieldIndex < 0 || fieldIndex >= fieldCount() || row >= rowCount_) {
        throw std::out_of_range("TdxMemData::value out of range");
    }
    const Column& column = columns_[static_cast<size_t>(fieldIndex)];
    if (column.nulls[row])
        return {};
    switch (fields_[static_cast<size_t>(fieldIndex)].DataType) {
        case TFieldType::ftInteger:
        case TFieldType::ftLargeint:
            return column.integers[row];
        case TFieldType::ftCurrency:
            return column.numbers[row];
        case TFieldType::ftString:
            return column.texts[row];
    }
    return {};
}

// Gives a pointer into the column instead of a copy; it is nullptr for a non-text field or a null
// value, and a later Append or Close can invalidate it.
const std::string* TdxMemData::storedText(size_t row, int fieldIndex) const {
    if (fieldIndex < 0 || fieldIndex >= fieldCount() || row >= rowCount_)
        throw std::out_of_range("TdxMemData::storedText out of range");
    const Column& column = columns_[static_cast<size_t>(fieldIndex)];
    if (fields_[static_cast<size_t>(fieldIndex)].DataType != TFieldType::ftString ||
        column.nulls[row])
        return nullptr;
    return &column.texts[row];
}

void TdxMemData::setOnFilterRecord(FilterRecordHandler handler) {
    onFilterRecord_ = std::move(handler);
    // A new handler changes the visible rows only while filtering is on.
    if (filtered_)
        changed();
}

void TdxMemData::setFiltered(bool on) {
    if (filtered_ == on)
        return;
    filtered_ = on;
    changed();
}

bool TdxMemData::accepts(size_t row) const {
    // Filtering with no handler accepts every row.
    return !filtered_ || !onFilterRecord_ || onFilterRecord_(*this, row);
}

size_t TdxMemData::RecordCount() const {
    // When filtered, the handler is called once per posted row on each call.
    if (!filtered_ || !onFilterRecord_)
        return rowCount_;
    size_t count = 0;
    for (size_t row = 0; row < rowCount_; ++row)
        count += accepts(row) ? 1 : 0;
    return count;
}

void TdxMemData::DisableControls() {
    // Calls nest: only the outermost EnableControls sends the one held-back notification, and an
    // unmatched EnableControls is ignored.
    ++disableCount_;
}

void TdxMemData::EnableControls() {
    if (disableCount_ == 0)
        return;
    if (--disableCount_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        listeners_.notify();
    }
}

int TdxMemData::addListener(Listener listener) {
    return listeners_.add(std::move(listener));
}

void TdxMemData::removeListener(int id) {
    listeners_.remove(id);
}

void TdxMemData::changed() {
    // version_ rises even while notifications are held back, so a reader can still tell the table
    // changed.
    ++version_;
    if (disableCount_ > 0) {
        changedWhileDisabled_ = true;
        return;
    }
    listeners_.notify();
}

}  // namespace platform
