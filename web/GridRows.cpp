#include "web/GridRows.h"

#include "platform/CodePage.h"

namespace web {

using namespace grid;

namespace {

// Left justification and any value not listed fall through to Left.
Alignment alignmentOf(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taCenter:
            return Alignment::Center;
        case TAlignment::taRightJustify:
            return Alignment::Right;
        case TAlignment::taLeftJustify:
            break;
    }
    return Alignment::Left;
}

// A missing style, or a style without a text colour, gives no colour, which means the grid's
// default.
std::optional<TColor> textColorOf(const TcxStyle* style) {
    if (style && style->TextColor)
        return *style->TextColor;
    return std::nullopt;
}

// The content style's colour, then whatever the view's cell-drawing handler makes of it.
std::optional<TColor> cellColor(TcxCustomGridTableView& view, const TcxGridColumn& column,
                                size_t tableRow) {
    // The content style's colour is the answer unless the view has a drawing handler.
    const std::optional<TColor> styled = textColorOf(column.Styles.Content);
    if (!view.OnCustomDrawCell)
        return styled;
    // A value no handler sets tells an untouched canvas from one set to the default.
    constexpr TColor kUntouched = -1;
    // The handler gets a fresh canvas carrying the styled colour, or -1 when there is none. -1
    // surviving the call means neither the style nor the handler chose a colour. For example, no
    // style and a handler that sets red gives red, while a style and a handler that leaves the
    // canvas alone gives the style's colour.
    TcxCanvas canvas;
    canvas.FontColor = styled.value_or(kUntouched);
    TcxGridTableDataCellViewInfo cell;
    cell.Column = &column;
    cell.Row = tableRow;
    // Drawn as unselected, so a handler that colours selected rows differently does not change
    // what the page shows.
    cell.Selected = false;
    // `done` is needed by the handler's signature; its value is not used after the call.
    bool done = false;
    view.OnCustomDrawCell(view, canvas, cell, done);
    if (canvas.FontColor == kUntouched)
        return std::nullopt;
    return canvas.FontColor;
}

}  // namespace

GridLayout gridLayout(const TcxCustomGridTableView& view) {
    GridLayout layout;
    // Only banded views with band headers turned on get bands; a plain table view keeps `bands`
    // empty.
    if (const auto* banded = dynamic_cast<const TcxGridBandedTableView*>(&view)) {
        if (banded->OptionsView.BandHeaders) {
            for (const TcxGridBand* band : banded->BottomBandsInDisplayOrder()) {
                // Each bottom band in display order, with the number of columns under it, so the
                // page can span its header over them.
                layout.bands.push_back({platform::cp1250ToUtf8(band->Caption),
                                        textColorOf(band->Styles.Header),
                                        static_cast<int>(banded->BandColumns(band->Index).size())});
            }
        }
    }
    // Captions go from Windows-1250 to UTF-8. Width and alignment come straight from the column.
    for (const TcxGridColumn* column : view.ColumnsInDisplayOrder()) {
        layout.columns.push_back({platform::cp1250ToUtf8(column->ShownCaption()), column->Width,
                                  alignmentOf(column->Properties->Alignment.Horz),
                                  textColorOf(column->Styles.Header)});
    }
    return layout;
}

std::vector<std::vector<GridCell>> gridRows(TcxCustomGridTableView& view, size_t first,
                                            size_t count) {
    // View rows map positions in the view to table rows. The view's filtering and sorting have
    // already happened there.
    const std::vector<size_t>& rows = view.DataController.ViewRows();
    const std::vector<const TcxGridColumn*> columns = view.ColumnsInDisplayOrder();
    std::vector<std::vector<GridCell>> result;
    // Stops at the end of the view or after `count` rows. With 12 rows shown, first 10 and count 5
    // give rows 10 and 11, and a `first` past the end gives nothing.
    for (size_t viewRow = first; viewRow < rows.size() && viewRow - first < count; ++viewRow) {
        const size_t tableRow = rows[viewRow];
        std::vector<GridCell>& cells = result.emplace_back();
        cells.reserve(columns.size());
        for (const TcxGridColumn* column : columns) {
            // The text is the column's shown text, display format included, converted to UTF-8.
            // The colour is the cell's own.
            cells.push_back({platform::cp1250ToUtf8(column->ShownText(tableRow)),
                             cellColor(view, *column, tableRow)});
        }
    }
    return result;
}

std::vector<std::string> widestTexts(TcxCustomGridTableView& view) {
    const std::vector<const TcxGridColumn*> columns = view.ColumnsInDisplayOrder();
    std::vector<std::string> widest(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        const TcxGridColumn& column = *columns[c];
        // Left-aligned columns hold names and other text and keep an empty entry.
        if (column.Properties->Alignment.Horz == TAlignment::taLeftJustify)
            continue;
        // Lengths in Windows-1250 bytes are lengths in characters.
        std::string longest;
        for (const size_t tableRow : view.DataController.ViewRows()) {
            std::string text = column.ShownText(tableRow);
            // On equal lengths the first such text stays.
            if (text.size() > longest.size())
                longest = std::move(text);
        }
        widest[c] = platform::cp1250ToUtf8(longest);
    }
    return widest;
}

}  // namespace web
