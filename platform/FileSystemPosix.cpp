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

int WritableFile::copyAccess(const FileStatus& status) {
    const int fd = descriptorOf(handle_);
    // The owner first: a change of owner clears the set-id bits that the mode then restores.
    if (::fchown(fd, static_cast<uid_t>(status.owner), static_cast<gid_t>(status.group)) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(status.group));
    return resultOf(::fchmod(fd, static_cast<mode_t>(status.permissions & 07777)));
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
    status.permissions = info.st_mode & 07777;
    status.owner = info.st_uid;
    status.group = info.st_gid;
    status.links = info.st_nlink;
    return 0;
}

int resolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved) {
    constexpr int kMaxLinks = 40;  // as the kernel allows in one path
    std::filesystem::path current = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            resolved = current;
            return 0;
        }
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error)
            return error.value();
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return ELOOP;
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
