#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "grid/MemData.h"

namespace grid {
namespace {

TdxMemData makeTable() {
    TdxMemData table;
    table.AddField("Name", TFieldType::ftString, "Akcionar", 5);
    table.AddField("Count", TFieldType::ftInteger);
    table.Open();
    return table;
}

TEST(TdxMemData, KeepsNullApartFromZeroAndEmptyText) {
    TdxMemData table = makeTable();
    table.Append();
    table.Post();
    table.Append();
    table.SetString("Name", "");
    table.SetInteger("Count", 0);
    table.Post();
    EXPECT_TRUE(isNull(table.Value(0, 0)));
    EXPECT_TRUE(isNull(table.Value(0, 1)));
    EXPECT_EQ(std::get<std::string>(table.Value(1, 0)), "");
    EXPECT_EQ(std::get<std::int64_t>(table.Value(1, 1)), 0);
    EXPECT_EQ(std::get<std::int64_t>(table.Value(1, TdxMemData::kRecIdIndex)), 2);
}

TEST(TdxMemData, AppendingAgainBeforePostStartsTheRowOver) {
    TdxMemData table = makeTable();
    table.Append();
    table.SetString("Name", "first");
    table.SetInteger("Count", 7);
    table.Append();
    table.SetString("Name", "second");
    table.Post();
    ASSERT_EQ(table.StoredRowCount(), 1u);
    EXPECT_EQ(std::get<std::string>(table.Value(0, 0)), "secon");
    EXPECT_TRUE(isNull(table.Value(0, 1)));
}

// A history table has a field per saved page: more fields than one word of null flags.
// Each row keeps its own nulls on every side of a word's end, also when started over.
TEST(TdxMemData, KeepsTheNullsOfEachRowAcrossManyFields) {
    constexpr int kFields = 130;
    TdxMemData table;
    for (int f = 0; f < kFields; ++f)
        table.AddField("F" + std::to_string(f), TFieldType::ftInteger);
    table.Open();
    const auto isSetIn = [](int row, int field) { return (field + row) % 3 == 0; };
    for (int row = 0; row < 3; ++row) {
        table.Append();
        for (int f = 0; f < kFields; ++f)
            table.SetInteger(f, f);  // all set, then started over
        table.Append();
        for (int f = 0; f < kFields; ++f) {
            if (isSetIn(row, f))
                table.SetInteger(f, row * 1000 + f);
        }
        table.Post();
    }
    for (int row = 0; row < 3; ++row) {
        for (int f = 0; f < kFields; ++f) {
            const FieldValue value = table.Value(static_cast<size_t>(row), f);
            if (isSetIn(row, f)) {
                EXPECT_EQ(std::get<std::int64_t>(value), row * 1000 + f) << row << " " << f;
            } else {
                EXPECT_TRUE(isNull(value)) << row << " " << f;
            }
        }
    }
}

// 32-bit fields keep every value they accept, 64-bit fields theirs.
TEST(TdxMemData, KeepsTheExtremesOfEachIntegerField) {
    TdxMemData table;
    table.AddField("Small", TFieldType::ftInteger);
    table.AddField("Large", TFieldType::ftLargeint);
    table.Open();
    const std::int64_t cases[][2] = {{INT32_MIN, INT64_MIN}, {INT32_MAX, INT64_MAX}, {-1, -1}};
    for (const auto& c : cases) {
        table.Append();
        table.SetInteger(0, c[0]);
        table.SetInteger(1, c[1]);
        table.Post();
    }
    for (size_t row = 0; row < std::size(cases); ++row) {
        EXPECT_EQ(std::get<std::int64_t>(table.Value(row, 0)), cases[row][0]);
        EXPECT_EQ(std::get<std::int64_t>(table.Value(row, 1)), cases[row][1]);
    }
}

// A 64-bit field keeps small values in 32 bits until one needs more: the values stored
// before, the nulls and a row started over after the field grew all stay as they were.
TEST(TdxMemData, KeepsEveryValueWhenA64BitFieldOutgrowsItsSmallValues) {
    TdxMemData table;
    table.AddField("Large", TFieldType::ftLargeint);
    table.Open();
    table.Reserve(2);
    struct Case {
        std::int64_t setFirst;  // then the row is started over
        std::optional<std::int64_t> value;
    };
    const Case cases[] = {
        {2, 1},
        {2, std::nullopt},
        {2, INT32_MIN},
        {5'000'000'000, INT32_MAX},  // the field grows on a row started over
        {2, std::int64_t{INT32_MAX} + 1},
        {2, std::nullopt},
        {2, INT64_MIN},
        {2, -7},
    };
    for (const Case& c : cases) {
        table.Append();
        table.SetInteger(0, c.setFirst);
        table.Append();
        if (c.value)
            table.SetInteger(0, *c.value);
        table.Post();
    }
    for (size_t row = 0; row < std::size(cases); ++row) {
        const FieldValue stored = table.Value(row, 0);
        if (cases[row].value) {
            EXPECT_EQ(std::get<std::int64_t>(stored), *cases[row].value) << row;
        } else {
            EXPECT_TRUE(isNull(stored)) << row;
        }
    }
}

// A sparse field keeps only the values rows have, and reads exactly as the same field kept
// whole: across words of 64 rows, rows started over, a value set twice, a field that
// outgrows its small values, and every type of field, beside a field kept whole in both.
TEST(TdxMemData, ASparseFieldReadsAsTheSameFieldKeptWhole) {
    const TFieldType types[] = {TFieldType::ftInteger, TFieldType::ftLargeint,
                                TFieldType::ftCurrency, TFieldType::ftString};
    TdxMemData whole;
    TdxMemData sparse;
    for (TdxMemData* table : {&whole, &sparse}) {
        for (size_t f = 0; f < std::size(types); ++f)
            table->AddField("F" + std::to_string(f), types[f]);
        table->AddField("Dense", TFieldType::ftInteger);
    }
    constexpr int kDense = 4;
    for (size_t f = 0; f < std::size(types); ++f)
        sparse.SetSparse("F" + std::to_string(f));
    for (int pass = 0; pass < 2; ++pass) {  // the second after closing: the marks stay
        for (TdxMemData* table : {&whole, &sparse}) {
            table->Close();
            table->Open();
            table->Reserve(10);
        }
        for (int f = 0; f < 4; ++f)  // room a sparse field's filler may know it needs
            sparse.ReserveValues(f, 40);
        constexpr int kWideRow = 149;  // its count field is set
        constexpr std::int64_t kWide = 5'000'000'000;
        for (int row = 0; row < 300; ++row) {
            for (TdxMemData* table : {&whole, &sparse}) {
                if (row % 7 == 3) {  // set, then started over
                    table->Append();
                    for (int f = 0; f < 4; ++f)
                        table->SetInteger(f, 99);
                }
                table->Append();
                table->SetInteger(kDense, row);
                for (int f = 0; f < 4; ++f) {
                    if ((row + f) % 5 != 0 && row % 11 != 0)
                        continue;
                    const std::int64_t value = row == kWideRow && f == 1 ? kWide : row - f;
                    if (row % 13 == 0)
                        table->SetInteger(f, -1);  // set twice: the second counts
                    if (f == 2)
                        table->SetCurrency(f, static_cast<double>(value) / 4);
                    else if (f == 3 && row % 3 == 1)
                        table->SetString(f, "t" + std::to_string(value));
                    else if (f == 3 && row % 3 == 2)
                        table->SetText(f, table->AddText("kept " + std::to_string(value)));
                    else
                        table->SetInteger(f, value);
                }
                table->Post();
            }
        }
        ASSERT_EQ(sparse.StoredRowCount(), whole.StoredRowCount());
        int values = 0;
        for (size_t row = 0; row < whole.StoredRowCount(); ++row) {
            for (int f = 0; f < 4; ++f) {
                ASSERT_EQ(sparse.Value(row, f), whole.Value(row, f)) << row << " " << f;
                values += isNull(whole.Value(row, f)) ? 0 : 1;
            }
            ASSERT_EQ(sparse.Value(row, kDense), FieldValue(static_cast<std::int64_t>(row)));
            const std::string* text = sparse.StoredText(row, 3);
            const FieldValue expected = whole.Value(row, 3);
            EXPECT_EQ(text ? FieldValue(*text) : FieldValue(), expected) << row;
        }
        EXPECT_GT(values, 200);
        EXPECT_LT(values, 600);
        EXPECT_EQ(sparse.Value(kWideRow, 1), FieldValue(kWide));
        EXPECT_EQ(sparse.Value(7, 3), FieldValue(std::string("t4")));
        EXPECT_EQ(sparse.Value(2, 3), FieldValue(std::string("kept -1")));
    }
    EXPECT_THROW(sparse.SetSparse("F0"), EDatabaseError) << "only while closed";
}

// A text kept once shows in every cell given it, in any text field, cut to each field's
// size; the texts go with the rows when the table is emptied.
TEST(TdxMemData, ShowsAKeptTextInEveryCellGivenIt) {
    TdxMemData table;
    table.AddField("Short", TFieldType::ftString, "", 3);
    table.AddField("Long", TFieldType::ftString);
    table.AddField("Count", TFieldType::ftInteger);
    table.Open();
    const TdxMemData::TextId kept = table.AddText("ABCDEF");
    EXPECT_NE(kept, 0u);
    for (int row = 0; row < 2; ++row) {
        table.Append();
        table.SetText(0, kept);
        table.SetText(1, kept);
        EXPECT_THROW(table.SetText(2, kept), EDatabaseError);
        EXPECT_THROW(table.SetText(1, kept + 100), EDatabaseError);
        table.Post();
    }
    for (size_t row = 0; row < 2; ++row) {
        EXPECT_EQ(std::get<std::string>(table.Value(row, 0)), "ABC");
        EXPECT_EQ(*table.StoredText(row, 1), "ABCDEF");
        EXPECT_TRUE(isNull(table.Value(row, 2)));
    }
    table.EmptyTable();
    table.Append();
    EXPECT_THROW(table.SetText(1, kept), EDatabaseError);
    table.SetText(1, table.AddText("new"));
    table.Post();
    EXPECT_EQ(std::get<std::string>(table.Value(0, 1)), "new");
}

TEST(TdxMemData, CutsTextToItsSizeAndRejectsOutOfRangeIntegers) {
    TdxMemData table = makeTable();
    table.Append();
    table.SetString("Name", "ABCDEFGH");
    EXPECT_THROW(table.SetInteger("Count", std::int64_t{INT32_MAX} + 1), EDatabaseError);
    EXPECT_THROW(table.SetInteger("Missing", 1), EDatabaseError);
    table.Post();
    EXPECT_EQ(std::get<std::string>(table.Value(0, 0)), "ABCDE");
}

TEST(TdxMemData, FiltersRowsAndEmptiesByClosing) {
    TdxMemData table = makeTable();
    for (int i = 0; i < 5; ++i) {
        table.Append();
        table.SetInteger("Count", i);
        table.Post();
    }
    table.SetOnFilterRecord([](const TdxMemData& t, size_t row) {
        return std::get<std::int64_t>(t.Value(row, 1)) % 2 == 0;
    });
    EXPECT_EQ(table.RecordCount(), 5u);
    table.SetFiltered(true);
    EXPECT_EQ(table.RecordCount(), 3u);
    table.EmptyTable();
    EXPECT_TRUE(table.Active());
    EXPECT_EQ(table.StoredRowCount(), 0u);
}

TEST(TdxMemData, TellsBoundViewsOnceWhenNotificationsResume) {
    TdxMemData table = makeTable();
    int notified = 0;
    const int id = table.AddListener([&] { ++notified; });
    table.DisableControls();
    for (int i = 0; i < 3; ++i) {
        table.Append();
        table.Post();
    }
    EXPECT_EQ(notified, 0);
    table.EnableControls();
    EXPECT_EQ(notified, 1);
    table.Append();
    table.Post();
    EXPECT_EQ(notified, 2);
    table.RemoveListener(id);
    table.Append();
    table.Post();
    EXPECT_EQ(notified, 2);
}

}  // namespace
}  // namespace grid
