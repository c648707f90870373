// Byte-exact checks of the BIFF8 records, the palette, FONT and XF making, and the
// shared string table.

#include <gtest/gtest.h>

#include "export/detail/cxXLSPalette.h"
#include "export/detail/cxXLSRecords.h"
#include "export/detail/cxXLSSharedStrings.h"
#include "export/detail/cxXLSSheet.h"
#include "platform/FileSystem.h"
#include "platform/ScreenScale.h"
#include "tests/export/XlsTestSupport.h"

namespace {

using namespace cx;
using namespace cx::detail;
using xlstest::Hex;

// Runs one record writer on a fresh in-memory TcxByteStream and returns its bytes through Hex, so
// each expectation below compares the whole record, header included, as spaced hex text.
template <typename Write>
std::string Written(Write write) {
    TcxByteStream out;
    write(out);
    return Hex(out.Buffer());
}

// The two BOF records differ only in the kind passed in, which shows up in the third byte pair: 05
// 00 for the globals, 10 00 for a sheet.
TEST(FixedRecords, BofOfGlobalsAndSheet) {
    EXPECT_EQ(Written([](auto& o) { WriteBof(o, kBofWorkbookGlobals); }),
              "09 08 10 00 00 06 05 00 BB 0D CC 07 00 00 00 00 06 00 00 00");
    EXPECT_EQ(Written([](auto& o) { WriteBof(o, kBofWorksheet); }),
              "09 08 10 00 00 06 10 00 BB 0D CC 07 00 00 00 00 06 00 00 00");
}

TEST(FixedRecords, TabIdWindow1SupBookExternSheetEof) {
    // Writers that take only the stream can be handed to Written directly, without a lambda.
    EXPECT_EQ(Written(WriteTabId), "3D 01 02 00 00 00");
    EXPECT_EQ(Written(WriteWindow1),
              "3D 00 12 00 E0 01 69 00 CC 42 7F 26 38 00 00 00 00 00 01 00 58 02");
    EXPECT_EQ(Written(WriteSupBook), "AE 01 04 00 01 00 01 04");
    EXPECT_EQ(Written(WriteExternSheet), "17 00 08 00 01 00 00 00 00 00 00 00");
    EXPECT_EQ(Written(WriteEof), "0A 00 00 00");
}

TEST(FixedRecords, DefaultFontIsTenPointArial) {
    EXPECT_EQ(Written(WriteDefaultFont),
              "31 00 1A 00 C8 00 00 00 FF 7F 90 01 00 00 00 00 00 00 05 01 "
              "41 00 72 00 69 00 61 00 6C 00");
}

// Pairs an XF index with the full record WriteFixedXf must produce for it; indexes 6 to 13 are not
// listed.
struct FixedXfCase {
    int index;
    const char* hex;
};
class FixedXfTest : public ::testing::TestWithParam<FixedXfCase> {};
TEST_P(FixedXfTest, Bytes) {
    EXPECT_EQ(Written([](auto& o) { WriteFixedXf(o, GetParam().index); }), GetParam().hex);
}
// Indexes 1 and 2 expect the same bytes, as do 3 and 4, and also 5 and 14; 0, 15 and 16 each have
// bytes of their own.
INSTANTIATE_TEST_SUITE_P(
    Table, FixedXfTest,
    ::testing::Values(
        FixedXfCase{0, "E0 00 14 00 00 00 00 00 F5 FF 20 00 00 00 00 00 00 00 00 00 00 00 C0 20"},
        FixedXfCase{1, "E0 00 14 00 01 00 00 00 F5 FF 20 00 00 F4 00 00 00 00 00 00 00 00 C0 20"},
        FixedXfCase{2, "E0 00 14 00 01 00 00 00 F5 FF 20 00 00 F4 00 00 00 00 00 00 00 00 C0 20"},
        FixedXfCase{3, "E0 00 14 00 02 00 00 00 F5 FF 20 00 00 F4 00 00 00 00 00 00 00 00 C0 20"},
        FixedXfCase{4, "E0 00 14 00 02 00 00 00 F5 FF 20 00 00 F4 00 00 00 00 00 00 00 00 C0 20"},
        FixedXfCase{5, "E0 00 14 00 00 00 00 00 F5 FF 20 00 00 F4 00 00 00 00 00 00 00 00 C0 20"},
        FixedXfCase{14, "E0 00 14 00 00 00 00 00 F5 FF 20 00 00 F4 00 00 00 00 00 00 00 00 C0 20"},
        FixedXfCase{15, "E0 00 14 00 00 00 00 00 01 00 20 00 00 00 00 00 00 00 00 00 00 00 C0 20"},
        FixedXfCase{16,
                    "E0 00 14 00 01 00 2B 00 F5 FF 20 00 00 F8 00 00 00 00 00 00 00 00 C0 20"}));

TEST(FixedRecords, BuiltInStylesPointCommaZeroAtXf17) {
    // Six records of 8 bytes each, written back to back by the one call.
    EXPECT_EQ(Written(WriteBuiltInStyles),
              "93 02 04 00 10 80 03 FF 93 02 04 00 11 80 06 FF 93 02 04 00 10 80 04 FF "
              "93 02 04 00 10 80 07 FF 93 02 04 00 00 80 00 FF 93 02 04 00 10 80 05 FF");
}

TEST(FixedRecords, BoundSheetDimensionsWindow2) {
    // The position 0x1234 appears little-endian as 34 12, and the two-character name follows at
    // two bytes per character.
    EXPECT_EQ(Written([](auto& o) { WriteBoundSheet(o, 0x1234, u"Ab"); }),
              "85 00 0C 00 34 12 00 00 00 00 02 01 41 00 62 00");
    EXPECT_EQ(Written([](auto& o) { WriteDimensions(o, 65536, 256); }),
              "00 02 0E 00 00 00 00 00 00 00 01 00 00 00 00 01 00 00");
    // Passing true or false changes a single byte, B6 against B4.
    EXPECT_EQ(Written([](auto& o) { WriteWindow2(o, true); }),
              "3E 02 12 00 B6 06 00 00 00 00 40 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(Written([](auto& o) { WriteWindow2(o, false); }),
              "3E 02 12 00 B4 06 00 00 00 00 40 00 00 00 00 00 00 00 00 00 00 00");
}

// A workbook of several sheets: one id each, their count in SUPBOOK, and only the first
// sheet selected and shown.
TEST(FixedRecords, TabIdSupBookAndWindow2OfSeveralSheets) {
    // With three sheets the record lists 0, 1 and 2 at two bytes each, so its length field grows
    // to 6.
    EXPECT_EQ(Written([](auto& o) { WriteTabIds(o, 3); }), "3D 01 06 00 00 00 01 00 02 00");
    EXPECT_EQ(Written([](auto& o) { WriteSupBookOfSheets(o, 3); }), "AE 01 04 00 03 00 01 04");
    // A third argument of false turns the second option byte, 06 in the two-argument form above,
    // into 00.
    EXPECT_EQ(Written([](auto& o) { WriteWindow2(o, false, false); }),
              "3E 02 12 00 B4 00 00 00 00 00 40 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(Written([](auto& o) { WriteWindow2(o, true, false); }),
              "3E 02 12 00 B6 00 00 00 00 00 40 00 00 00 00 00 00 00 00 00 00 00");
}

// first is the first sheet's name, index the zero-based sheet number, and expected the title
// FurtherSheetTitle must return.
struct SheetTitleCase {
    std::u16string first;
    std::size_t index;
    std::u16string expected;
};
class FurtherSheetTitleTest : public ::testing::TestWithParam<SheetTitleCase> {};

TEST_P(FurtherSheetTitleTest, IsTheFirstNameCutToFitItsNumber) {
    EXPECT_EQ(FurtherSheetTitle(GetParam().first, GetParam().index), GetParam().expected);
}

// Index 0 keeps the name, and index n appends " (n + 1)". Each cut result is exactly 31
// characters: a 28-character name at index 1 loses one character, and a 31-character name at index
// 9 keeps 26 so that " (10)" fits.
INSTANTIATE_TEST_SUITE_P(
    Names, FurtherSheetTitleTest,
    ::testing::Values(
        SheetTitleCase{u"Promena redosleda", 0, u"Promena redosleda"},
        SheetTitleCase{u"Promena redosleda", 1, u"Promena redosleda (2)"},
        SheetTitleCase{u"Promena redosleda", 2, u"Promena redosleda (3)"},
        // 27 + 4 characters: nothing is cut.
        SheetTitleCase{u"abcdefghijklmnopqrstuvwxyz0", 1, u"abcdefghijklmnopqrstuvwxyz0 (2)"},
        SheetTitleCase{u"abcdefghijklmnopqrstuvwxyz01", 1, u"abcdefghijklmnopqrstuvwxyz0 (2)"},
        SheetTitleCase{u"abcdefghijklmnopqrstuvwxyz01234", 9, u"abcdefghijklmnopqrstuvwxyz (10)"}));

TEST(FixedRecords, PaletteIsRedGreenBlueZero) {
    const std::string hex =
        Written([](auto& o) { WritePalette(o, TcxXLSPalette::DefaultColors()); });
    // The first 18 bytes are the 4-byte record header, two more bytes and three 4-byte colours.
    // They are compared as the first 3 × 18 − 1 characters of the hex text, since each byte takes
    // two digits and a space except the last.
    EXPECT_EQ(hex.substr(0, 3 * 18 - 1), "92 00 E2 00 38 00 00 00 00 00 FF FF FF 00 FF 00 00 00");
    EXPECT_EQ(hex.substr(hex.size() - 11), "33 33 33 00");  // slot 55: dark grey
    // 230 bytes: 4 header bytes, 2 bytes and 56 colours of 4 bytes each, slots 0 to 55.
    EXPECT_EQ(hex.size(), 3 * 230 - 1);
}

// ranges is how many ranges are written, records how many records ParseRecords must find, and
// bytes the total size including headers.
struct MergedCase {
    std::size_t ranges;
    std::size_t records;
    std::size_t bytes;
};
class MergedCellsTest : public ::testing::TestWithParam<MergedCase> {};
// Every range is the same {1, 2, 3, 4}. Sizes follow from 4 header bytes and 2 count bytes per
// record plus 8 bytes per range, e.g. 1025 ranges give 2 × 6 + 8 × 1025.
TEST_P(MergedCellsTest, AtMost1024RangesPerRecord) {
    std::vector<TcxXLSMergedRange> ranges(GetParam().ranges, TcxXLSMergedRange{1, 2, 3, 4});
    TcxByteStream out;
    WriteMergedCells(out, ranges);
    const auto records = xlstest::ParseRecords(out.Buffer());
    EXPECT_EQ(records.size(), GetParam().records);
    EXPECT_EQ(out.Buffer().size(), GetParam().bytes);
    // MergedCellsSize must give the same total as the bytes actually written.
    EXPECT_EQ(MergedCellsSize(GetParam().ranges), GetParam().bytes);
    // At 1025 ranges the first record is full with a count of 1024, and the second carries the
    // single leftover range with a count of 1.
    if (GetParam().ranges == 1025) {
        EXPECT_EQ(xlstest::U16At(records[0].data, 0), 1024);
        EXPECT_EQ(Hex(records[1].data), "01 00 01 00 02 00 03 00 04 00");
    }
}
INSTANTIATE_TEST_SUITE_P(Table, MergedCellsTest,
                         ::testing::Values(MergedCase{0, 0, 0}, MergedCase{1, 1, 14},
                                           MergedCase{1024, 1, 8 * 1024 + 6},
                                           MergedCase{1025, 2, 8 * 1025 + 12}));

TEST(ColumnAndRowRecords, DataOfElevenAndSixteenBytes) {
    // ColInfoData and RowData return the record data alone, without the 4-byte header, so Hex is
    // applied to them directly.
    EXPECT_EQ(Hex(ColInfoData(3, 2342)), "03 00 03 00 26 09 0F 00 00 00 00");
    EXPECT_EQ(Hex(RowData(5, 302)), "05 00 00 00 00 01 2E 01 00 00 00 00 C0 01 0F 00");
}

TEST(Palette, BlackRedNewColourAndRedAgain) {
    InitExportSupport();
    TcxXLSPalette palette;
    // Black for a font maps to 0x7FFF rather than to a slot and uses up nothing, since the cursor
    // later stands at 53 after exactly two placements.
    EXPECT_EQ(palette.PaletteIndex(0x000000, TcxPaletteUse::Font), 0x7FFF);
    // Red sits at slot 2 of the default palette. It is exchanged into the slot at the cursor, 55,
    // and its index is that slot plus 8, which gives 63.
    EXPECT_EQ(palette.PaletteIndex(0x0000FF, TcxPaletteUse::Font), 63);
    EXPECT_EQ(palette.Colors()[55], 0x0000FF);
    EXPECT_EQ(palette.Colors()[2], 0x333333);  // exchanged with slot 55
    // A colour not yet in the palette takes the next slot down, 54, which gives index 62.
    EXPECT_EQ(palette.PaletteIndex(0x123456, TcxPaletteUse::Fill), 62);
    EXPECT_EQ(palette.Colors()[54], 0x123456);
    // Asking for red again finds it at slot 55 and leaves the cursor at 53, since each placed
    // colour moves the cursor down by one.
    EXPECT_EQ(palette.PaletteIndex(0x0000FF, TcxPaletteUse::Edge), 63);
    EXPECT_EQ(palette.Cursor(), 53);
}

TEST(Palette, AutomaticColoursTakeNoSlot) {
    TcxXLSPalette palette;
    // White as a fill and black as an edge both give 64 and leave the cursor at its starting value
    // of 55.
    EXPECT_EQ(palette.PaletteIndex(0xFFFFFF, TcxPaletteUse::Fill), 64);  // the window colour
    EXPECT_EQ(palette.PaletteIndex(0x000000, TcxPaletteUse::Edge), 64);
    EXPECT_EQ(palette.Cursor(), 55);
}

TEST(Palette, FullPaletteFallsBackPerUse) {
    TcxXLSPalette palette;
    // Filling all kPaletteSize slots with new colours counts indexes down from 63 and leaves the
    // cursor below zero.
    for (int i = 0; i < kPaletteSize; ++i) {
        EXPECT_EQ(palette.PaletteIndex(0x010000 + i, TcxPaletteUse::Fill), 63 - i);
    }
    EXPECT_LT(palette.Cursor(), 0);
    // Once the palette is full, a new colour falls back by use: 64 for fill and edge, 0x7FFF for
    // font.
    EXPECT_EQ(palette.PaletteIndex(0x020000, TcxPaletteUse::Fill), 64);
    EXPECT_EQ(palette.PaletteIndex(0x020000, TcxPaletteUse::Font), 0x7FFF);
    EXPECT_EQ(palette.PaletteIndex(0x020000, TcxPaletteUse::Edge), 64);
    // 0x010005 was placed at i = 5, so it is still found at 63 − 5 = 58.
    EXPECT_EQ(palette.PaletteIndex(0x010005, TcxPaletteUse::Edge), 58);  // still there
}

// --- Shared strings -------------------------------------------------------------

std::u16string Chars(std::size_t n, char16_t c = u'x') {
    return std::u16string(n, c);
}

TEST(SharedStrings, EmptyTableWritesNothing) {
    TcxXLSSharedStringTable table;
    // An empty table has size 0, and WriteTable writes neither the string record nor its index
    // record.
    EXPECT_EQ(table.TableSize(), 0u);
    TcxByteStream out;
    table.WriteTable(out, 100);
    EXPECT_TRUE(out.Buffer().empty());
}

TEST(SharedStrings, OneStringOf300Characters) {
    TcxXLSSharedStringTable table;
    // AddString returns the new string's index, which is 0 for the first string.
    EXPECT_EQ(table.AddString(Chars(300)), 0u);
    // 4 + 611 is the SST record: 8 count bytes, 3 string-header bytes and 600 bytes for 300
    // characters at two bytes each. 4 + 10 is the EXTSST record with a single 8-byte bucket after
    // 2 bytes.
    EXPECT_EQ(table.TableSize(), 4 + 611 + 4 + 10u);
    TcxByteStream out;
    // The second argument is the stream position where the SST starts, and it is added into the
    // EXTSST positions.
    table.WriteTable(out, 1000);
    const auto records = xlstest::ParseRecords(out.Buffer());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].type, 0x00FC);
    EXPECT_EQ(records[0].data.size(), 611u);
    EXPECT_EQ(Hex(records[0].data, 0, 11), "01 00 00 00 01 00 00 00 2C 01 01");
    // The 4-byte SST header and the 8 count bytes come before the string, so the bucket points at
    // 1000 + 12. The 0C 00 after it is the same 12 as an offset within the record.
    EXPECT_EQ(Hex(records[1].data), "08 00 F4 03 00 00 0C 00 00 00");  // 1000 + 12
    // TableSize must match the bytes WriteTable actually writes.
    EXPECT_EQ(out.Buffer().size(), table.TableSize());
}

