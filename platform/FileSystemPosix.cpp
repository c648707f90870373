// The file seam on POSIX systems.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/FileSystem.h"

namespace platform {
namespace {

int descriptorOf(std::intptr_t handle) {
    return static_cast<int>(handle);
}

int resultOf(int status) {
    return status == 0 ? 0 : errno;
}

}  // namespace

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

int WritableFile::write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(descriptorOf(handle_), bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int WritableFile::sync() {
    return resultOf(::fsync(descriptorOf(handle_)));
}

int WritableFile::close() {
    if (!isOpen())
        return 0;
    const int fd = descriptorOf(std::exchange(handle_, kNoHandle));
    return resultOf(::close(fd));
}

int createNewFile(const std::filesystem::path& path, WritableFile& file) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    file.close();
    file.adopt(fd);
    return 0;
}

int fileStatus(const std::filesystem::path& path, FileStatus& status) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno;
    status.isFolder = S_ISDIR(info.st_mode);
    status.isRegular = S_ISREG(info.st_mode);
    return 0;
}

int checkWritable(const std::filesystem::path& path) {
    return resultOf(::access(path.c_str(), W_OK));
}

int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    return resultOf(::rename(from.c_str(), to.c_str()));
}

int syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = resultOf(::fsync(fd));
    ::close(fd);
    return error;
}

int removeFile(const std::filesystem::path& path) {
    return resultOf(::unlink(path.c_str()));
}

long currentProcessId() {
    return static_cast<long>(::getpid());
}

}  // namespace platform
