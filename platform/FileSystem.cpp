#include "platform/FileSystem.h"

#include <utility>

// What a file handle does the same on every system; the system calls are in
// FileSystemPosix.cpp and FileSystemWindows.cpp.
namespace platform {

WritableFile::WritableFile(WritableFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)) {}

WritableFile& WritableFile::operator=(WritableFile&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, kNoHandle);
    }
    return *this;
}

WritableFile::~WritableFile() {
    close();
}

}  // namespace platform
