#pragma once
// A small UTF-8 text file a user names (a watch list, rules for the kinds of holder), read
// whole, for the tool and the window alike.

#include <filesystem>
#include <optional>
#include <string>

namespace workflow {

// The file's bytes, or nothing when it is no regular file or cannot be read.
std::optional<std::string> readUserTextFile(const std::filesystem::path& file);

}  // namespace workflow
