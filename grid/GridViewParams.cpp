// The view parameters the grid paints its elements with, and the records a view shows.

#include <algorithm>
#include <functional>

#include "grid/GridView.h"
#include "platform/SystemColors.h"

namespace grid {
namespace {

// These system colours are read once, during static initialization, so every params call uses the
// colours in effect then.
const TColor kButtonFace = platform::systemColor(platform::kColorBtnFace);
const TColor kButtonText = platform::systemColor(platform::kColorBtnText);
const TColor kWindow = platform::systemColor(platform::kColorWindow);
const TColor kWindowText = platform::systemColor(platform::kColorWindowText);
// Preview text uses a fixed colour, not a system one.
constexpr TColor kPreviewText = rgb(0, 0, 255);

// The element's own colours and the window's font, then what the first style that sets
// them says, looked at in order.
TcxViewParams paramsOf(TColor background, TColor text,
                       std::initializer_list<const TcxStyle*> styles) {
    // Each of the three properties is taken separately from the first style that sets it. With
    // styles {column header with only TextColor, view header with Color and TextColor}, Color
    // comes from the view and TextColor from the column. The font starts as a default TFont.
    TcxViewParams params{background, text, TFont{}};
    bool backgroundSet = false, textSet = false, fontSet = false;
    for (const TcxStyle* style : styles) {
        // Callers pass nullptr when there is no column, and that entry falls through to the view's
        // style.
        if (!style)
            continue;
        if (!backgroundSet && style->Color) {
            params.Color = *style->Color;
            backgroundSet = true;
        }
        if (!textSet && style->TextColor) {
            params.TextColor = *style->TextColor;
            textSet = true;
        }
        if (!fontSet && style->Font) {
            params.Font = *style->Font;
            fontSet = true;
        }
    }
    return params;
}

}  // namespace

// Without custom records, builds one level-0 Data record per row of DataController.ViewRows(), in
// that order, none of them expanded.
std::vector<TcxGridViewRecord> TcxCustomGridTableView::Records() const {
    if (customRecords)
        return *customRecords;
    std::vector<TcxGridViewRecord> result;
    const auto& rows = DataController.ViewRows();
    result.reserve(rows.size());
    const auto& selected = DataController.SelectedRecords;
    for (size_t row : rows) {
        TcxGridViewRecord record;
        record.Row = row;
        // This is a linear search of the selection for each row, so the cost grows with rows times
        // selected rows.
        record.Selected = std::find(selected.begin(), selected.end(), row) != selected.end();
        result.push_back(record);
    }
    return result;
}

// Only custom records can hold Master or Group rows; the records built from the data controller
// are all Data, so there is nothing else to expand.
void TcxCustomGridTableView::ExpandAll() {
    if (!customRecords)
        return;
    for (auto& record : *customRecords) {
        if (record.Kind != TcxGridRecordKind::Data)
            record.Expanded = true;
    }
}

// Caption "City", value "Paris", summary "count 3" gives "City : Paris count 3". With no column it
// is " : Paris".
std::string TcxCustomGridTableView::GroupRowText(const TcxGridViewRecord& record) const {
    std::string text = record.GroupColumn ? record.GroupColumn->ShownCaption() : std::string();
    text += " : " + record.GroupValueText;
    if (!record.GroupSummaryText.empty())
        text += " " + record.GroupSummaryText;
    return text;
}

TcxViewParams TcxCustomGridTableView::HeaderParams(const TcxGridColumn& column) const {
    return paramsOf(kButtonFace, kButtonText, {column.Styles.Header, Styles.Header});
}

// The record is not used; the column's content style comes first, then the view's.
TcxViewParams TcxCustomGridTableView::ContentParams(const TcxGridViewRecord*,
                                                    const TcxGridColumn* column) const {
    return paramsOf(kWindow, kWindowText,
                    {column ? column->Styles.Content : nullptr, Styles.Content});
}

// The record and level are not used; the column's footer style wins over the view's.
TcxViewParams TcxCustomGridTableView::FooterParams(const TcxGridViewRecord*, int,
                                                   const TcxGridColumn* column) const {
    return paramsOf(kButtonFace, kButtonText,
                    {column ? column->Styles.Footer : nullptr, Styles.Footer});
}

TcxViewParams TcxCustomGridTableView::GroupParams(const TcxGridViewRecord*, int) const {
    return paramsOf(kButtonFace, kButtonText, {Styles.Group});
}

TcxViewParams TcxCustomGridTableView::PreviewParams(const TcxGridViewRecord*) const {
    return paramsOf(kWindow, kPreviewText, {Styles.Preview});
}

// ---- bands ----

std::vector<const TcxGridBandedColumn*> TcxGridBandedTableView::BandColumns(int bandIndex) const {
    // Visible columns of the band, sorted by row and then by column position. The stable sort
    // keeps column order for equal positions.
    std::vector<const TcxGridBandedColumn*> inBand;
    for (int i = 0; i < ColumnCount(); ++i) {
        const auto& column = static_cast<const TcxGridBandedColumn&>(Columns(i));
        if (column.Visible && column.Position.BandIndex == bandIndex)
            inBand.push_back(&column);
    }
    std::stable_sort(inBand.begin(), inBand.end(), [](const auto* a, const auto* b) {
        if (a->Position.RowIndex != b->Position.RowIndex) {
            return a->Position.RowIndex < b->Position.RowIndex;
        }
        return a->Position.ColIndex < b->Position.ColIndex;
    });
    return inBand;
}

// bandIndex -1 gives the top-level bands. Children of a hidden band are never reached through
// this.
std::vector<const TcxGridBand*> TcxGridBandedTableView::VisibleChildBands(int bandIndex) const {
    std::vector<const TcxGridBand*> children;
    for (int i = 0; i < BandCount(); ++i) {
        const TcxGridBand& band = Bands(i);
        if (band.Visible && band.Position.BandIndex == bandIndex)
            children.push_back(&band);
    }
    return children;
}

// Depth of the visible band tree. Top band A with a child B, plus a top band C with none:
// depth(-1) = max(1+depth(A), 1+depth(C)) = max(2, 1) = 2. No visible bands gives 0. The lambda is
// held in a std::function so it can call itself.
int TcxGridBandedTableView::BandHeaderRowCount() const {
    std::function<int(int)> depth = [&](int parent) {
        int deepest = 0;
        for (const TcxGridBand* child : VisibleChildBands(parent)) {
            deepest = std::max(deepest, 1 + depth(child->Index));
        }
        return deepest;
    };
    return depth(-1);
}

// Counts ancestors by following Position.BandIndex until it goes negative, including hidden ones.
// With 2 header rows, a childless top band spans 2 rows and a band one level down spans 1. The
// span is never below 1.
int TcxGridBandedTableView::BandCaptionRowSpan(const TcxGridBand& band) const {
    int depthOfBand = 0;
    for (int parent = band.Position.BandIndex; parent >= 0;
         parent = Bands(parent).Position.BandIndex) {
        ++depthOfBand;
    }
    return std::max(1, BandHeaderRowCount() - depthOfBand);
}

// Takes the maximum of RowIndex plus LineCount over the shown columns, with RowIndex clamped to 0
// and LineCount to at least 1. A column at RowIndex 1 with LineCount 2 makes 3 rows; no columns
// gives 1.
int TcxGridBandedTableView::ColumnRowCount() const {
    int rows = 1;
    for (const TcxGridColumn* shown : ColumnsInDisplayOrder()) {
        const auto& column = static_cast<const TcxGridBandedColumn&>(*shown);
        rows = std::max(
            rows, std::max(0, column.Position.RowIndex) + std::max(1, column.Position.LineCount));
    }
    return rows;
}

// The band's own header style comes first, then the same view header style that column headers
// use.
TcxViewParams TcxGridBandedTableView::BandHeaderParams(const TcxGridBand& band) const {
    return paramsOf(kButtonFace, kButtonText, {band.Styles.Header, Styles.Header});
}

TcxViewParams TcxGridBandedTableView::BandBackgroundParams(const TcxGridBand& band) const {
    return paramsOf(kButtonFace, kButtonText, {band.Styles.Background});
}

TcxViewParams TcxGridBandedTableView::BandContentParams(const TcxGridViewRecord*,
                                                        const TcxGridBand& band) const {
    return paramsOf(kWindow, kWindowText, {band.Styles.Content, Styles.Content});
}

}  // namespace grid