TEST(SharedStrings, ExtSstPositionsCountBlocksPast65536) {
    // 70,000 records of 8,228 bytes: block indexes and offsets beyond 16 bits.
    std::vector<std::uint32_t> starts(70000);
    for (std::size_t b = 0; b < starts.size(); ++b)
        starts[b] = static_cast<std::uint32_t>(b * 8228);
    struct Case {
        std::uint32_t block;
        std::uint16_t offset;
        std::uint32_t position;
    };
    // In each case the expected position is the SST position, plus the record start, plus its
    // 4-byte header, plus the offset. For example, block 65536 gives 1000 + 65536 × 8228 + 4, a
    // block index that would wrap to 0 in 16 bits.
    for (const Case& c : {Case{0, 8, 1000 + 4 + 8}, Case{65535, 1, 1000 + 65535u * 8228 + 5},
                          Case{65536, 0, 1000 + 65536u * 8228 + 4},
                          Case{69999, 8190, 1000 + 69999u * 8228 + 8194}}) {
        EXPECT_EQ(ExtSstStreamPosition(1000, starts, {c.block, c.offset}), c.position) << c.block;
    }
}

// A table of 66,000 strings of 4,096 characters (about 540 MB in over 66,000 records, the
// last buckets' strings in records past 65,536) written to a file: every EXTSST bucket
// points at its string. About 1 GB of memory at its peak
// (the table and the test's reading of the file): release builds only.
TEST(SharedStrings, ExtSstIsExactInATableOverHalfAGigabyte) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "too large for the sanitizers' memory";
#else
    // With the SST at stream position 0, every EXTSST position is also a file offset, so the test
    // can read the bytes there directly.
    constexpr std::uint32_t kSstPosition = 0;
    TcxXLSSharedStringTable table;
    constexpr int kStrings = 66000;
    // Each string is 4096 two-byte characters, 3 + 8192 bytes, so it spans more than one record.
    // The first letter cycles from A to Z.
    for (int i = 0; i < kStrings; ++i) {
        std::u16string text = Chars(4096, u'a');
        text[0] = static_cast<char16_t>(u'A' + i % 26);
        table.AddString(text);
    }
    test::TempDir dir;
    const auto path = dir.path() / "sst.bin";
    {
        platform::WritableFile file;
        ASSERT_EQ(platform::createNewFile(path, file), 0);
        TcxByteStream out(file, "sst.bin");
        table.WriteTable(out, kSstPosition);
        out.Flush();
        // After Flush the stream position must equal TableSize, the same size rule the in-memory
        // tests check.
        ASSERT_EQ(out.Position(), table.TableSize());
    }
    table.Clear();
    const xlstest::Bytes bytes = xlstest::ReadFile(path);
    ASSERT_EQ(bytes.size() % 2, 0u);
    const TcxExtSstShape shape = ExtSstShape(kStrings);
    // EXTSST is the last record: 4 header bytes, 2 bytes, then 8 bytes per bucket, so it starts
    // that many bytes before the end.
    const std::size_t extSst = bytes.size() - (4 + 2 + 8 * shape.Buckets);
    ASSERT_EQ(xlstest::U16At(bytes, extSst), 0x00FF);
    // The record holding the last bucket's string lies past 65,536 records.
    const std::size_t lastBucket = extSst + 6 + 8 * (shape.Buckets - 1);
    std::size_t records = 0;
    // Walks record headers from the start, adding 4 plus each record's length field, until it
    // reaches the last bucket's position, counting records on the way.
    for (std::size_t at = 0; at < xlstest::U32At(bytes, lastBucket); ++records)
        at += 4 + xlstest::U16At(bytes, at + 2);
    ASSERT_GT(records, 65536u);
    std::size_t wrong = 0;
    // A bucket is exact when its position holds a 4096-character string with flag byte 1, and its
    // position minus its in-record offset lands on an SST or CONTINUE record type.
    for (std::size_t j = 0; j < shape.Buckets; ++j) {
        const std::size_t entry = extSst + 6 + 8 * j;
        const std::uint32_t position = xlstest::U32At(bytes, entry) - kSstPosition;
        const std::uint16_t inRecord = xlstest::U16At(bytes, entry + 4);
        const std::size_t record = position - inRecord;
        const bool exact =
            position + 3 <= bytes.size() && xlstest::U16At(bytes, position) == 4096 &&
            bytes[position + 2] == 1 &&
            (xlstest::U16At(bytes, record) == 0x00FC || xlstest::U16At(bytes, record) == 0x003C);
        // Only the first three bad buckets are reported, while wrong still counts them all.
        if (!exact && wrong++ < 3)
            ADD_FAILURE() << "bucket " << j << " points at " << position;
    }
    EXPECT_EQ(wrong, 0u);
