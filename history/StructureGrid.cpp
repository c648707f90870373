/*
 * Turns snapshots into per-page structure rows and shows them in a grid. structureOf computes each
 * page's concentration and kind breakdown. fillStructureTable defines the memory table's fields
 * and appends one row per page. StructureGrid binds a table view to that table with one column per
 * field. The table fields and the grid columns share the names from kFigureColumns and kindField,
 * so both must list them alike.
 */
#include "history/StructureGrid.h"

#include <cmath>
#include <variant>

#include "platform/RegionalSettings.h"

namespace history {

using namespace grid;

namespace {

constexpr const char* kCountFormat = ",0;-,0";
constexpr const char* kPercentFormat = "0.00";
constexpr int kDateWidth = 80;
constexpr int kNumberWidth = 84;

// One concentration figure: its table field, its header caption, and whether it is stored and
// shown as a percent rather than as a large integer.
struct FigureColumn {
    const char* field;
    const char* caption;  // Windows-1250
    bool percent;
};

// The concentration's columns, in the order of the table.
constexpr FigureColumn kFigureColumns[] = {
    {"Holders", "Akcionara", false},
    {"Shares", "Akcija", false},
    {"Top1", "Najve\xe6i %", true},
    {"Top5", "Prvih 5 %", true},
    {"Top10", "Prvih 10 %", true},
    {"Hhi", "HHI", true},
    {"Major",
     "Sa 5 % i vi\x9a"
     "e",
     false},
    {"Below5", "Ispod 5 %", true},
};

// The field of one kind's figure is the kind's key with the figure name appended, so each kind
// gets its own Holders and Shares fields.
std::string kindField(HolderKind kind, const char* figure) {
    return std::string(keyOf(kind)) + figure;
}

// Percent columns get the two-decimal percent display. Other numeric columns get a currency editor
// showing grouped whole numbers. The Datum text column gets neither.
void addColumn(TcxGridDBTableView& view, const std::string& field, int width, bool percent,
               TAlignment alignment) {
    TcxGridColumn& column = view.CreateColumn();
    column.DataBinding.FieldName = field;
    column.Width = width;
    column.HeaderAlignmentHorz = TAlignment::taCenter;
    if (percent) {
        column.Properties = std::make_unique<PercentEditProperties>();
    } else if (field != "Datum") {
        auto properties = std::make_unique<TcxCurrencyEditProperties>();
        properties->DisplayFormat = kCountFormat;
        column.Properties = std::move(properties);
    }
    column.Properties->Alignment.Horz = alignment;
}

}  // namespace

std::vector<PageStructure> structureOf(std::span<const Snapshot> snapshots,
                                       const HolderKinds& kinds) {
    std::vector<PageStructure> pages;
    pages.reserve(snapshots.size());
    // One row per snapshot, in the given order, so row numbers later follow that order.
    for (const Snapshot& snapshot : snapshots) {
        pages.push_back({snapshot.label(), snapshot.date, concentrationOf(snapshot),
                         kindBreakdownOf(snapshot, kinds)});
    }
    return pages;
}

PercentEditProperties::PercentEditProperties() {
    DisplayFormat = kPercentFormat;  // what the workbook's cells are given
}

void PercentEditProperties::AppendDisplayText(const FieldValue& value, std::string& out) const {
    // A null value appends nothing and leaves the cell blank.
    if (grid::isNull(value))
        return;
    // As a currency value first (1/10,000), so that 81.615 computed as 81.61499... shows as
    // the 81.6150 the output for scripts gives rounds: 81.62.
    constexpr double kTenThousandths = 10000;
    constexpr std::int64_t kPerHundredth = 100;
    const double number = std::holds_alternative<double>(value)
                              ? std::get<double>(value)
                              : static_cast<double>(std::get<std::int64_t>(value));
    // The value is rounded twice: to ten-thousandths, then half up on the magnitude to hundredths.
    // 81.61499... gives 816150, then (816150 + 50) / 100 = 8162, shown as 81.62.
    const std::int64_t tenThousandths = std::llround(number * kTenThousandths);
    const std::int64_t magnitude = tenThousandths < 0 ? -tenThousandths : tenThousandths;
    const std::int64_t hundredths = (magnitude + kPerHundredth / 2) / kPerHundredth;
    // A value that rounds to zero shows as 0.00 without a minus sign: -0.004 gives -40, then 0
    // hundredths.
    if (tenThousandths < 0 && hundredths > 0)
        out += '-';
    out += std::to_string(hundredths / kPerHundredth);
    // The decimal sign is a comma when the regional settings group thousands with a point, else a
    // point.
    out += platform::thousandsSeparator() == "." ? ',' : '.';
    constexpr std::int64_t kTen = 10;
    const std::int64_t cents = hundredths % kPerHundredth;
    // The two digits are always written, so 5 hundredths show as "05".
    out += static_cast<char>('0' + cents / kTen);
    out += static_cast<char>('0' + cents % kTen);
}

void fillStructureTable(TdxMemData& table, std::span<const PageStructure> pages) {
    // All fields must be added before Open(). Percent figures are currency fields and counts are
    // large integers, matching how the grid columns display them.
    table.AddField("Datum", TFieldType::ftString, "Datum");
    for (const FigureColumn& column : kFigureColumns) {
        table.AddField(column.field,
                       column.percent ? TFieldType::ftCurrency : TFieldType::ftLargeint,
                       column.caption);
    }
    for (HolderKind kind : kHolderKinds) {
        const std::string caption(captionOf(kind));
        table.AddField(kindField(kind, "Holders"), TFieldType::ftLargeint, caption + ": akcionara");
        table.AddField(kindField(kind, "Shares"), TFieldType::ftLargeint, caption + ": akcija");
    }
    table.AddField("RecNumber", TFieldType::ftInteger);
    table.Open();

    // These two indices are looked up once after Open(); the other fields are set by name.
    const int datum = table.FieldIndex("Datum");
    const int recNumber = table.FieldIndex("RecNumber");
    std::int64_t rowNumber = 0;
    for (const PageStructure& page : pages) {
        const Concentration& c = page.concentration;
        table.Append();
        // RecNumber counts rows from 1 in page order.
        table.SetInteger(recNumber, ++rowNumber);
        table.SetString(datum, page.label);
        table.SetInteger("Holders", c.holders);
        table.SetInteger("Shares", c.shares);
        table.SetCurrency("Top1", c.top1);
        table.SetCurrency("Top5", c.top5);
        table.SetCurrency("Top10", c.top10);
        table.SetCurrency("Hhi", c.hhi);
        table.SetInteger("Major", c.major);
        table.SetCurrency("Below5", c.below5);
        for (HolderKind kind : kHolderKinds) {
            // The breakdown is indexed by the kind's enum value.
            const KindFigures& figures = page.kinds[static_cast<size_t>(kind)];
            table.SetInteger(kindField(kind, "Holders"), figures.holders);
            table.SetInteger(kindField(kind, "Shares"), figures.shares);
        }
        table.Post();
    }
}

// srcStruktura takes dbStruktura's address, which is valid because dbStruktura is declared first.
// Copying is deleted because a copy's source would still point at the original table.
StructureGrid::StructureGrid(std::span<const PageStructure> pages) : srcStruktura{&dbStruktura} {
    // The table gets its fields and rows before the view is bound to its data source.
    fillStructureTable(dbStruktura, pages);
    gridStruktura.Name = "gridStruktura";
    viewStruktura = &gridStruktura.CreateView<TcxGridDBTableView>(gridStruktura.AddLevel());
    gridStruktura.ActiveLevel = viewStruktura->Level;
    viewStruktura->Name = "viewStruktura";
    viewStruktura->DataController.SetDataSource(&srcStruktura);
    viewStruktura->OptionsCustomize.ColumnHorzSizing = true;
    viewStruktura->OptionsCustomize.ColumnMoving = true;
    viewStruktura->OptionsView.Header = true;
    viewStruktura->OptionsView.Footer = false;
    viewStruktura->OptionsView.GridLines = TcxGridLines::glBoth;
    viewStruktura->OptionsSelection.CellSelect = false;
    viewStruktura->OptionsSelection.MultiSelect = false;

    // A hidden RecNumber column carries the row number in the view without showing it.
    TcxGridColumn& recNumber = viewStruktura->CreateColumn();
    recNumber.DataBinding.FieldName = "RecNumber";
    recNumber.Visible = false;
    // Columns are created in the same order as the table's fields.
    addColumn(*viewStruktura, "Datum", kDateWidth, false, TAlignment::taCenter);
    for (const FigureColumn& column : kFigureColumns)
        addColumn(*viewStruktura, column.field, kNumberWidth, column.percent, TAlignment::taCenter);
    for (HolderKind kind : kHolderKinds) {
        addColumn(*viewStruktura, kindField(kind, "Holders"), kNumberWidth, false,
                  TAlignment::taCenter);
        addColumn(*viewStruktura, kindField(kind, "Shares"), kNumberWidth, false,
                  TAlignment::taCenter);
    }
}

}  // namespace history
