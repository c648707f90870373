#pragma once
// An in-memory table of typed fields, in place of the platform's in-memory dataset:
// rows in insertion order, null distinct from 0 and from empty text, a per-row filter,
// and notifications to the views bound to it that can be suspended.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ChangeListeners.h"

namespace grid {

enum class TFieldType {
    ftInteger,   // 32-bit signed integer
    ftLargeint,  // 64-bit signed integer
    ftCurrency,  // floating-point value treated as money
    ftString,    // single-byte text
};

// A stored value: null (monostate), an integer, a floating-point number or text.
using FieldValue = std::variant<std::monostate, std::int64_t, double, std::string>;

inline bool isNull(const FieldValue& value) {
    return std::holds_alternative<std::monostate>(value);
}

struct TFieldDef {
    std::string FieldName;
    TFieldType DataType;
    std::string DisplayLabel;  // empty: the field's name is shown
    int Size = 0;              // text fields: the longest text kept; 0 for no limit

    const std::string& DisplayName() const {
        return DisplayLabel.empty() ? FieldName : DisplayLabel;
    }
};

class EDatabaseError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class TdxMemData {
  public:
    // The name of the pseudo field that holds a row's own record number (1-based).
    static constexpr std::string_view kRecIdField = "RecId";
    static constexpr int kRecIdIndex = -2;

    void AddField(std::string name, TFieldType type, std::string displayLabel = {}, int size = 0);
    // Marks a field that most rows leave null (a holder's count on the pages the holder is
    // not on): its values are kept only for the rows that have one. Reading a value costs
    // a little more; the field reads and writes as any other. Only while the table is
    // closed.
    void SetSparse(std::string_view fieldName);
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    const TFieldDef& Field(int index) const { return fields_.at(static_cast<size_t>(index)); }
    // Index of the field named `name`, kRecIdIndex for the record number, -1 when unknown.
    int FieldIndex(std::string_view name) const;

    void Open();
    void Close();  // discards every row
    bool Active() const { return active_; }
    // Empties the table: closes and reopens it.
    void EmptyTable();

    // Starts a new row at the end; its fields are null until set. Post stores it.
    void Append();
    void SetInteger(std::string_view fieldName, std::int64_t value);
    void SetCurrency(std::string_view fieldName, double value);
    void SetString(std::string_view fieldName, std::string_view value);
    // The same by field index, for code that fills many rows.
    void SetInteger(int fieldIndex, std::int64_t value);
    void SetCurrency(int fieldIndex, double value);
    void SetString(int fieldIndex, std::string_view value);
    void SetString(int fieldIndex, std::string&& value);  // takes the text over
    // A text kept once in the table and shown in many cells (a holder's name in each of
    // the holder's events): AddText stores it (never as text 0), SetText puts it in a
    // field of the new row. Texts stay until the table is closed.
    using TextId = std::uint32_t;
    TextId AddText(std::string_view text);
    void SetText(int fieldIndex, TextId text);
    void Post();
    void Reserve(size_t rows);
    // Room for `values` values of a field of the open table: what Reserve gives every field
    // but a sparse one, whose count only its filler may know.
    void ReserveValues(int fieldIndex, size_t values);
    // Room for `texts` more texts of their own (not shared through SetText): the list of
    // texts is then not copied as it grows.
    void ReserveTexts(size_t texts);

    void First() { current_ = 0; }
    size_t CurrentRow() const { return current_; }

    // All stored rows, whatever the filter says.
    size_t StoredRowCount() const { return rowCount_; }
    // The value of field `fieldIndex` in stored row `row` (kRecIdIndex gives the row number).
    FieldValue Value(size_t row, int fieldIndex) const;
    // The stored text of a text field in a stored row, without a copy; nullptr when the
    // field is not a text field or the value is null.
    const std::string* StoredText(size_t row, int fieldIndex) const;

    // The per-row filter: while Filtered is on, only rows the callback accepts are shown.
    using FilterRecordHandler = std::function<bool(const TdxMemData&, size_t row)>;
    void SetOnFilterRecord(FilterRecordHandler handler);
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }
    bool Accepts(size_t row) const;
    // Rows shown (after the filter).
    size_t RecordCount() const;

