#pragma once
// "stanjomer-cli history": reads the pages, builds the history and prints its grid (or
// saves it as a workbook), with the two-page usage's conventions and exit statuses.

#include <string>
#include <vector>

#include "cli/StandardOutput.h"

namespace cli {

// `arguments` follow the word "history"; returns the exit status.
int runHistoryCommand(const std::vector<std::string>& arguments, StandardOutput& output);

}  // namespace cli
