// The file seam on POSIX systems.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/FileSystem.h"

namespace platform {
namespace {

// Descriptors are kept widened in the handle; this narrows them back.
int descriptorOf(std::intptr_t handle) {
    return static_cast<int>(handle);
}

// Turns the usual 0-or-errno result of a POSIX call into the seam's 0 or error number.
int resultOf(int status) {
    return status == 0 ? 0 : errno;
}

// Paths to delete when a signal ends the process: fixed storage, so the handler neither
// allocates nor locks.
constexpr int kInterruptSlots = 16;
constexpr std::size_t kInterruptPathBytes = 4096;
struct InterruptSlot {
    // volatile sig_atomic_t, so the handler reads a whole, current value of the flag.
    volatile std::sig_atomic_t used;
    char path[kInterruptPathBytes];
};
InterruptSlot gInterruptSlots[kInterruptSlots];
// Guards slot allocation and handler installation against other threads; the handler itself never
// takes it.
std::mutex gInterruptMutex;

constexpr int kInterruptSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};
constexpr int kInterruptSignalCount = sizeof kInterruptSignals / sizeof kInterruptSignals[0];
// The actions in place before installation, which the handler restores before raising the signal
// again.
struct sigaction gPreviousActions[kInterruptSignalCount];
bool gHandlersInstalled = false;

// Runs in signal context, so it calls only unlink, sigaction and raise.
extern "C" void removeFilesAndResignal(int signalNumber) {
    // unlink may change errno, and the interrupted code may still read it.
    const int savedErrno = errno;
    for (InterruptSlot& slot : gInterruptSlots) {
        if (slot.used)
            ::unlink(slot.path);
    }
    // The signal takes the course it had before (by default: the process ends); it is
    // blocked during this handler and arrives as soon as the handler returns.
    for (int i = 0; i < kInterruptSignalCount; ++i) {
        if (kInterruptSignals[i] == signalNumber)
            ::sigaction(signalNumber, &gPreviousActions[i], nullptr);
    }
    ::raise(signalNumber);
    errno = savedErrno;
}

void installInterruptHandlers() {
    // Called only under gInterruptMutex, so the flag needs no other guard.
    if (gHandlersInstalled)
        return;
    gHandlersInstalled = true;
    for (int i = 0; i < kInterruptSignalCount; ++i) {
        struct sigaction action {};
        action.sa_handler = removeFilesAndResignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART lets system calls that the signal interrupted resume instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(kInterruptSignals[i], &action, &gPreviousActions[i]);
        // A signal the process ignores (a background job's Ctrl+C) stays ignored.
        if (gPreviousActions[i].sa_handler == SIG_IGN)
            ::sigaction(kInterruptSignals[i], &gPreviousActions[i], nullptr);
    }
}

}  // namespace

int WritableFile::write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        // A short write advances done and the rest is written next. EINTR retries the same bytes,
        // and any other error is returned at once; a size of 0 writes nothing.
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
    // The handle is cleared before close, so a failed close still leaves the object closed and a
    // second close returns 0.
    const int fd = descriptorOf(std::exchange(handle_, kNoHandle));
    return resultOf(::close(fd));
}

int WritableFile::copyAccess(const FileStatus& status) {
    const int fd = descriptorOf(handle_);
    // The owner first: a change of owner clears the set-id bits that the mode then restores.
    if (::fchown(fd, static_cast<uid_t>(status.owner), static_cast<gid_t>(status.group)) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), static_cast<gid_t>(status.group));
    // Masked to the permission, set-id and sticky bits.
    return resultOf(::fchmod(fd, static_cast<mode_t>(status.permissions & 07777)));
}

int createNewFile(const std::filesystem::path& path, WritableFile& file) {
    // O_EXCL fails with EEXIST even for a dangling symbolic link. The mode 0666 is reduced by the
    // umask, and O_CLOEXEC keeps the descriptor out of programs started by exec.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    // Any file the object held is closed before it takes the new descriptor.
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
        // A name that is not a link, or that lstat cannot reach, ends the walk and is the result.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            resolved = current;
            return 0;
        }
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error)
            return error.value();
        // A relative target is read from the link's folder: /a/b pointing to c/d gives /a/c/d.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return ELOOP;
}

int checkWritable(const std::filesystem::path& path) {
    // access checks with the real user and group ids.
    return resultOf(::access(path.c_str(), W_OK));
}

int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // rename replaces the target in one step within one file system; across file systems it fails
    // with EXDEV.
    return resultOf(::rename(from.c_str(), to.c_str()));
}

int syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // The fsync error is returned; the close error is not.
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

bool processIsRunning(long processId) {
    // Zero and negative ids are refused, since kill would take them as process groups.
    if (processId <= 0)
        return false;
    // Signal 0 only tests; EPERM means the process exists but belongs to another user.
    return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
}

int removeOnInterrupt(const std::filesystem::path& path) {
    const std::string& text = path.native();
    // Needs room for the terminating zero, so a path of 4096 bytes or more is refused.
    if (text.size() >= kInterruptPathBytes)
        return -1;
    std::lock_guard<std::mutex> lock(gInterruptMutex);
    installInterruptHandlers();
    for (int id = 0; id < kInterruptSlots; ++id) {
        InterruptSlot& slot = gInterruptSlots[id];
        if (slot.used)
            continue;
        // Copies the terminator too, since the handler passes the path straight to unlink.
        std::memcpy(slot.path, text.c_str(), text.size() + 1);
        std::atomic_signal_fence(std::memory_order_seq_cst);  // the path before the flag
        slot.used = 1;
        // The slot index is the id; -1 when all 16 slots are in use.
        return id;
    }
    return -1;
}

void forgetOnInterrupt(int id) {
    // Ids outside the slots, such as the -1 of a failed removeOnInterrupt, are ignored.
    if (id < 0 || id >= kInterruptSlots)
        return;
    std::lock_guard<std::mutex> lock(gInterruptMutex);
    // The handler skips the slot from now on, and a later removeOnInterrupt may take it again.
    gInterruptSlots[id].used = 0;
}

}  // namespace platform
