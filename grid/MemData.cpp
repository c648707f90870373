/*
 * Stores typed rows in columns, one per field: ftInteger and narrow ftLargeint values are 32-bit,
 * ftLargeint widens to 64-bit on its first large value, and texts are pooled in texts_ and
 * referenced by TextId. Fields are declared while the table is closed, and Open builds the columns
 * from them. After that, Append opens a pending row, the setters write its slots and clear its
 * bits in nullWords_, and Post counts it. A sparse column keeps only the values that were set,
 * found through a bitmap of 64 rows per word plus a running count of values per word. Changed
 * bumps the version and tells listeners, unless DisableControls has held the notification back.
 */
#include "grid/MemData.h"

#include <algorithm>
#include <bit>

namespace grid {
namespace {

// On a re-append the last slot is reset rather than a new one added, so a dense column keeps
// exactly rowCount_ + 1 slots while a row is pending.
template <class Values>
void freshSlot(Values& values, bool slotExists) {
    if (slotExists) {
        values.back() = {};
    } else {
        values.emplace_back();
    }
}

// One bitmap word of sparse presence covers this many rows.
constexpr size_t kRowsPerWord = 64;

// Raising the error out of line keeps the message's making out of the setters, whose
// common path is then short.
[[noreturn, gnu::cold]] void fail(const char* message) {
    throw EDatabaseError(message);
}

// The same for a message about a field: `before`, the field's name in quotes, `after`.
[[noreturn, gnu::cold]] void failOnField(const char* before, const std::string& fieldName,
                                         const char* after) {
    // failOnField("Field ", "Price", " is not a currency field") gives "Field 'Price' is not a
    // currency field".
    throw EDatabaseError(before + ("'" + fieldName + "'") + after);
}

[[noreturn, gnu::cold]] void failOutOfRange(const char* message) {
    throw std::out_of_range(message);
}

}  // namespace

// Fields are allowed only while closed, because Open lays out the columns and the null words from
// fields_. sparseFields_ stays parallel to fields_.
void TdxMemData::AddField(std::string name, TFieldType type, std::string displayLabel, int size) {
    if (active_)
        throw EDatabaseError("Cannot add a field to an open table");
    fields_.push_back({std::move(name), type, std::move(displayLabel), size});
    sparseFields_.push_back(false);
}

void TdxMemData::SetSparse(std::string_view fieldName) {
    if (active_)
        throw EDatabaseError("Cannot change a field of an open table");
    sparseFields_[static_cast<size_t>(ExistingFieldIndex(fieldName))] = true;
}

// Rebuilds empty columns from the field definitions, together with the field lists Append picks
// from.
void TdxMemData::ResetColumns() {
    columns_.assign(fields_.size(), Column{});
    allFields_.clear();
    denseFields_.clear();
    for (size_t f = 0; f < fields_.size(); ++f) {
        columns_[f].sparse = sparseFields_[f];
        allFields_.push_back(f);
        if (!sparseFields_[f])
            denseFields_.push_back(f);
    }
}

// Linear search; with duplicate names the first wins. A real field named RecId hides the pseudo
// field.
int TdxMemData::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].FieldName == name)
            return static_cast<int>(i);
    }
    return name == kRecIdField ? kRecIdIndex : -1;
}

// Opening an active table changes nothing and sends no notification.
void TdxMemData::Open() {
    if (active_)
        return;
    ResetColumns();
    active_ = true;
    Changed();
}

// Runs even on a closed table and notifies listeners. texts_ goes back to the single empty text 0,
// which new text slots point at.
void TdxMemData::Close() {
    ResetColumns();
    texts_.assign(1, std::string());
    texts_.shrink_to_fit();
    nullWords_.clear();
    nullWords_.shrink_to_fit();
    appending_ = false;
    rowCount_ = 0;
    current_ = 0;
    active_ = false;
    Changed();
}

// Field definitions, the filter and listeners survive. Listeners are told twice unless controls
// are disabled.
void TdxMemData::EmptyTable() {
    Close();
    Open();
}

