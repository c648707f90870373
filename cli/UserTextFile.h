#pragma once
// A small text file the user names on the command line (rules, names), read whole.

#include <optional>
#include <string>

namespace cli {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> readUserTextFile(const std::string& fileName);

}  // namespace cli
