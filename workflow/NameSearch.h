#pragma once
// Finding a holder in a grid by a part of the name: what the window's find bar and the
// browser page's search field both ask.

#include <cstddef>
#include <string_view>
#include <vector>

#include "grid/GridView.h"

namespace workflow {

// A name cell whose name holds the sought text.
struct NameMatch {
    size_t viewRow = 0;  // the row among the rows the view shows
    const grid::TcxGridColumn* column = nullptr;
    bool operator==(const NameMatch&) const = default;
};

// The view's name columns (bound to a field whose name begins with "Name"), visible, in
// the order the view shows them: on "Promena broja akcija" the buying holder's, then the
// selling holder's.
std::vector<const grid::TcxGridColumn*> nameColumns(const grid::TcxCustomGridTableView& view);

// The name cells holding `typed` (UTF-8, made a name as compare::nameOfTypedText does), in
// the view's row order and, within a row, in the order of its name columns. Nothing for
// text of blanks only.
std::vector<NameMatch> findNames(const grid::TcxCustomGridTableView& view, std::string_view typed);

}  // namespace workflow