void TdxMemData::Append() {
    if (!active_)
        fail("Dataset not in edit or insert mode");
    // The new row is the last slot of every dense column, counted once it is posted; a
    // row appended again before Post starts over in the same slot.
    const bool slotExists = appending_;
    // A sparse column takes nothing for a new row but at the start of a word of rows: a
    // year of pages has a sparse column per page, most of a row's fields.
    const bool sparseTakeNothing = !slotExists && rowCount_ % kRowsPerWord != 0;
    // With rowCount_ 0 or 64, every field gets a slot, so sparse columns push a new presence word.
    // With rowCount_ 5, only dense fields do. A re-append goes through every field so a sparse
    // value set earlier is dropped.
    for (const size_t f : sparseTakeNothing ? denseFields_ : allFields_)
        AddSlot(columns_[f], fields_[f].DataType, slotExists);
    // With 70 fields, each row takes 2 words; a re-append resets the pending row's 2 words to all
    // null.
    if (slotExists) {
        std::fill(nullWords_.end() - static_cast<std::ptrdiff_t>(NullWordsPerRow()),
                  nullWords_.end(), kAllNull);
    } else {
        for (size_t word = 0; word < NullWordsPerRow(); ++word)
            nullWords_.push_back(kAllNull);
    }
    appending_ = true;
}

// A dense column gets the new row's slot; a sparse one only the room to mark the row.
void TdxMemData::AddSlot(Column& column, TFieldType type, bool slotExists) {
    if (column.sparse) {
        AddSparseSlot(column, slotExists);
        return;
    }
    switch (type) {
        case TFieldType::ftInteger:
            freshSlot(column.smallIntegers, slotExists);
            break;
        case TFieldType::ftLargeint:
            if (column.wide)
                freshSlot(column.integers, slotExists);
            else
                freshSlot(column.smallIntegers, slotExists);
            break;
        case TFieldType::ftCurrency:
            freshSlot(column.numbers, slotExists);
            break;
        case TFieldType::ftString:
            freshSlot(column.texts, slotExists);
            break;
    }
}

// A row appended again loses the value it had.
void TdxMemData::AddSparseSlot(Column& column, bool slotExists) {
    // Starting row 128 with valueCount 10 pushes a zero word and records 10 values before it.
    if (!slotExists) {
        if (rowCount_ % kRowsPerWord == 0) {
            column.present.push_back(0);
            column.valuesBefore.push_back(column.valueCount);
        }
        return;
    }
    // The pending row is the last one, so its value, if set, is the last in the vectors; trimming
    // each vector to valueCount removes just that value.
    std::uint64_t& word = column.present.back();
    const std::uint64_t bit = std::uint64_t{1} << (rowCount_ % kRowsPerWord);
    if ((word & bit) == 0)
        return;
    word &= ~bit;
    --column.valueCount;
    column.smallIntegers.resize(std::min<size_t>(column.smallIntegers.size(), column.valueCount));
    column.integers.resize(std::min<size_t>(column.integers.size(), column.valueCount));
    column.numbers.resize(std::min<size_t>(column.numbers.size(), column.valueCount));
    column.texts.resize(std::min<size_t>(column.texts.size(), column.valueCount));
}

// Row 70: word 1, mask of bits 0 to 5. If valuesBefore[1] is 10 and bits 0, 3 and 6 are set, the
// slot is 10 + 2 = 12. This holds only when the row's bit is set, which Value makes sure of by
// checking null first.
size_t TdxMemData::SlotOf(const Column& column, size_t row) {
    if (!column.sparse)
        return row;
    const size_t word = row / kRowsPerWord;
    const std::uint64_t before = (std::uint64_t{1} << (row % kRowsPerWord)) - 1;
    return column.valuesBefore[word] +
           static_cast<size_t>(std::popcount(column.present[word] & before));
}

// A dense column's pending slot is the pending row's index.
size_t TdxMemData::PendingSlot(int fieldIndex) {
    return columns_[static_cast<size_t>(fieldIndex)].sparse ? NewSparseSlot(fieldIndex) : rowCount_;
}

