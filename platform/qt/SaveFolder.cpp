/*
 * Picks the folder to propose for saving: the candidates are tried in order, and the first that
 * exists, can be written and survives a round trip through Windows-1250 is taken.
 */
#include "platform/qt/SaveFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/CodePage.h"
#include "platform/PathText.h"
#include "platform/ProgramFolder.h"

namespace platform::qt {

namespace {

std::filesystem::path toPath(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

}  // namespace

bool isWritableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        return false;
#ifdef _WIN32
    // Mode 2 asks _waccess for write permission only.
    return _waccess(folder.c_str(), 2) == 0;
#else
    // Creating a file in a folder needs both write and search (execute) rights on it.
    return access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

bool spelledInProgramCodePage(const std::filesystem::path& name) {
    const std::string text = platform::utf8Of(name);
    // A name that comes back unchanged after conversion to Windows-1250 and back is spelled by
    // that code page; a character it lacks comes back different.
    return platform::cp1250ToUtf8(platform::utf8ToCp1250(text)) == text;
}

std::filesystem::path chooseSaveFolder(const std::vector<std::filesystem::path>& candidates) {
    for (const std::filesystem::path& folder : candidates) {
        if (isWritableFolder(folder) && spelledInProgramCodePage(folder))
            return folder;
    }
    return candidates.empty() ? std::filesystem::path() : candidates.front();
}

std::filesystem::path proposedSaveFolder() {
    return chooseSaveFolder(
        {platform::programFolder(),
         toPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
         toPath(QDir::homePath())});
}

}  // namespace platform::qt
