#pragma once
// "stanjomer-cli structure": reads the pages as the history does and prints the ownership
// structure of each (or saves it as a workbook).

#include <string>
#include <vector>

#include "cli/StandardOutput.h"

namespace cli {

// `arguments` follow the word "structure"; returns the exit status.
int runStructureCommand(const std::vector<std::string>& arguments, StandardOutput& output);

}  // namespace cli
