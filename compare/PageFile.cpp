#include "compare/PageFile.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>

#include "compare/ReaderMessages.h"
#include "platform/FileOpen.h"
#include "platform/InOutError.h"
#include "platform/SystemErrorText.h"

namespace compare {

namespace {

void readPieces(const std::filesystem::path& file,
                const std::function<void(std::uintmax_t)>& expectSize,
                const std::function<void(std::string_view)>& feed) {
    std::error_code statusUnknown;
    const auto status = std::filesystem::status(file, statusUnknown);
    if (!statusUnknown && std::filesystem::exists(status) &&
        !std::filesystem::is_regular_file(status) && !std::filesystem::is_directory(status)) {
        throw platform::EInOutError(
            platform::fileErrorText(messages::kCannotOpen, file, platform::notRegularFileReason()));
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(platform::openForReading(file),
                                                           &std::fclose);
    if (!stream)
        throw platform::EInOutError(platform::fileErrorText(messages::kCannotOpen, file, errno));
    std::error_code sizeUnknown;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeUnknown);
    if (!sizeUnknown)
        expectSize(size);
    // Small enough to stay in the processor's nearest caches between its copy from the
    // file and the passes that read it (the UTF-8 check, the lines, the page's hash): a
    // piece of 1 MiB read 4 % slower.
    constexpr size_t kPieceSize = 1 << 17;
    // Not zeroed first: fread writes what is read.
    const std::unique_ptr<char[]> buffer(new char[kPieceSize]);
    while (true) {
        const size_t got = std::fread(buffer.get(), 1, kPieceSize, stream.get());
        if (got > 0)
            feed(std::string_view(buffer.get(), got));
        if (got < kPieceSize) {
            if (std::ferror(stream.get())) {
                throw platform::EInOutError(
                    platform::fileErrorText(messages::kReadFailed, file, errno));
            }
            return;
        }
    }
}

}  // namespace

void readPageFile(const std::filesystem::path& file,
                  const std::function<void(std::uintmax_t)>& expectSize,
                  const std::function<void(std::string_view)>& feed) {
    try {
        readPieces(file, expectSize, feed);
    } catch (const std::bad_alloc&) {
        // A page too large for the memory is reported by name like any unreadable file.
        throw platform::EInOutError(platform::fileErrorText(messages::kReadFailed, file, ENOMEM));
    }
}

}  // namespace compare
