#pragma once
// The output file of one export: written as a temporary file beside the target and put
// in the target's place only when complete, so a failed save destroys nothing.

#include <filesystem>
#include <string>

#include "platform/FileSystem.h"

namespace cx::detail {

class TcxXLSOutputFile {
  public:
    // Creates the temporary file in the target's folder; EFCreateError when it (or the
    // target) cannot be created. `displayName` names the target in messages.
    TcxXLSOutputFile(const std::filesystem::path& targetPath, std::string displayName);
    TcxXLSOutputFile(const TcxXLSOutputFile&) = delete;
    TcxXLSOutputFile& operator=(const TcxXLSOutputFile&) = delete;
    // Deletes the temporary file unless it was committed.
    ~TcxXLSOutputFile();

    platform::WritableFile& File() { return file_; }
    bool IsOpen() const { return file_.isOpen(); }
    const std::filesystem::path& TemporaryPath() const { return tempPath_; }
    const std::string& DisplayName() const { return displayName_; }
    // Closes the file and renames it over the target; EcxExportData on failure, after
    // which the temporary file is gone and the target untouched.
    void Commit();
    // Closes and deletes the temporary file.
    void Discard();

  private:
    // EFCreateError naming the target and the reason for the error number `error`.
    [[noreturn]] void FailCreate(int error) const;

    std::filesystem::path targetPath_;
    std::string displayName_;
    std::filesystem::path tempPath_;
    platform::WritableFile file_;
    int interruptId_ = -1;  // platform::removeOnInterrupt's registration of tempPath_
};

// The file-system path of a file name given as Windows-1250 text with "\" or "/"
// separators, "/" separated.
std::filesystem::path NativePathOf(std::u16string_view outputFileName);

}  // namespace cx::detail