// Setting the same field twice on the pending row reuses its value, which is the last one;
// otherwise it marks the row and appends a default value.
size_t TdxMemData::NewSparseSlot(int fieldIndex) {
    Column& column = columns_[static_cast<size_t>(fieldIndex)];
    std::uint64_t& word = column.present.back();
    const std::uint64_t bit = std::uint64_t{1} << (rowCount_ % kRowsPerWord);
    if ((word & bit) != 0)
        return column.valueCount - 1;
    word |= bit;
    ++column.valueCount;
    switch (fields_[static_cast<size_t>(fieldIndex)].DataType) {
        case TFieldType::ftInteger:
            column.smallIntegers.emplace_back();
            break;
        case TFieldType::ftLargeint:
            if (column.wide)
                column.integers.emplace_back();
            else
                column.smallIntegers.emplace_back();
            break;
        case TFieldType::ftCurrency:
            column.numbers.emplace_back();
            break;
        case TFieldType::ftString:
            column.texts.emplace_back();
            break;
    }
    return column.valueCount - 1;
}

// RecId maps to kRecIdIndex, which is negative, so by name it is rejected as not found.
int TdxMemData::ExistingFieldIndex(std::string_view fieldName) const {
    const int index = FieldIndex(fieldName);
    if (index < 0)
        throw EDatabaseError("Field '" + std::string(fieldName) + "' not found");
    return index;
}

// The range check also rejects kRecIdIndex.
const TFieldDef& TdxMemData::PendingField(int fieldIndex) const {
    if (!appending_)
        fail("Dataset not in edit or insert mode");
    if (fieldIndex < 0 || fieldIndex >= FieldCount())
        fail("Field index out of range");
    return fields_[static_cast<size_t>(fieldIndex)];
}

// Clears the pending row's bit. Field 70 is in word rowCount_*2 + 1, bit 6, when there are 2 words
// per row.
void TdxMemData::SetNotNull(int fieldIndex) {
    const auto field = static_cast<size_t>(fieldIndex);
    nullWords_[rowCount_ * NullWordsPerRow() + field / 64] &= ~(std::uint64_t{1} << (field % 64));
}

bool TdxMemData::IsNullAt(size_t row, int fieldIndex) const {
    const auto field = static_cast<size_t>(fieldIndex);
    return (nullWords_[row * NullWordsPerRow() + field / 64] >> (field % 64) & 1) != 0;
}

void TdxMemData::SetInteger(std::string_view fieldName, std::int64_t value) {
    SetInteger(ExistingFieldIndex(fieldName), value);
}

void TdxMemData::SetCurrency(std::string_view fieldName, double value) {
    SetCurrency(ExistingFieldIndex(fieldName), value);
}

void TdxMemData::SetString(std::string_view fieldName, std::string_view value) {
    SetString(ExistingFieldIndex(fieldName), value);
}

// ftInteger throws outside 32 bits. ftCurrency converts to double, and ftString stores the decimal
// text as a new pooled text.
void TdxMemData::SetInteger(int fieldIndex, std::int64_t value) {
    const TFieldDef& def = PendingField(fieldIndex);
    Column& column = columns_[static_cast<size_t>(fieldIndex)];
    switch (def.DataType) {
        case TFieldType::ftInteger:
            if (value < INT32_MIN || value > INT32_MAX) {
                failOnField("Value out of range for field ", def.FieldName, "");
            }
            column.smallIntegers[PendingSlot(fieldIndex)] = static_cast<std::int32_t>(value);
            break;
        case TFieldType::ftLargeint: {
            // Widen copies values in place, so this slot index stays valid after it.
            const size_t slot = PendingSlot(fieldIndex);
            // Once wide, the column stays wide until the columns are rebuilt at Open.
            if (!column.wide && (value < INT32_MIN || value > INT32_MAX))
                Widen(column);
            if (column.wide)
                column.integers[slot] = value;
            else
                column.smallIntegers[slot] = static_cast<std::int32_t>(value);
            break;
        }
        case TFieldType::ftCurrency:
            column.numbers[PendingSlot(fieldIndex)] = static_cast<double>(value);
            break;
        case TFieldType::ftString: {
            // The text is stored first, so if the pool is full the column is left untouched.
            const TextId text = StoreText(std::to_string(value));
            column.texts[PendingSlot(fieldIndex)] = text;
            break;
        }
    }
    // Reached only after the write, so a throw above leaves the field null.
    SetNotNull(fieldIndex);
}

