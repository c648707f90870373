#pragma once
// The file calls of a save, behind one seam: POSIX calls on Linux, the Win32 file API on
// Windows (wide file names). Every call returns 0 or a C library error number
// (ENOENT, EACCES, ...), which systemErrorReason() turns into the user's text; an
// implementation whose system reports other codes maps them to those numbers.

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace platform {

// What a save needs to know of an existing path (links followed).
struct FileStatus {
    bool isFolder = false;
    bool isRegular = false;
    unsigned permissions = 0;  // POSIX permission bits (07777); a Windows file may ignore them
    long long owner = -1;      // user and group ids; -1 where the system has none
    long long group = -1;
    unsigned long long links = 1;  // names the file has (hard links)
};

// A file open for writing. Closed when destroyed.
class WritableFile {
  public:
    WritableFile() = default;
    WritableFile(const WritableFile&) = delete;
    WritableFile& operator=(const WritableFile&) = delete;
    WritableFile(WritableFile&& other) noexcept;
    WritableFile& operator=(WritableFile&& other) noexcept;
    ~WritableFile();

    bool isOpen() const { return handle_ != kNoHandle; }
    // Writes all `size` bytes (retrying short and interrupted writes).
    int write(const void* data, std::size_t size);
    // Puts what was written on the disk (fsync / FlushFileBuffers).
    int sync();
    // Closes the file; the error of the last delayed write shows here.
    int close();
    // Gives the file the rights of `status` (a file it replaces), and its owner and group
    // where the process may set them; failing to set the owner is no error.
    int copyAccess(const FileStatus& status);

    // The descriptor (POSIX) or HANDLE (Windows) as an integer; kNoHandle when closed.
    std::intptr_t nativeHandle() const { return handle_; }
    void adopt(std::intptr_t handle) { handle_ = handle; }

    // -1 is both an invalid descriptor and INVALID_HANDLE_VALUE.
    static constexpr std::intptr_t kNoHandle = -1;

  private:
    std::intptr_t handle_ = kNoHandle;
};

// `path` with its symbolic links followed to the file they finally name (which need not
// exist); ELOOP for a loop of links.
int resolveLinks(const std::filesystem::path& path, std::filesystem::path& resolved);

// Creates `path` for writing; fails with EEXIST when anything exists under that name.
int createNewFile(const std::filesystem::path& path, WritableFile& file);

// The status of `path`, links followed; ENOENT when nothing is there.
int fileStatus(const std::filesystem::path& path, FileStatus& status);

// 0 when the process may write to the existing `path`, else the reason it may not.
int checkWritable(const std::filesystem::path& path);

// Puts `from` in the place of `to` in one step, replacing a file that is there.
int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes a rename or creation in `folder` durable (a no-op where the system has no such call).
int syncFolder(const std::filesystem::path& folder);

// Deletes the file `path`.
int removeFile(const std::filesystem::path& path);

// The id of this process.
long currentProcessId();

// True while a process with the id `processId` runs (on this machine).
bool processIsRunning(long processId);

// Has `path` deleted should the process be ended by an interrupt or termination signal
// (Ctrl+C, kill, the file size limit) before forgetOnInterrupt(the returned id); the
// deletion is async-signal-safe, the signal then takes its course. -1 when it cannot.
int removeOnInterrupt(const std::filesystem::path& path);
void forgetOnInterrupt(int id);

}  // namespace platform
