/*
 * Reads a file named by the user whole, in binary mode, as bytes; a name that is not a regular
 * file, or a failed stream, gives nothing.
 */
#include "cli/UserTextFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace cli {

std::optional<std::string> readUserTextFile(const std::string& fileName) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error))
        return std::nullopt;
    std::ifstream file(fileName, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (!file || file.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

}  // namespace cli
