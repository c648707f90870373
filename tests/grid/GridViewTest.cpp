#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "grid/GridView.h"
#include "platform/Clipboard.h"

namespace grid {
namespace {

// A banded view over a small table: bands B0 and B1, columns given out of order.
struct BandedFixture {
    TcxGridBandedTableView view;
    BandedFixture() {
        TdxMemData& table = *view.DataController.DataSet();
        table.AddField("A", TFieldType::ftString, "Alpha");
        table.AddField("B", TFieldType::ftInteger);
        table.AddField("C", TFieldType::ftInteger, "Gamma");
        table.Open();
        for (int i = 1; i <= 4; ++i) {
            table.Append();
            table.SetString("A", "r" + std::to_string(i));
            table.SetInteger("B", i * 1000);
            table.SetInteger("C", i);
            table.Post();
        }
        view.AddBand("B0");
        view.AddBand("B1");
        auto add = [&](const char* field, int band, int row, int col) {
            TcxGridBandedColumn& column = view.CreateColumn();
            column.DataBinding.FieldName = field;
            column.Position.BandIndex = band;
            column.Position.RowIndex = row;
            column.Position.ColIndex = col;
            return &column;
        };
        add("C", 1, 0, 0);
        add("B", 0, 0, 1);
        add("A", 0, 0, 0);
    }
};

TEST(GridView, CopiesColumnsBandByBandInDisplayOrder) {
    BandedFixture f;
    EXPECT_EQ(f.view.ClipboardText(true),
              "Alpha\tB\tGamma\r\nr1\t1000\t1\r\nr2\t2000\t2\r\nr3\t3000\t3\r\nr4\t4000\t4");
}

TEST(GridView, ShowsRowsThatBothTheTableAndTheViewFilterAccept) {
    BandedFixture f;
    TdxMemData& table = *f.view.DataController.DataSet();
    table.SetOnFilterRecord([](const TdxMemData& t, size_t row) {
        return std::get<std::int64_t>(t.Value(row, 2)) != 2;
    });
    table.SetFiltered(true);
    auto& filter = f.view.DataController.Filter;
    filter.BeginUpdate();
    filter.Root.Clear();
    filter.Root.AddItem(f.view.ColumnByFieldName("C"), TcxFilterOperatorKind::foLessEqual,
                        std::int64_t{3}, "");
    filter.EndUpdate();
    EXPECT_EQ(f.view.DataController.ViewRows(),
              (std::vector<size_t>{0, 2, 3}));  // filter still off
    filter.SetActive(true);
    EXPECT_EQ(f.view.DataController.ViewRows(), (std::vector<size_t>{0, 2}));
    // Within a batch the view keeps its rows until the batch ends.
    filter.BeginUpdate();
    filter.Root.Clear();
    EXPECT_EQ(f.view.DataController.ViewRows(), (std::vector<size_t>{0, 2}));
    filter.Root.AddItem(f.view.ColumnByFieldName("C"), TcxFilterOperatorKind::foEqual,
                        std::int64_t{4}, "");
    filter.EndUpdate();
    EXPECT_EQ(f.view.DataController.ViewRows(), (std::vector<size_t>{3}));
    filter.SetActive(false);
    table.SetFiltered(false);
    EXPECT_EQ(f.view.DataController.RecordCount(), 4u);
}

TEST(GridView, CopiesAfterAMovedColumnAndOnlyTheCaptionLineWhenEmpty) {
    TcxGridTableView view;
    TdxMemData& table = *view.DataController.DataSet();
    table.AddField("X", TFieldType::ftInteger, "Ex");
    table.AddField("Y", TFieldType::ftString, "Why");
    table.Open();
    for (const char* field : {"X", "Y"})
        view.CreateColumn().DataBinding.FieldName = field;
    view.MoveColumn(1, 0);
    EXPECT_EQ(view.Columns(0).Index(), 0);
    EXPECT_EQ(view.Columns(0).ShownCaption(), "Why");
    platform::MemoryClipboard clipboard;
    platform::setClipboardBackend(&clipboard);
    view.CopyViewToClipboard(true);
    platform::setClipboardBackend(nullptr);
    EXPECT_EQ(clipboard.text(), "Why\tEx\r\n");
}

// A view without captions in the copy over one text field "Name" holding `names`.
void fillNames(TcxGridTableView& view, const std::vector<std::string>& names) {
    view.OptionsBehavior.CopyCaptionsToClipboard = false;
    TdxMemData& table = *view.DataController.DataSet();
    table.AddField("Name", TFieldType::ftString);
    table.Open();
    for (const std::string& name : names) {
        table.Append();
        table.SetString("Name", name);
        table.Post();
    }
}

// The text in pieces joins to the whole text: rows whole, a huge cell a piece of its own,
// the line breaks between rows decided across pieces (no captions: the first row starts
// the text; a row of one empty cell after a line break adds none).
TEST(GridView, WritesTheSameTextInPieces) {
    TcxGridTableView view;
    const std::string huge(300000, 'H');
    fillNames(view, {"ab", huge, "", huge, "b"});
    view.CreateColumn().DataBinding.FieldName = "Name";
    std::vector<std::string> pieces;
    view.WriteClipboardText(true, [&](std::string_view piece) { pieces.emplace_back(piece); });
    std::string joined;
    for (const auto& piece : pieces)
        joined += piece;
    EXPECT_TRUE(joined == "ab\r\n" + huge + "\r\n" + huge + "\r\nb");
    EXPECT_TRUE(joined == view.ClipboardText(true));
    EXPECT_TRUE(std::find(pieces.begin(), pieces.end(), huge) != pieces.end());
}

// An editor of its own shows its text in the copy, short cells and huge ones alike; only
// the plain text editor lets the stored text through as it is.
class ShoutingEditProperties : public TcxCustomEditProperties {
  public:
    void AppendDisplayText(const FieldValue& value, std::string& out) const override {
        out += "!" + fieldText(value);
    }
};

TEST(GridView, CopiesWhatTheColumnsEditorShows) {
    TcxGridTableView view;
    const std::string huge(300000, 'H');
    fillNames(view, {"ab", huge});
    TcxGridColumn& plain = view.CreateColumn();
    plain.DataBinding.FieldName = "Name";
    TcxGridColumn& shouting = view.CreateColumn();
    shouting.DataBinding.FieldName = "Name";
    shouting.Properties = std::make_unique<ShoutingEditProperties>();
    std::string joined;
    view.WriteClipboardText(true, [&](std::string_view piece) { joined += piece; });
    EXPECT_TRUE(joined == "ab\t!ab\r\n" + huge + "\t!" + huge);
}

// A number editor reads its format once for many cells; a format changed later is the one
// shown, appended after what the text held.
TEST(GridView, ANumberEditorShowsTheFormatItHasNow) {
    TcxCurrencyEditProperties editor;
    struct Case {
        const char* format;
        FieldValue value;
        const char* expected;
    } cases[] = {
        {",0;-,0", std::int64_t{1234567}, "1.234.567"},
        {",0;-,0", std::int64_t{-1234}, "-1.234"},
        {"0.00", std::int64_t{1234}, "1234,00"},
        {",0;(,0);nula", 0.25, "nula"},
        {",0;(,0);nula", -2.0, "(2)"},
        {"", std::int64_t{-5}, "-5"},
        {"", 0.5, "0.5"},
        {",0", FieldValue(), ""},
        {",0", std::string("tekst"), "tekst"},
    };
    for (const auto& c : cases) {
        editor.DisplayFormat = c.format;
        std::string appended = "<";
        editor.AppendDisplayText(c.value, appended);
        EXPECT_EQ(appended, std::string("<") + c.expected) << c.format;
    }
}

}  // namespace
}  // namespace grid
