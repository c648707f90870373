// A grid longer than one worksheet continues on further sheets of the same document: each
// sheet repeats the header lines, the column widths and the closing edges, and holds
// whole records only.

#include <gtest/gtest.h>

#include <algorithm>

#include "GridExportFixtures.h"
#include "export/cxXLSExport.h"

namespace gridtest {
namespace {

class SheetSplitTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        cx::InitGridExportModule();
        DocumentProvider::registerClass();
    }
    // The sheets of a document, first to last.
    static std::vector<const Document*> sheetsOf(const Document& doc) {
        std::vector<const Document*> sheets;
        for (const Document& sheet : doc.earlierSheets)
            sheets.push_back(&sheet);
        sheets.push_back(&doc);
        return sheets;
    }
};

// 70,000 records and a header: a full sheet of 65,535 records, then 4,465 below the header.
TEST_F(SheetSplitTest, ATableViewPastOneSheetContinuesWithItsHeaderWidthsAndEdges) {
    TableGrid g(70000);
    const Document& doc = exportDocument(g.grid);
    const auto sheets = sheetsOf(doc);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0]->rows, cx::kMaxSheetRows);
    EXPECT_EQ(sheets[1]->rows, 1 + 70000 - 65535);
    for (const Document* sheet : sheets) {
        EXPECT_EQ(sheet->columns, 2);
        EXPECT_EQ(sheet->text(0, 0), "Ime");
        EXPECT_EQ(sheet->text(1, 0), "Broj");
        EXPECT_EQ(sheet->edges(0, 0), "LTRB");
        EXPECT_EQ(sheet->widths, (std::map<int, int>{{0, 100}, {1, 50}}));
        EXPECT_EQ(sheet->outOfSheet, 0);
        // The closing edges: the last row's bottom edge, the last column's right edge.
        EXPECT_EQ(sheet->edges(1, sheet->rows - 1), "LTRB");
        EXPECT_EQ(sheet->edges(1, 0), "LTRB");
    }
    EXPECT_EQ(sheets[0]->text(0, 65535), "name 65535");
    EXPECT_EQ(sheets[1]->text(0, 1), "name 65536");
    EXPECT_EQ(sheets[1]->text(1, 1), "655360");
    EXPECT_EQ(sheets[1]->text(0, 4465), "name 70000");
    const auto& calls = doc.calls;
    ASSERT_EQ(std::count(calls.begin(), calls.end(), "AddSheet"), 1);
    const auto added = std::find(calls.begin(), calls.end(), "AddSheet");
    EXPECT_EQ(*(added + 1), "PrepareSheet 2x4466");
    EXPECT_EQ(calls.back(), "Finish");
}

// A grid that fills one sheet exactly asks for no further sheet.
TEST_F(SheetSplitTest, AGridThatFillsOneSheetExactlyStaysOneSheet) {
    TableGrid g(65535);
    const Document& doc = exportDocument(g.grid);
    EXPECT_TRUE(doc.earlierSheets.empty());
    EXPECT_EQ(doc.rows, cx::kMaxSheetRows);
    EXPECT_EQ(std::count(doc.calls.begin(), doc.calls.end(), "AddSheet"), 0);
}

// Records of two lines under a band caption and two header lines: a sheet ends where the
// next whole record would not fit (3 + 2 x 32,766 = 65,535 rows), and every sheet repeats
// the band captions with their merges.
TEST_F(SheetSplitTest, ABandedViewCutsBetweenWholeRecordsAndRepeatsItsBands) {
    BandedGrid g(40000);
    g.add("Name", 0, 0, 0, 100, 2);
    g.add("Number", 0, 0, 1, 40);
    g.add("Extra", 0, 1, 1, 40);
    g.add("Extra", 1, 0, 0, 60);
    const Document& doc = exportDocument(g.grid);
    const auto sheets = sheetsOf(doc);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0]->rows, 3 + 2 * 32766);
    EXPECT_EQ(sheets[1]->rows, 3 + 2 * (40000 - 32766));
    const Document& first = *sheets[0];
    const Document& second = *sheets[1];
    EXPECT_EQ(first.text(0, 0), "Left");
    EXPECT_EQ(first.text(0, 1), "Ime");
    // The second sheet's header lines are the first's: captions, looks and merges.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < first.columns; ++column) {
            EXPECT_EQ(second.text(column, row), first.text(column, row)) << column << "," << row;
            EXPECT_EQ(second.edges(column, row), first.edges(column, row)) << column << "," << row;
        }
    }
    std::vector<Merge> headerMerges;
    for (const Merge& merge : first.merges) {
        if (merge.row < 3)
            headerMerges.push_back(merge);
    }
    ASSERT_FALSE(headerMerges.empty());
    EXPECT_TRUE(std::equal(headerMerges.begin(), headerMerges.end(), second.merges.begin()));
    EXPECT_EQ(second.widths, first.widths);
    const int last = first.columns - 1;
    for (const Document* sheet : sheets) {
        // The bottom edge of the last record and the right edge of the last column.
        EXPECT_EQ(sheet->edges(0, sheet->rows - 1).back(), 'B');
        EXPECT_EQ(sheet->edges(last, 3)[2], 'R');
        EXPECT_EQ(sheet->edges(last, sheet->rows - 1)[2], 'R');
    }
    EXPECT_EQ(sheets[0]->text(0, 3 + 2 * 32765), "name 32766");
    EXPECT_EQ(sheets[1]->text(0, 3), "name 32767");
    EXPECT_EQ(sheets[1]->text(0, sheets[1]->rows - 2), "name 40000");
}

}  // namespace
}  // namespace gridtest
