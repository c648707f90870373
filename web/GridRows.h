#pragma once
// What the page draws of a result grid: the bands and visible columns in display order,
// and, for a range of the rows the view shows, each cell's text and colour as the window
// shows them (display format, display-text handlers, content style, cell-drawing handler).
// Only the rows asked for are formatted.

#include <optional>
#include <string>
#include <vector>

#include "grid/GridView.h"

namespace web {

enum class Alignment { Left, Center, Right };

struct BandLayout {
    std::string caption;  // UTF-8
    std::optional<grid::TColor> color;
    int columnCount = 0;
};

struct ColumnLayout {
    std::string caption;  // UTF-8
    int width = 0;        // pixels
    Alignment alignment = Alignment::Left;
    std::optional<grid::TColor> headerColor;
};

struct GridLayout {
    std::vector<BandLayout> bands;  // empty for a plain table view
    std::vector<ColumnLayout> columns;
};

struct GridCell {
    std::string text;                   // UTF-8
    std::optional<grid::TColor> color;  // none: the grid's default text colour
};

GridLayout gridLayout(const grid::TcxCustomGridTableView& view);

// Cells of view rows [first, first + count) that exist, row by row, column by column,
// drawn as unselected rows (a selected row takes the selection colours instead).
std::vector<std::vector<GridCell>> gridRows(grid::TcxCustomGridTableView& view, size_t first,
                                            size_t count);

// Per column in display order, the longest text the view's rows show in it (UTF-8), for the
// columns not aligned left (the numbers); empty for the others. The page sizes its number
// columns by them once per fill, instead of measuring every row it draws.
std::vector<std::string> widestTexts(grid::TcxCustomGridTableView& view);

}  // namespace web
