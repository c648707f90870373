/*
 * Builds the two result grids and the handlers that viewRedosled and dbRedosled use. The
 * ResultGrids constructor binds each view to its table through a TDataSource and lays out the
 * columns from tables of field, band, width and format. The styles it owns are referenced by
 * pointer from band headers and cell contents. The free functions are installed as view and table
 * events: they rewrite zero texts for display, colour rows by the sign of SharesDiff, and filter
 * out rows whose rounded SharesDiff is zero.
 */
#include "workflow/ResultGrids.h"

#include <cmath>

namespace workflow {

using namespace grid;

namespace {

// Display format for numeric cells: thousands-grouped whole numbers, with the section after the
// semicolon used for negative values.
constexpr const char* kNumberFormat = ",0;-,0";

TcxStyle coloredTextStyle(const char* name, TColor color) {
    TcxStyle style;
    style.Name = name;
    style.TextColor = color;
    TFont font;  // Tahoma, 12 pixels, East European character set
    font.Color = color;
    style.Font = font;
    return style;
}

template <class Column>
void setUpColumn(Column& column, const char* fieldName, int width, bool numeric,
                 TAlignment alignment) {
    column.DataBinding.FieldName = fieldName;
    column.Width = width;
    column.HeaderAlignmentHorz = TAlignment::taCenter;
    if (numeric) {
        // Numeric columns get currency-edit properties so the format above applies; other columns
        // get plain text properties. Alignment is set afterwards on whichever object was made, so
        // Properties must be assigned before that line.
        auto properties = std::make_unique<TcxCurrencyEditProperties>();
        properties->DisplayFormat = kNumberFormat;
        column.Properties = std::move(properties);
    } else {
        column.Properties = std::make_unique<TcxTextEditProperties>();
    }
    column.Properties->Alignment.Horz = alignment;
}

template <class Column>
void setUpHiddenColumn(Column& column, const char* fieldName) {
    // Hidden columns keep their field bound but get no Properties object. Code below must not
    // assume a hidden column has one.
    column.DataBinding.FieldName = fieldName;
    column.Width = 72;
    column.Visible = false;
}

// Read-only, whole-row single selection, headers and grid lines both ways, no footer;
// the user may change column widths.
void setUpCommonOptions(TcxCustomGridTableView& view) {
    view.OptionsCustomize.ColumnHorzSizing = true;
    view.OptionsView.Header = true;
    view.OptionsView.Footer = false;
    view.OptionsView.GridLines = TcxGridLines::glBoth;
    view.OptionsSelection.CellSelect = false;
    view.OptionsSelection.MultiSelect = false;
}

void setUpPromene(TcxGridDBBandedTableView& view, const TcxStyle& green, const TcxStyle& red) {
    view.Name = "viewPromene";
    setUpCommonOptions(view);
    view.OptionsCustomize.ColumnMoving = false;
    TcxGridBand& buying = view.AddBand("Kupovina");
    buying.Styles.Header = &green;
    TcxGridBand& selling = view.AddBand("Prodaja");
    selling.Styles.Header = &red;

    struct Layout {
        const char* field;
        int band;
        int position;
        int width;
        bool numeric;
        const TcxStyle* content;
    };
    // Band 0 is Kupovina and band 1 is Prodaja, in the order they are added above. Only the two
    // diff columns get a content style: green under buying, red under selling.
    const Layout layout[] = {
        {"Name1", 0, 0, 208, false, nullptr},    {"Num1old", 0, 1, 58, true, nullptr},
        {"Num1new", 0, 2, 58, true, nullptr},    {"Num1diff", 0, 3, 58, true, &green},
        {"RecNumber", 0, 4, 72, false, nullptr}, {"Name2", 1, 0, 208, false, nullptr},
        {"Num2old", 1, 1, 58, true, nullptr},    {"Num2new", 1, 2, 58, true, nullptr},
        {"Num2diff", 1, 3, 58, true, &red},
    };
    for (const Layout& item : layout) {
        TcxGridBandedColumn& column = view.CreateColumn();
        column.Position.BandIndex = item.band;
        column.Position.ColIndex = item.position;
        // RecNumber keeps its slot at position 4 of the buying band but is set up hidden, with no
        // properties and no content style.
        if (std::string_view(item.field) == "RecNumber") {
            setUpHiddenColumn(column, item.field);
            continue;
        }
        setUpColumn(column, item.field, item.width, item.numeric,
                    item.numeric ? TAlignment::taCenter : TAlignment::taLeftJustify);
        column.Styles.Content = item.content;
    }
}

void setUpRedosled(TcxGridDBTableView& view) {
    view.Name = "viewRedosled";
    setUpCommonOptions(view);
    view.OptionsCustomize.ColumnMoving = true;
    // The three record fields are created hidden before the visible ones, so they come first in
    // the view's columns.
    for (const char* hidden : {"RecNumber", "RecNumDiff", "RecId"}) {
        setUpHiddenColumn(view.CreateColumn(), hidden);
    }
    struct Layout {
        const char* field;
        int width;
        bool numeric;
        TAlignment alignment;
        GetDisplayTextHandler handler;
    };
    // Num1 and Num2 are text columns, while the share columns are numeric. Every column except
    // Name gets a handler that replaces a zero text.
    const Layout layout[] = {
        {"Num1", 80, false, TAlignment::taCenter, viewRedosled_GetDisplayText_Nula},
        {"Num2", 80, false, TAlignment::taCenter, viewRedosled_GetDisplayText_Nula},
        {"Name", 360, false, TAlignment::taLeftJustify, nullptr},
        {"Shares1", 80, true, TAlignment::taCenter, viewRedosled_GetDisplayText_Nula},
        {"Shares2", 80, true, TAlignment::taCenter, viewRedosled_GetDisplayText_Nula},
        {"SharesDiff", 80, true, TAlignment::taCenter, viewRedosled_SharesDiffGetDisplayText},
    };
    for (const Layout& item : layout) {
        TcxGridColumn& column = view.CreateColumn();
        setUpColumn(column, item.field, item.width, item.numeric, item.alignment);
        column.OnGetDisplayText = item.handler;
    }
    view.OnCustomDrawCell = viewRedosledCustomDrawCell;
}

double sharesDiffOf(const grid::TdxMemData& table, size_t row) {
    const int field = table.FieldIndex("SharesDiff");
    const grid::FieldValue value = table.Value(row, field);
    // Any value that is neither a double nor an integer counts as 0.
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return 0;
}

}  // namespace

ResultGrids::ResultGrids(grid::TdxMemData& dbPromene, grid::TdxMemData& dbRedosled)
    : textGreen(coloredTextStyle("textGreen", kTextGreenColor)),
      textRed(coloredTextStyle("textRed", kTextRedColor)),
      srcPromene{&dbPromene},
      srcRedosled{&dbRedosled} {
    gridPromene.Name = "gridPromene";
    viewPromene = &gridPromene.CreateView<TcxGridDBBandedTableView>(gridPromene.AddLevel());
    viewPromene->DataController.SetDataSource(&srcPromene);
    setUpPromene(*viewPromene, textGreen, textRed);

    gridRedosled.Name = "gridRedosled";
    viewRedosled = &gridRedosled.CreateView<TcxGridDBTableView>(gridRedosled.AddLevel());
    viewRedosled->DataController.SetDataSource(&srcRedosled);
    setUpRedosled(*viewRedosled);

    // Installs the table's record filter that "Samo sa promenama" relies on. The header routes
    // that switch through checkPromena_Click.
    dbRedosled.SetOnFilterRecord(dbRedosledFilterRecord);
}

void viewRedosledCustomDrawCell(TcxCustomGridTableView& view, TcxCanvas& canvas,
                                const TcxGridTableDataCellViewInfo& cell, bool& /*done*/) {
    // The selected row is left in the grid's own selection colours.
    if (cell.Selected)
        return;
    const grid::TdxMemData* table = view.DataController.DataSet();
    if (!table)
        return;
    // cell.Row is used as the table row. For example, SharesDiff 150 draws green, -20 draws red,
    // and 0 leaves the font colour as it is.
    const double difference = sharesDiffOf(*table, cell.Row);
    if (difference > 0) {
        canvas.FontColor = kTextGreenColor;
    } else if (difference < 0) {
        canvas.FontColor = kTextRedColor;
    }
}

void viewRedosled_GetDisplayText_Nula(const TcxGridColumn&, size_t, std::string& text) {
    // Only the exact text "0" is replaced; any other text is left as it is.
    if (text == "0")
        text = "-";
}

void viewRedosled_SharesDiffGetDisplayText(const TcxGridColumn&, size_t, std::string& text) {
    if (text == "0")
        text.clear();
}

bool dbRedosledFilterRecord(const grid::TdxMemData& table, size_t row) {
    // The difference read as an integer (rounded, as a currency value is).
    return std::llround(sharesDiffOf(table, row)) != 0;
}

}  // namespace workflow
