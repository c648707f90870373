/*
 * Builds the messages for file errors: an error number becomes its reason through
 * systemErrorReason, and both overloads join the action, the quoted path in the program's code
 * page and the reason.
 */
#include "platform/InOutError.h"

#include <system_error>

#include "platform/PathText.h"
#include "platform/SystemErrorText.h"

namespace platform {

std::string fileErrorText(const std::string& what, const std::filesystem::path& path,
                          int errorNumber) {
    return fileErrorText(what, path, systemErrorReason(errorNumber));
}

std::string fileErrorText(const std::string& what, const std::filesystem::path& path,
                          const std::string& reason) {
    return what + " \"" + programTextOf(path) + "\": " + reason;
}

bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A failed status lookup counts as not existing, and status follows symlinks, so a link to a
    // folder counts as a folder.
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace platform
