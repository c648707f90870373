#pragma once
// Opening a file by its path with the C library: Windows needs the wide-character call, or
// a name the ANSI code page cannot spell would not open.

#include <cstdio>
#include <filesystem>

namespace platform {

inline std::FILE* openForReading(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

}  // namespace platform
