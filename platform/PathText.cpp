/*
 * Converts between paths and text through the path's UTF-8 form; the program's text is that UTF-8
 * recoded by utf8ToCp1250.
 */
#include "platform/PathText.h"

#include "platform/CodePage.h"

namespace platform {

std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return {utf8.begin(), utf8.end()};
}

std::string programTextOf(const std::filesystem::path& path) {
    return utf8ToCp1250(utf8Of(path));
}

std::filesystem::path pathOfUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace platform
