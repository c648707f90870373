// The file seam on Windows: the Win32 file API with wide-character names, so that a name
// the ANSI code page cannot spell still works; Win32 error codes are mapped to the C
// library's numbers the rest of the program reports.

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/FileSystem.h"

namespace platform {
namespace {

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

int errorNumberOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_PATHNAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_INVALID_NAME:
            return EINVAL;
        default:
            return EIO;
    }
}

int lastError() {
    return errorNumberOf(GetLastError());
}

int resultOf(BOOL ok) {
    return ok ? 0 : lastError();
}

}  // namespace

int WritableFile::write(const void* data, std::size_t size) {
    constexpr std::size_t kLargestWrite = 1u << 30;  // WriteFile counts in a DWORD
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const DWORD wanted = static_cast<DWORD>(std::min(size - done, kLargestWrite));
        DWORD written = 0;
        if (!WriteFile(handleOf(handle_), bytes + done, wanted, &written, nullptr))
            return lastError();
        done += written;
    }
    return 0;
}

int WritableFile::sync() {
    return resultOf(FlushFileBuffers(handleOf(handle_)));
}

int WritableFile::close() {
    if (!isOpen())
        return 0;
    return resultOf(CloseHandle(handleOf(std::exchange(handle_, kNoHandle))));
}

int WritableFile::copyAccess(const FileStatus&) {
    // Rights on Windows are access lists, which a file created in the folder inherits; the
    // POSIX permission bits and ids have no counterpart to copy.
    return 0;
}

int resolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved) {
    constexpr int kMaxLinks = 40;
    std::filesystem::path current = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code error;
        if (!std::filesystem::is_symlink(current, error)) {
            resolved = current;
            return 0;
        }
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error)
            return errorNumberOf(static_cast<DWORD>(error.value()));
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return ELOOP;
}

int createNewFile(const std::filesystem::path& path, WritableFile& file) {
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return lastError();
    file.close();
    file.adopt(reinterpret_cast<std::intptr_t>(handle));
    return 0;
}

int fileStatus(const std::filesystem::path& path, FileStatus& status) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return lastError();
    status.isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    status.isRegular = !status.isFolder && (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
    return 0;
}

int checkWritable(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return lastError();
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return EACCES;
    // Opening for writing (and closing again) also meets access rights and other programs'
    // locks, which the attributes do not show.
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return lastError();
    CloseHandle(handle);
    return 0;
}

int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // One step that replaces the target or leaves it as it was; the write-through flag
    // returns only when the move is on the disk.
    return resultOf(
        MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

int syncFolder(const std::filesystem::path& folder) {
    // Windows has no call to flush a folder; MOVEFILE_WRITE_THROUGH made the rename durable.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return lastError();
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ENOTDIR;
}

int removeFile(const std::filesystem::path& path) {
    return resultOf(DeleteFileW(path.c_str()));
}

long currentProcessId() {
    return static_cast<long>(GetCurrentProcessId());
}

bool processIsRunning(long processId) {
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processId));
    if (process == nullptr)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD exitCode = 0;
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

// No signals end a Windows program midway through a save here; the temporary file of a
// program ended from outside is removed by the next save into its folder.
int removeOnInterrupt(const std::filesystem::path&) {
    return -1;
}

void forgetOnInterrupt(int) {}

}  // namespace platform
