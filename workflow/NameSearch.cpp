/*
 * Finds the grid cells whose holder name contains a typed fragment. nameColumns picks the view's
 * columns whose bound field name starts with "Name", and findNames checks each of them on every
 * row the view shows. It reads the stored text where a cell has it and the editor's display text
 * otherwise.
 */
#include "workflow/NameSearch.h"

#include <string>

#include "compare/TypedName.h"

namespace workflow {

std::vector<const grid::TcxGridColumn*> nameColumns(const grid::TcxCustomGridTableView& view) {
    std::vector<const grid::TcxGridColumn*> names;
    for (const grid::TcxGridColumn* column : view.ColumnsInDisplayOrder()) {
        if (column->DataBinding.FieldName.starts_with("Name"))
            names.push_back(column);
    }
    return names;
}

std::vector<NameMatch> findNames(const grid::TcxCustomGridTableView& view, std::string_view typed) {
    std::vector<NameMatch> matches;
    // The typed text is first made a name by compare::nameOfTypedText. An empty result returns no
    // matches, so it never matches every cell the way an empty find key would.
    const std::string key = compare::nameOfTypedText(typed);
    if (key.empty())
        return matches;
    const std::vector<const grid::TcxGridColumn*> columns = nameColumns(view);
    std::vector<grid::ColumnCellReader> readers;
    readers.reserve(columns.size());
    for (const grid::TcxGridColumn* column : columns)
        readers.emplace_back(*column);
    // viewRow counts the rows as the view shows them, and rows[viewRow] is the record that the
    // readers are asked about.
    const std::vector<size_t>& rows = view.DataController.ViewRows();
    std::string made;
    for (size_t viewRow = 0; viewRow < rows.size(); ++viewRow) {
        for (size_t c = 0; c < columns.size(); ++c) {
            const std::string* name = readers[c].storedText(rows[viewRow]);
            if (!name) {
                // A cell with no stored text has its display text built into the one reused
                // buffer. The buffer is cleared first because appendEditorText appends to it.
                made.clear();
                readers[c].appendEditorText(rows[viewRow], made);
                name = &made;
            }
            // The browser page's standard library has no searcher objects; find does.
            if (name->find(key) != std::string::npos)
                matches.push_back({viewRow, columns[c]});
        }
    }
    return matches;
}

}  // namespace workflow