#endif
}

TEST(SharedStrings, String4096AfterHundredBytesSplitsAt8191) {
    TcxXLSSharedStringTable table;
    // 20 and 23 characters take 3 + 40 and 3 + 46 bytes, so the third string starts at data byte
    // 100.
    table.AddString(Chars(20));
    table.AddString(Chars(23));  // 8 + 43 + 49 = 100 data bytes
    table.AddString(Chars(4096, u'\u010D'));
    TcxByteStream out;
    table.WriteTable(out, 0);
    const auto records = xlstest::ParseRecords(out.Buffer());
    ASSERT_EQ(records.size(), 3u);
    // Record 0 holds 100 + 3 bytes and then 4044 characters, 8191 bytes in all; stopping at 8192
    // would split a two-byte character.
    EXPECT_EQ(records[0].data.size(), 8191u);
    EXPECT_EQ(Hex(records[0].data, 100, 5), "00 10 01 0D 01");
    EXPECT_EQ(records[1].type, 0x003C);
    // The CONTINUE starts with the flags byte again and then the remaining 52 characters: 1 + 104
    // = 105.
    EXPECT_EQ(records[1].data.size(), 105u);
    EXPECT_EQ(Hex(records[1].data, 0, 3), "01 0D 01");
    EXPECT_EQ(records[2].type, 0x00FF);
    EXPECT_EQ(out.Buffer().size(), table.TableSize());
}

