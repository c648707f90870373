#include "platform/InOutError.h"

#include <system_error>

#include "platform/CodePage.h"
#include "platform/SystemErrorText.h"

namespace platform {

std::string fileErrorText(const std::string& what, const std::filesystem::path& path,
                          int errorNumber) {
    return fileErrorText(what, path, systemErrorReason(errorNumber));
}

std::string fileErrorText(const std::string& what, const std::filesystem::path& path,
                          const std::string& reason) {
#ifdef _WIN32
    const std::string name = wideToMultiByte(kAnsiCodePage, path.u16string());
#else
    const std::string name = utf8ToCp1250(path.string());
#endif
    return what + " \"" + name + "\": " + reason;
}

bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace platform