void TdxMemData::SetCurrency(int fieldIndex, double value) {
    const TFieldDef& def = PendingField(fieldIndex);
    if (def.DataType != TFieldType::ftCurrency) {
        failOnField("Field ", def.FieldName, " is not a currency field");
    }
    columns_[static_cast<size_t>(fieldIndex)].numbers[PendingSlot(fieldIndex)] = value;
    SetNotNull(fieldIndex);
}

TdxMemData::TextId& TdxMemData::PendingText(int fieldIndex) {
    const TFieldDef& def = PendingField(fieldIndex);
    if (def.DataType != TFieldType::ftString)
        failOnField("Field ", def.FieldName, " is not a text field");
    return columns_[static_cast<size_t>(fieldIndex)].texts[PendingSlot(fieldIndex)];
}

// The text is cut to Size bytes when Size is positive: Size 5 turns "Amsterdam" into "Amste". Each
// call adds a new pooled text.
void TdxMemData::SetString(int fieldIndex, std::string_view value) {
    TextId& slot = PendingText(fieldIndex);
    const auto size = static_cast<size_t>(fields_[static_cast<size_t>(fieldIndex)].Size);
    slot = AddText(size > 0 && value.size() > size ? value.substr(0, size) : value);
    SetNotNull(fieldIndex);
}

// Cuts in place and moves the string into the pool.
void TdxMemData::SetString(int fieldIndex, std::string&& value) {
    TextId& slot = PendingText(fieldIndex);
    const auto size = static_cast<size_t>(fields_[static_cast<size_t>(fieldIndex)].Size);
    if (size > 0 && value.size() > size)
        value.resize(size);
    slot = StoreText(std::move(value));
    SetNotNull(fieldIndex);
}

TdxMemData::TextId TdxMemData::AddText(std::string_view text) {
    return StoreText(std::string(text));
}

// A new text's id is the pool's old size, so storing fails once that id would not fit in TextId.
TdxMemData::TextId TdxMemData::StoreText(std::string&& text) {
    if (texts_.size() > kMaxTextId)
        fail("Too many texts in the table");
    texts_.push_back(std::move(text));
    return static_cast<TextId>(texts_.size() - 1);
}

// Shares an existing text; a copy is made only when the text is longer than the field's Size.
void TdxMemData::SetText(int fieldIndex, TextId text) {
    TextId& slot = PendingText(fieldIndex);
    if (text >= texts_.size())
        fail("Text out of range");
    // A text longer than the field keeps is cut in a copy of its own.
    const auto size = static_cast<size_t>(fields_[static_cast<size_t>(fieldIndex)].Size);
    slot = size > 0 && texts_[text].size() > size
               ? AddText(std::string_view(texts_[text]).substr(0, size))
               : text;
    SetNotNull(fieldIndex);
}

// Keeps order and positions, and carries over the room reserved in the small vector.
void TdxMemData::Widen(Column& column) {
    column.integers.reserve(column.smallIntegers.capacity());
    column.integers.assign(column.smallIntegers.begin(), column.smallIntegers.end());
    column.smallIntegers = {};
    column.wide = true;
}

// Only here does the pending row count; Changed then notifies listeners.
void TdxMemData::Post() {
    if (!appending_)
        fail("Dataset not in edit or insert mode");
    appending_ = false;
    ++rowCount_;
    Changed();
}

// Needs the table open, because columns_ is built at Open. Sparse columns reserve only their
// bitmap words, rows/64 + 1 of them.
void TdxMemData::Reserve(size_t rows) {
    for (size_t f = 0; f < fields_.size(); ++f) {
        Column& column = columns_[f];
        if (column.sparse) {  // how many values it will hold is not known
            column.present.reserve(rows / kRowsPerWord + 1);
            column.valuesBefore.reserve(rows / kRowsPerWord + 1);
            continue;
        }
        ReserveColumnValues(column, fields_[f].DataType, rows);
    }
    nullWords_.reserve(rows * NullWordsPerRow());
}

void TdxMemData::ReserveValues(int fieldIndex, size_t values) {
    if (fieldIndex < 0 || fieldIndex >= FieldCount())
        fail("Field index out of range");
    const auto field = static_cast<size_t>(fieldIndex);
    ReserveColumnValues(columns_[field], fields_[field].DataType, values);
}

