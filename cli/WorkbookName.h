#pragma once
// The checks of the name given with --xls that the workbook writer cannot make itself.

#include <optional>
#include <string>

namespace cli {

// Why the workbook cannot be saved under `name` (as typed, UTF-8), in the program's code
// page; nothing when the name may be used. A name ending in "/" or naming a folder would
// become a hidden ".xls" or "folder.xls", and inside the writer "\" separates folders,
// so a name with one would be saved somewhere else.
std::optional<std::string> workbookNameProblem(const std::string& name);

// Reports the problem of `name` as the workbook writer reports a file it cannot create;
// true when there is none.
bool acceptWorkbookName(const std::string& name);

}  // namespace cli
