#pragma once
// Copies of the files a check run as the unprivileged user needs (the tool, the pages), in
// a folder that user can reach: a checkout in a private home (root's /root is 0700) is out
// of its reach. Not running as root, the check runs as this user and takes the originals.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/TempDir.h"
#include "tests/Unprivileged.h"

namespace test {

class UnprivilegedCopies {
  public:
    explicit UnprivilegedCopies(const std::vector<std::filesystem::path>& files) {
        if (::geteuid() != 0)
            return;
        namespace fs = std::filesystem;
        handToUnprivileged(folder_.path());
        fs::permissions(folder_.path(), fs::perms(0755));
        for (const fs::path& file : files) {
            const fs::path copy = folder_.path() / file.filename();
            fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
            const bool program = ::access(file.c_str(), X_OK) == 0;
            fs::permissions(copy, fs::perms(program ? 0755 : 0644));
        }
        unreachable_ = runUnprivileged([&]() -> std::string {
            for (const fs::path& file : files) {
                const fs::path copy = folder_.path() / file.filename();
                if (::access(copy.c_str(), R_OK) != 0)
                    return "the unprivileged user cannot read " + copy.string();
            }
            return "";
        });
    }

    // Where the unprivileged user finds `file` (one of those given).
    std::filesystem::path of(const std::filesystem::path& file) const {
        return ::geteuid() == 0 ? folder_.path() / file.filename() : file;
    }

    // Why the unprivileged user cannot reach the copies; empty when it can.
    const std::string& unreachable() const { return unreachable_; }

  private:
    TempDir folder_;
    std::string unreachable_;
};

}  // namespace test
