#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <regex>
#include <utility>

#include "export/cxExport.h"
#include "export/detail/cxXLSOutputFile.h"
#include "platform/CodePage.h"
#include "platform/InOutError.h"
#include "platform/PathText.h"
#include "platform/SystemErrorText.h"

namespace cx::detail {
namespace {

constexpr int kTemporaryNameAttempts = 100;
constexpr int kRandomLetters = 6;

// ".stanjomer-PID-XXXXXX.tmp": short whatever the target's length, not guessable in
// advance, and carrying the process id by which a later save knows a stale one.
std::string temporaryName(std::mt19937_64& random) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string letters;
    for (int i = 0; i < kRandomLetters; ++i)
        letters += kLetters[pick(random)];
    return ".stanjomer-" + std::to_string(platform::currentProcessId()) + "-" + letters + ".tmp";
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Deletes the temporary files that saves of processes now gone left in `folder` (a
// process killed outright cannot clean up after itself).
void removeStaleTemporaryFiles(const std::filesystem::path& folder) {
    static const std::regex kOurs(R"(\.stanjomer-([0-9]{1,9})-[A-Za-z0-9]{6}\.tmp)");
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = platform::utf8Of(entries->path().filename());
        std::smatch match;
        if (!std::regex_match(name, match, kOurs))
            continue;
        const long processId = std::stol(match[1].str());
        if (processId != platform::currentProcessId() && !platform::processIsRunning(processId))
            platform::removeFile(entries->path());
    }
}

}  // namespace

std::filesystem::path NativePathOf(std::u16string_view outputFileName) {
    std::string path =
        platform::cp1250ToUtf8(platform::wideToMultiByte(platform::kAnsiCodePage, outputFileName));
    std::replace(path.begin(), path.end(), '\\', '/');
    return platform::pathOfUtf8(path);
}

TcxXLSOutputFile::TcxXLSOutputFile(const std::filesystem::path& targetPath, std::string displayName)
    : displayName_(std::move(displayName)) {
    if (!targetPath.has_filename())
        FailCreate(EISDIR);
    // A link stays a link: the file it names is the one replaced.
    if (const int error = platform::resolveLinks(targetPath, targetPath_); error != 0)
        FailCreate(error);
    // A target that exists must be a file we may replace.
    platform::FileStatus status;
    const int statusError = platform::fileStatus(targetPath_, status);
    // A name too long, or a path through a file, fails now rather than at the rename.
    if (statusError != 0 && statusError != ENOENT)
        FailCreate(statusError);
    const bool replacing = statusError == 0;
    if (replacing) {
        if (status.isFolder)
            FailCreate(EISDIR);
        if (const int error = platform::checkWritable(targetPath_); error != 0)
            FailCreate(error);
    }
    const std::filesystem::path folder = folderOf(targetPath_);
    removeStaleTemporaryFiles(folder);
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    int error = 0;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        tempPath_ = folder / temporaryName(random);
        error = platform::createNewFile(tempPath_, file_);
        if (error != EEXIST)
            break;
    }
    if (error != 0) {
        tempPath_.clear();
        // Without the right to write in the folder no new file can take the target's place.
        if (error == EACCES) {
            throw EFCreateError(
                FormatExportMessage(TcxExportMessage::CannotCreateOutputFile, displayName_,
                                    FormatExportMessage(TcxExportMessage::NoRightsInFolder,
                                                        platform::programTextOf(folder))));
        }
        FailCreate(error);
    }
    // Ctrl+C, kill or the file size limit during the save take the temporary file along.
    interruptId_ = platform::removeOnInterrupt(tempPath_);
    // The replacement keeps the rights, owner and group of the file it replaces.
    if (replacing) {
        if (const int accessError = file_.copyAccess(status); accessError != 0) {
            Discard();
            FailCreate(accessError);
        }
    }
}

void TcxXLSOutputFile::FailCreate(int error) const {
    throw EFCreateError(FormatExportMessage(TcxExportMessage::CannotCreateOutputFile, displayName_,
                                            platform::systemErrorReason(error)));
}

TcxXLSOutputFile::~TcxXLSOutputFile() {
    Discard();
}

void TcxXLSOutputFile::Discard() {
    file_.close();
    if (!tempPath_.empty()) {
        platform::removeFile(tempPath_);
        tempPath_.clear();
    }
    platform::forgetOnInterrupt(std::exchange(interruptId_, -1));
}

void TcxXLSOutputFile::Commit() {
    // The bytes reach the disk before the name does, and the name before "saved" is
    // reported: a power cut never leaves an empty workbook under the target's name.
    int error = file_.sync();
    if (const int closeError = file_.close(); error == 0)
        error = closeError;
    if (error == 0)
        error = platform::replaceFile(tempPath_, targetPath_);
    if (error != 0) {
        Discard();
        throw EcxExportData(FormatExportMessage(TcxExportMessage::CannotReplaceOutputFile,
                                                displayName_, platform::systemErrorReason(error)));
    }
    tempPath_.clear();
    platform::forgetOnInterrupt(std::exchange(interruptId_, -1));
    // The rename is done; a file system that cannot sync a folder keeps it all the same.
    platform::syncFolder(folderOf(targetPath_));
}

}  // namespace cx::detail