TEST(SharedStrings, StringsOver4096CharactersAreCut) {
    TcxXLSSharedStringTable table;
    table.AddString(Chars(4000));
    // 5000 characters are cut to 4096.
    table.AddString(Chars(5000));
    TcxByteStream out;
    table.WriteTable(out, 0);
    const auto records = xlstest::ParseRecords(out.Buffer());
    // SST: 8 + 3 + 8000, then the second string's head and 178 bytes; CONTINUE with the
    // flags byte and the remaining 8014 bytes of 4096 characters.
    ASSERT_EQ(records.size(), 3u);
    // 8011 + 3 + 178 = 8192, so the SST ends after the first 89 characters of the second string.
    EXPECT_EQ(records[0].data.size(), 8192u);
    EXPECT_EQ(Hex(records[0].data, 8011, 3), "00 10 01");
    EXPECT_EQ(records[1].data.size(), 1u + 8192 - 178);
}

// strings is the table size, and perBucket and buckets are the shape ExtSstShape must return for
// it.
struct ShapeCase {
    std::size_t strings;
    std::uint16_t perBucket;
    std::uint16_t buckets;
};
class ExtSstShapeTest : public ::testing::TestWithParam<ShapeCase> {};
TEST_P(ExtSstShapeTest, BucketRule) {
    const TcxExtSstShape shape = ExtSstShape(GetParam().strings);
    EXPECT_EQ(shape.StringsPerBucket, GetParam().perBucket);
    EXPECT_EQ(shape.Buckets, GetParam().buckets);
}
// In every row buckets is strings divided by perBucket, rounded up: 100 / 32 = 3.125 gives 4.
// perBucket stays 8 up to 8 strings and grows with the count.
INSTANTIATE_TEST_SUITE_P(Table, ExtSstShapeTest,
                         ::testing::Values(ShapeCase{1, 8, 1}, ShapeCase{8, 8, 1},
                                           ShapeCase{9, 16, 1}, ShapeCase{24, 16, 2},
                                           ShapeCase{100, 32, 4}));

