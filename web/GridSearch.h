#pragma once
// Finding a holder in a grid of the page: the next row, either way and round, whose name
// holds the typed text, by the finder the window's find bar uses.

#include <string_view>

#include "grid/GridView.h"

namespace web {

// The first view row from `from` on, going by `step` (+1 or -1) and round past either end,
// with a name holding `typed` (UTF-8); -1 when none does.
int findNameRow(const grid::TcxCustomGridTableView& view, std::string_view typed, int from,
                int step);

}  // namespace web
