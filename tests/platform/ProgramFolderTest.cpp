#include <gtest/gtest.h>

#include "platform/ProgramFolder.h"

namespace platform {
namespace {

// The suite runs from the build's program folder (GetModuleFileNameW on Windows,
// /proc/self/exe elsewhere), wherever the current folder is.
TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const auto folder = programFolder();
    std::filesystem::current_path(before);
    EXPECT_TRUE(
        std::filesystem::equivalent(folder, std::filesystem::path(STANJOMER_BINARY_DIR) / "bin"))
        << folder;
}

}  // namespace
}  // namespace platform
