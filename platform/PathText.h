#pragma once
// Paths as text, the same on every system. A path's narrow string is UTF-8 on Linux but
// the ANSI code page on Windows, so the program never takes it: it goes through the
// path's UTF-8 form instead.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The path as UTF-8 (console text, the browser page).
std::string utf8Of(const std::filesystem::path& path);

// The path as the program's text (Windows-1250).
std::string programTextOf(const std::filesystem::path& path);

// The path named by UTF-8 text.
std::filesystem::path pathOfUtf8(std::string_view utf8);

}  // namespace platform