    // Notifications to bound views. While disabled, views are not told about changes;
    // re-enabling tells them once.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }
    using Listener = platform::ChangeListeners::Listener;
    int AddListener(Listener listener);
    void RemoveListener(int id);

    // Changes whenever rows or the filter change; lets views cache what they computed.
    std::uint64_t Version() const { return version_; }

  private:
    void Changed();
    // One column of stored values: numbers or texts (a null row's slot holds a default).
    // Columns keep a table of a million rows small, which matters more than anything for
    // speed.
    struct Column {
        // What every new row and value of the column asks first, in its first bytes.
        bool wide = false;    // see `integers`
        bool sparse = false;  // see `present`
        // ftInteger, and ftLargeint while every value fits 32 bits: half the memory (a
        // history's holdings are mostly small, over millions of cells).
        std::vector<std::int32_t> smallIntegers;
        std::vector<std::int64_t> integers;  // ftLargeint once a value needs 64 bits
        std::vector<double> numbers;
        std::vector<TextId> texts;  // into texts_
        // A sparse column's values are those of the rows that have one, in row order: a
        // bit per row (in words of 64 rows) says which rows do, and per word the number of
        // values before its first row finds a row's value.
        std::vector<std::uint64_t> present;
        std::vector<std::uint32_t> valuesBefore;
        std::uint32_t valueCount = 0;
    };
    static void Widen(Column& column);
    static void ReserveColumnValues(Column& column, TFieldType type, size_t values);
    // Where a stored row's value is in its column's vector (the row itself unless sparse).
    static size_t SlotOf(const Column& column, size_t row);
    // The pending row's slot of a field, made when a sparse column has none yet. Inlined,
    // as are the new row's slots: dense tables, the common kind, keep their short path.
    [[gnu::always_inline]] inline size_t PendingSlot(int fieldIndex);
    size_t NewSparseSlot(int fieldIndex);
    [[gnu::always_inline]] inline void AddSlot(Column& column, TFieldType type, bool slotExists);
    void AddSparseSlot(Column& column, bool slotExists);
    void ResetColumns();
    // Which fields of each row are null: a set bit per field, the row's bits in
    // NullWordsPerRow() words, so that a new row takes one step instead of one per field.
    static constexpr std::uint64_t kAllNull = ~std::uint64_t{0};
    // Fields are added only while the table is closed, so the words per row stay put.
    size_t NullWordsPerRow() const { return (fields_.size() + 63) / 64; }
    bool IsNullAt(size_t row, int fieldIndex) const;
    int ExistingFieldIndex(std::string_view fieldName) const;
    // Inlined into every setter: the loops that fill a table call them once per field.
    [[gnu::always_inline]] inline const TFieldDef& PendingField(int fieldIndex) const;
    void SetNotNull(int fieldIndex);
    // The pending row's text slot of a text field, checked.
    TextId& PendingText(int fieldIndex);
    static constexpr TextId kMaxTextId = UINT32_MAX;
    TextId StoreText(std::string&& text);

    std::vector<TFieldDef> fields_;
    std::vector<bool> sparseFields_;   // by field index
    std::vector<size_t> allFields_;    // the indexes of every field, and of the dense ones:
    std::vector<size_t> denseFields_;  // what a new row's slots are made for
    std::vector<Column> columns_;
    std::vector<std::uint64_t> nullWords_;
    // Every text stored, each once; text 0 is the empty text of a new row's slot.
    std::vector<std::string> texts_{std::string()};
    bool appending_ = false;
    bool active_ = false;
    size_t rowCount_ = 0;
    size_t current_ = 0;
    FilterRecordHandler onFilterRecord_;
    bool filtered_ = false;
    int disableCount_ = 0;
    bool changedWhileDisabled_ = false;
    platform::ChangeListeners listeners_;
    std::uint64_t version_ = 0;
};

}  // namespace grid