TEST(SharedStrings, HundredStringsBucketThreeDescribesString96) {
    TcxXLSSharedStringTable table;
    for (int i = 0; i < 100; ++i)
        table.AddString(Chars(10, static_cast<char16_t>(u'A' + i % 26)));
    TcxByteStream out;
    table.WriteTable(out, 50);
    const auto records = xlstest::ParseRecords(out.Buffer());
    ASSERT_EQ(records.size(), 2u);
    const auto& ext = records.back().data;
    // Four buckets of 8 bytes follow a 2-byte field that holds 32, the number of strings per
    // bucket.
    ASSERT_EQ(ext.size(), 2u + 8 * 4);
    EXPECT_EQ(xlstest::U16At(ext, 0), 32);
    // Each string takes 3 + 20 bytes after the 8 count bytes; string 96 starts at 8 + 96 * 23.
    const std::size_t inRecord = 4 + 8 + 96 * 23;
    // Bucket 3 begins at string 3 × 32 = 96. Its position is the SST position 50 plus the
    // in-record offset, which includes the 4-byte header.
    EXPECT_EQ(xlstest::U32At(ext, 2 + 8 * 3), 50 + inRecord);
    EXPECT_EQ(xlstest::U16At(ext, 2 + 8 * 3 + 4), inRecord);
    EXPECT_EQ(Hex(out.Buffer(), inRecord, 5), "0A 00 01 53 00");  // 10 characters of 'S'
}

}  // namespace
