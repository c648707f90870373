#include "web/GridSearch.h"

#include <vector>

#include "compare/TypedName.h"

namespace web {

using namespace grid;

int findNameRow(TcxCustomGridTableView& view, std::string_view searchText, int from, int step) {
    const std::vector<size_t>& rows = view.DataController.ViewRows();
    const auto count = static_cast<int>(rows.size());
    if (count == 0 || searchText.empty())
        return -1;
    std::vector<const TcxGridColumn*> names;
    for (const TcxGridColumn* column : view.ColumnsInDisplayOrder()) {
        if (column->Properties->Alignment.Horz == TAlignment::taLeftJustify)
            names.push_back(column);
    }
    step = step < 0 ? -1 : 1;
    const int start = ((from % count) + count) % count;
    for (int tried = 0, row = start; tried < count; ++tried, row = (row + step + count) % count) {
        for (const TcxGridColumn* column : names) {
            if (compare::nameHolds(column->ShownText(rows[static_cast<size_t>(row)]), searchText))
                return row;
        }
    }
    return -1;
}

}  // namespace web
