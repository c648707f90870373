#pragma once
// The system's own converter between a code page and UTF-16: iconv on POSIX systems,
// MultiByteToWideChar / WideCharToMultiByte on Windows. CodePage.cpp builds on it.

#include <string>
#include <string_view>

namespace platform::detail {

// Bytes of `codePage` to UTF-16; false when the system does not know the code page or the
// bytes are not valid in it.
bool systemToWide(unsigned codePage, std::string_view bytes, std::u16string& out);

// UTF-16 to bytes of `codePage`, one unit at a time; a unit the code page lacks (or a code
// page the system does not know) gives '?'.
std::string systemFromWide(unsigned codePage, std::u16string_view text);

}  // namespace platform::detail
