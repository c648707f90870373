/*
 * Reads a named file whole as raw bytes, or nothing when it is no regular file or unreadable.
 */
#include "workflow/UserTextFile.h"

#include <fstream>
#include <sstream>

namespace workflow {

std::optional<std::string> readUserTextFile(const std::filesystem::path& file) {
    std::error_code error;
    // A failed status check also gives nothing here.
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in || in.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

}  // namespace workflow
