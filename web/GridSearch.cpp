#include "web/GridSearch.h"

#include <vector>

#include "workflow/NameSearch.h"

namespace web {

int findNameRow(const grid::TcxCustomGridTableView& view, std::string_view typed, int from,
                int step) {
    const std::vector<workflow::NameMatch> matches = workflow::findNames(view, typed);
    const auto count = static_cast<int>(view.DataController.ViewRows().size());
    if (matches.empty() || count == 0)
        return -1;
    // Matches come in row order; the distance of a row from `from` the way the search goes.
    const int start = ((from % count) + count) % count;
    const auto ahead = [&](const workflow::NameMatch& match) {
        const int row = static_cast<int>(match.viewRow);
        return step < 0 ? (start - row + count) % count : (row - start + count) % count;
    };
    const workflow::NameMatch* nearest = &matches.front();
    for (const workflow::NameMatch& match : matches) {
        if (ahead(match) < ahead(*nearest))
            nearest = &match;
    }
    return static_cast<int>(nearest->viewRow);
}

}  // namespace web