// ftLargeint reserves in whichever vector the column uses now.
void TdxMemData::ReserveColumnValues(Column& column, TFieldType type, size_t values) {
    switch (type) {
        case TFieldType::ftInteger:
            column.smallIntegers.reserve(values);
            break;
        case TFieldType::ftLargeint:
            if (column.wide)
                column.integers.reserve(values);
            else
                column.smallIntegers.reserve(values);
            break;
        case TFieldType::ftCurrency:
            column.numbers.reserve(values);
            break;
        case TFieldType::ftString:
            column.texts.reserve(values);
            break;
    }
}

void TdxMemData::ReserveTexts(size_t texts) {
    texts_.reserve(texts_.size() + texts);
}

// The record number is row + 1 and is given without a range check. Narrow integers come back as
// int64, and text comes back as a string in the variant.
FieldValue TdxMemData::Value(size_t row, int fieldIndex) const {
    if (fieldIndex == kRecIdIndex)
        return static_cast<std::int64_t>(row + 1);
    if (fieldIndex < 0 || fieldIndex >= FieldCount() || row >= rowCount_) {
        failOutOfRange("TdxMemData::value out of range");
    }
    const Column& column = columns_[static_cast<size_t>(fieldIndex)];
    if (IsNullAt(row, fieldIndex))
        return {};
    const size_t slot = SlotOf(column, row);
    switch (fields_[static_cast<size_t>(fieldIndex)].DataType) {
        case TFieldType::ftInteger:
            return std::int64_t{column.smallIntegers[slot]};
        case TFieldType::ftLargeint:
            return column.wide ? column.integers[slot] : std::int64_t{column.smallIntegers[slot]};
        case TFieldType::ftCurrency:
            return column.numbers[slot];
        case TFieldType::ftString:
            return texts_[column.texts[slot]];
    }
    // Reached only for a field type the switch does not list.
    return {};
}

// The pointer lives in texts_, so a later push into it (a new text) or Close can invalidate it.
const std::string* TdxMemData::StoredText(size_t row, int fieldIndex) const {
    if (fieldIndex < 0 || fieldIndex >= FieldCount() || row >= rowCount_)
        failOutOfRange("TdxMemData::storedText out of range");
    const Column& column = columns_[static_cast<size_t>(fieldIndex)];
    if (fields_[static_cast<size_t>(fieldIndex)].DataType != TFieldType::ftString ||
        IsNullAt(row, fieldIndex))
        return nullptr;
    return &texts_[column.texts[SlotOf(column, row)]];
}

// The handler changes the shown rows only while filtering is on, so only then are listeners told.
void TdxMemData::SetOnFilterRecord(FilterRecordHandler handler) {
    onFilterRecord_ = std::move(handler);
    if (filtered_)
        Changed();
}

void TdxMemData::SetFiltered(bool on) {
    if (filtered_ == on)
        return;
    filtered_ = on;
    Changed();
}

// Filtering with no handler accepts every row.
bool TdxMemData::Accepts(size_t row) const {
    return !filtered_ || !onFilterRecord_ || onFilterRecord_(*this, row);
}

// Calls the handler for every stored row on each call.
size_t TdxMemData::RecordCount() const {
    if (!filtered_ || !onFilterRecord_)
        return rowCount_;
    size_t count = 0;
    for (size_t row = 0; row < rowCount_; ++row)
        count += Accepts(row) ? 1 : 0;
    return count;
}

void TdxMemData::DisableControls() {
    ++disableCount_;
}

// Extra enables are ignored. Only the outermost one notifies, and only if something changed while
// disabled.
void TdxMemData::EnableControls() {
    if (disableCount_ == 0)
        return;
    if (--disableCount_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        listeners_.notify();
    }
}

int TdxMemData::AddListener(Listener listener) {
    return listeners_.add(std::move(listener));
}

void TdxMemData::RemoveListener(int id) {
    listeners_.remove(id);
}

// The version moves even while disabled, so caches notice the change before any notification.
void TdxMemData::Changed() {
    ++version_;
    if (disableCount_ > 0) {
        changedWhileDisabled_ = true;
        return;
    }
    listeners_.notify();
}

}  // namespace grid
