/*
 * Writes to stdout and remembers the first error. finish then flushes and closes the stream, so
 * that failures noticed only at the end still count.
 */
#include "cli/StandardOutput.h"

#include <cerrno>
#include <cstdio>

#include "platform/SystemErrorText.h"

namespace cli {

void StandardOutput::write(std::string_view text) {
    if (error_ != 0 || text.empty())
        return;
    // errno is cleared first so that a stale value is not reported; a failure that sets no errno
    // counts as EIO.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        error_ = errno != 0 ? errno : EIO;
}

int StandardOutput::finish() {
    errno = 0;
    // Each step records its error only when none was recorded, so the first failure is the one
    // returned.
    if (std::fflush(stdout) != 0 && error_ == 0)
        error_ = errno != 0 ? errno : EIO;
    if (std::ferror(stdout) && error_ == 0)
        error_ = EIO;
    // Closing reports what a file system only notices at the end (NFS, quotas).
    errno = 0;
    if (std::fclose(stdout) != 0 && error_ == 0)
        error_ = errno != 0 ? errno : EIO;
    return error_;
}

std::string standardOutputFailure(int errorNumber) {
    return std::string(kStandardOutputFailed) + ": " + platform::systemErrorReason(errorNumber);
}

}  // namespace cli
