#pragma once
// Finding a holder in a grid of the page: the names (the columns aligned left) of the
// view's rows, in the grid's order and, within a row, in the columns' display order.

#include <string_view>

#include "grid/GridView.h"

namespace web {

// The first view row from `from` on, going by `step` (+1 or -1) and round past either end,
// with a name holding `searchText` (compare::nameOfTypedText's); -1 when none does.
int findNameRow(grid::TcxCustomGridTableView& view, std::string_view searchText, int from,
                int step);

}  // namespace web
