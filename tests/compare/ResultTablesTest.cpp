/*
 * Checks how the two result tables are filled from a comparison. The changes table sets buyers
 * beside sellers, and the ranking table lists new holders in order followed by those who left.
 * Rows are read back as text so that whole rows are compared at once. One test requires the moving
 * and copying paths to give identical rows, and others pin long names and differences beyond 32
 * bits.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "compare/CRHoV_Util.h"
#include "compare/ComparisonRun.h"
#include "compare/ResultTables.h"
#include "grid/EditProperties.h"

namespace compare {
namespace {

using grid::TdxMemData;

// A row as "field=value" pairs; null fields are written as "field=null".
std::string rowText(const TdxMemData& table, size_t row) {
    // Each pair ends with a space, the last one too, which the expected strings repeat.
    std::string out;
    for (int f = 0; f < table.FieldCount(); ++f) {
        const auto value = table.Value(row, f);
        out += table.Field(f).FieldName + "=" +
               (grid::isNull(value) ? "null" : grid::fieldText(value)) + " ";
    }
    return out;
}

// Only position, name and count are set; the duplicate number and pairing fields keep their
// defaults until a comparison fills them.
TMy_FirmaRecord holder(std::int32_t ord, const char* name, std::int32_t count) {
    TMy_FirmaRecord r;
    r.Ord = ord;
    r.Name = name;
    r.Cnt = count;
    return r;
}

TEST(FillPromene, PairsBuyersWithSellersAndLeavesZerosEmpty) {
    TdxMemData table;
    definePromeneTable(table);
    table.Open();
    const TMy_PromeneArray buyers = {{"NEW", 0, 5, 5}};
    const TMy_PromeneArray sellers = {{"GONE", 7, 0, -7}, {"LESS", 9, 4, -5}};
    FillPromene(table, buyers, sellers);
    // There is one row per index up to the longer list. A side without an entry has empty name
    // text and null numbers, and counts of zero are null too, as Num1old and Num2new show.
    ASSERT_EQ(table.StoredRowCount(), 2u);
    EXPECT_EQ(rowText(table, 0),
              "Name1=NEW Num1old=null Num1new=5 Num1diff=5 Name2=GONE Num2old=7 Num2new=null "
              "Num2diff=-7 RecNumber=1 ");
    EXPECT_EQ(rowText(table, 1),
              "Name1= Num1old=null Num1new=null Num1diff=null Name2=LESS Num2old=9 Num2new=4 "
              "Num2diff=-5 RecNumber=2 ");
    EXPECT_FALSE(grid::isNull(table.Value(1, table.FieldIndex("Name1"))));  // empty text, not null
}

TEST(FillRedosled, ListsNewHoldersThenThoseWhoLeftWithChangeNumbers) {
    TdxMemData table;
    defineRedosledTable(table);
    table.Open();
    TMy_FirmaArray oldList = {holder(1, "SAME", 10), holder(2, "GONE", 4), holder(3, "UP", 1),
                              holder(4, "GONE WITH NOTHING", 0)};
    TMy_FirmaArray newList = {holder(1, "UP", 3), holder(2, "SAME", 10), holder(3, "NEW", 6)};
    // The ranking reads the pairing fields that the comparison writes into both lists.
    CompareFirmaArrays(oldList, newList);
    FillRedosled(table, newList, oldList);
    // New holders come first in new order, then old entries without a partner. RecNumber counts
    // every row, while RecNumDiff here counts only rows whose SharesDiff is not zero: UP 1, NEW 2,
    // GONE 3.
    ASSERT_EQ(table.StoredRowCount(), 5u);
    EXPECT_EQ(rowText(table, 0),
              "Name=UP Num1=3 Num2=1 Shares1=1 Shares2=3 SharesDiff=2 RecNumber=1 RecNumDiff=1 ");
    EXPECT_EQ(
        rowText(table, 1),
        "Name=SAME Num1=1 Num2=2 Shares1=10 Shares2=10 SharesDiff=0 RecNumber=2 RecNumDiff=null ");
    EXPECT_EQ(rowText(table, 2),
              "Name=NEW Num1=0 Num2=3 Shares1=0 Shares2=6 SharesDiff=6 RecNumber=3 RecNumDiff=2 ");
    EXPECT_EQ(
        rowText(table, 3),
        "Name=GONE Num1=2 Num2=0 Shares1=4 Shares2=0 SharesDiff=-4 RecNumber=4 RecNumDiff=3 ");
    EXPECT_EQ(rowText(table, 4),
              "Name=GONE WITH NOTHING Num1=4 Num2=0 Shares1=0 Shares2=0 SharesDiff=0 RecNumber=5 "
              "RecNumDiff=null ");
}

// Both result tables, filled from the comparison of two lists.
std::vector<std::string> resultTables(TMy_FirmaArray oldList, TMy_FirmaArray newList,
                                      bool namesMayMove) {
    TdxMemData promene;
    definePromeneTable(promene);
    promene.Open();
    TdxMemData redosled;
    defineRedosledTable(redosled);
    redosled.Open();
    // The other path fills the changes from a comparison first, and only then moves both lists
    // into the ranking.
    if (namesMayMove) {
        fillResultTables(std::move(oldList), std::move(newList), promene, redosled);
    } else {
        FillPromene(promene, CompareFirmaArrays(oldList, newList));
        FillRedosled(redosled, std::move(newList), std::move(oldList));
    }
    std::vector<std::string> rows;
    for (const TdxMemData* table : {&promene, &redosled}) {
        for (size_t row = 0; row < table->StoredRowCount(); ++row)
            rows.push_back(rowText(*table, row));
        // The marker keeps a changes row apart from a ranking row when the vectors are compared.
        rows.emplace_back("--");
    }
    return rows;
}

// A run's comparison, which hands the old list's names over to the changes and orders
// them while the ranking fills, fills the same tables as the one that copies them: paired
// names, repeated names, leavers, and a new partner at position 0 (the ranking then lists
// the old entry as gone, by its own name).
TEST(ResultTables, TheSameWhetherPairedOldNamesMoveOrAreCopied) {
    const std::vector<std::pair<TMy_FirmaArray, TMy_FirmaArray>> cases = {
        {{holder(1, "SAME", 10), holder(2, "GONE", 4), holder(3, "UP", 1)},
         {holder(1, "UP", 3), holder(2, "SAME", 9), holder(3, "NEW", 6)}},
        {{holder(1, "TWICE", 5), holder(2, "TWICE", 7), holder(3, "ONCE", 1)},
         {holder(1, "TWICE", 6), holder(2, "ONCE", 2), holder(3, "TWICE", 1)}},
        {{holder(1, "UNNUMBERED", 5), holder(2, "B", 1)},
         {holder(0, "UNNUMBERED", 8), holder(1, "B", 1)}},
        {{}, {holder(1, "ONLY NEW", 1)}},
        {{holder(1, "ONLY OLD", 1)}, {}},
    };
    for (const auto& [oldList, newList] : cases) {
        const auto copied = resultTables(oldList, newList, false);
        // The message shows the copying path's first row to help tell the failing case. That row
        // exists even for empty tables because of the marker.
        EXPECT_EQ(resultTables(oldList, newList, true), copied) << copied.front();
    }
}

// A name is not cut at 40 characters: two custody accounts of one bank differ only at the end.
TEST(ResultTables, KeepLongNamesWhole) {
    const std::string first = "KASTODI RACUN - BANKA INTESA A.D. BEOGRAD - ZBIRNI RACUN 1";
    TdxMemData promene;
    definePromeneTable(promene);
    promene.Open();
    FillPromene(promene, {{first, 0, 1, 1}}, {});
    EXPECT_EQ(grid::fieldText(promene.Value(0, promene.FieldIndex("Name1"))), first);

    TdxMemData redosled;
    defineRedosledTable(redosled);
    redosled.Open();
    FillRedosled(redosled, {holder(1, first.c_str(), 1)}, {});
    EXPECT_EQ(grid::fieldText(redosled.Value(0, redosled.FieldIndex("Name"))), first);
}

TEST(ResultTables, HoldTheExactDifferenceOfExtremeHoldings) {
    TdxMemData promene;
    definePromeneTable(promene);
    promene.Open();
    // INT32_MAX minus INT32_MIN is 4294967295, which needs more than 32 bits, and the table must
    // show it whole.
    FillPromene(promene, {{"A", INT32_MIN, INT32_MAX, 4294967295LL}}, {});
    EXPECT_EQ(grid::fieldText(promene.Value(0, promene.FieldIndex("Num1diff"))), "4294967295");

    TdxMemData redosled;
    defineRedosledTable(redosled);
    redosled.Open();
    // In the ranking, SharesDiff is the entry's count minus its partner's: INT32_MIN minus
    // INT32_MAX gives -4294967295, read back as a double.
    TMy_FirmaRecord entry = holder(1, "A", INT32_MIN);
    entry.PairOrd = 1;
    entry.PairCnt = INT32_MAX;
    FillRedosled(redosled, {entry}, {});
    EXPECT_EQ(std::get<double>(redosled.Value(0, redosled.FieldIndex("SharesDiff"))),
              -4294967295.0);
}

}  // namespace
}  // namespace compare
