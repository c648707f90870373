/*
 * Defines the fields of the two comparison tables and appends their rows. Each fill function looks
 * up its field indices by name once, reserves room for rows and texts, and then builds every row
 * with Append, the setters and Post, in that order. The same code fills dbPromene from const
 * lists, copying names, or from a ComparisonResult handed over, moving names. The choice between
 * copying and moving is made at compile time from the list's constness.
 */
#include "compare/ResultTables.h"

#include <algorithm>
#include <type_traits>

namespace compare {

using grid::TFieldType;

// PromeneSide and fillPromene look these fields up by name, so a renamed field must also be
// renamed there.
void definePromeneTable(grid::TdxMemData& table) {
    // Names are kept whole: a cut name can no longer tell two holders apart. Holdings
    // reach 2^53 and their differences 2^54, so they are 64-bit fields.
    table.AddField("Name1", TFieldType::ftString, "Akcionar");
    table.AddField("Num1old", TFieldType::ftLargeint, "Staro");
    table.AddField("Num1new", TFieldType::ftLargeint, "Novo");
    table.AddField("Num1diff", TFieldType::ftLargeint, "Razlika");
    table.AddField("Name2", TFieldType::ftString, "Akcionar");
    table.AddField("Num2old", TFieldType::ftLargeint, "Staro");
    table.AddField("Num2new", TFieldType::ftLargeint, "Novo");
    table.AddField("Num2diff", TFieldType::ftLargeint, "Razlika");
    // Has no caption; it is filled with the 1-based row index.
    table.AddField("RecNumber", TFieldType::ftInteger);
}

void defineRedosledTable(grid::TdxMemData& table) {
    table.AddField("Name", TFieldType::ftString, "Akcionar");
    table.AddField("Num1", TFieldType::ftInteger, "Stari red.br.");
    table.AddField("Num2", TFieldType::ftInteger, "Novi red.br.");
    table.AddField("Shares1", TFieldType::ftLargeint, "Staro stanje");
    table.AddField("Shares2", TFieldType::ftLargeint, "Novo stanje");
    // A double: exact for the difference of any two holdings of one sign.
    table.AddField("SharesDiff", TFieldType::ftCurrency, "Razlika");
    table.AddField("RecNumber", TFieldType::ftInteger);
    // Only rows whose holding changed get a number here (1, 2, 3 …); every other row leaves it
    // empty.
    table.AddField("RecNumDiff", TFieldType::ftInteger);
}

namespace {

// The fields of one side of a dbPromene row, looked up once per fill.
struct PromeneSide {
    // Field indices are resolved once in the constructor, so filling a row does no lookups by
    // name.
    int name, numOld, numNew, numDiff;
    PromeneSide(const grid::TdxMemData& table, const char* nameField, const char* oldField,
                const char* newField, const char* diffField)
        : name(table.FieldIndex(nameField)),
          numOld(table.FieldIndex(oldField)),
          numNew(table.FieldIndex(newField)),
          numDiff(table.FieldIndex(diffField)) {}

    // A list given as modifiable hands its names over to the table.
    template <class List>
    void fill(grid::TdxMemData& table, List& list, size_t index) const {
        // The shorter side runs out first. With 3 buyers and 5 sellers, rows 4 and 5 get an empty
        // buyer name, and their buyer numbers are never set.
        if (index >= list.size()) {
            table.SetString(name, std::string_view());
            return;
        }
        auto& entry = list[index];
        // For a const list the name is copied. Otherwise it is moved out, and entry.Name must not
        // be relied on afterwards.
        if constexpr (std::is_const_v<List>) {
            table.SetString(name, std::string_view(entry.Name));
        } else {
            table.SetString(name, std::move(entry.Name));
        }
        // A 0 is never written, so a zero value and a missing entry both show as empty.
        if (entry.NumOld != 0)
            table.SetInteger(numOld, entry.NumOld);
        if (entry.NumNew != 0)
            table.SetInteger(numNew, entry.NumNew);
        if (entry.NumDiff != 0)
            table.SetInteger(numDiff, entry.NumDiff);
    }
};

}  // namespace

namespace {

template <class List>
void fillPromene(grid::TdxMemData& table, List& buyers, List& sellers) {
    const PromeneSide buyer(table, "Name1", "Num1old", "Num1new", "Num1diff");
    const PromeneSide seller(table, "Name2", "Num2old", "Num2new", "Num2diff");
    const int recNumber = table.FieldIndex("RecNumber");
    // With 3 buyers and 5 sellers this gives 5 rows.
    const size_t rows = std::max(buyers.size(), sellers.size());
    // Rows are appended after those already stored, so the reserve adds to the stored count.
    table.Reserve(table.StoredRowCount() + rows);
    table.ReserveTexts(buyers.size() + sellers.size());
    for (size_t r = 0; r < rows; ++r) {
        table.Append();
        table.SetInteger(recNumber, static_cast<std::int64_t>(r + 1));
        buyer.fill(table, buyers, r);
        seller.fill(table, sellers, r);
        table.Post();
    }
}

}  // namespace

void FillPromene(grid::TdxMemData& table, const TMy_PromeneArray& buyers,
                 const TMy_PromeneArray& sellers) {
    fillPromene(table, buyers, sellers);
}

void FillPromene(grid::TdxMemData& table, ComparisonResult&& changes) {
    fillPromene(table, changes.buyers, changes.sellers);
}

void FillRedosled(grid::TdxMemData& table, TMy_FirmaArray newList, TMy_FirmaArray oldList) {
    const int name = table.FieldIndex("Name");
    const int num1 = table.FieldIndex("Num1");
    const int num2 = table.FieldIndex("Num2");
    const int shares1 = table.FieldIndex("Shares1");
    const int shares2 = table.FieldIndex("Shares2");
    const int sharesDiff = table.FieldIndex("SharesDiff");
    const int recNumber = table.FieldIndex("RecNumber");
    const int recNumDiff = table.FieldIndex("RecNumDiff");
    // rowNumber counts every row; changeNumber counts only rows with a nonzero difference.
    std::int64_t rowNumber = 0;
    std::int64_t changeNumber = 0;
    auto appendRow = [&](std::string holder, std::int32_t oldPosition, std::int32_t newPosition,
                         std::int64_t oldShares, std::int64_t newShares) {
        table.Append();
        table.SetInteger(recNumber, ++rowNumber);
        table.SetInteger(num1, oldPosition);
        table.SetInteger(num2, newPosition);
        table.SetString(name, std::move(holder));
        table.SetInteger(shares1, oldShares);
        table.SetInteger(shares2, newShares);
        // With an old holding of 100 and a new one of 250, the difference is 150, and the row
        // takes the next change number.
        const std::int64_t difference = newShares - oldShares;
        table.SetCurrency(sharesDiff, static_cast<double>(difference));
        if (difference != 0)
            table.SetInteger(recNumDiff, ++changeNumber);
        table.Post();
    };
    table.Reserve(table.StoredRowCount() + newList.size() + oldList.size());
    table.ReserveTexts(newList.size() + oldList.size());
    for (auto& entry : newList) {
        // PairOrd and PairCnt are written as the old position and old holding; Ord and Cnt are
        // written as the new ones.
        appendRow(std::move(entry.Name), entry.PairOrd, entry.Ord, entry.PairCnt, entry.Cnt);
    }
    for (auto& entry : oldList) {
        // Old entries with PairOrd 0 get a new position and new holding of 0. A holding of 500
        // therefore shows a difference of −500.
        if (entry.PairOrd == 0)
            appendRow(std::move(entry.Name), entry.Ord, 0, entry.Cnt, 0);
    }
}

}  // namespace compare
