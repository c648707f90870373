/*
 * Checks the file functions that report an errno value instead of throwing: 0 on success,
 * otherwise a code such as EEXIST or ENOENT. The first test goes through the order a careful save
 * takes: create a new temporary file, write it, sync it, close it, replace the target with it,
 * then sync the folder that holds both names. Each test works in its own test::TempDir and reads
 * files back with contentOf.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/FileSystem.h"
#include "tests/TempDir.h"

namespace platform {
namespace {

// Reads the file in binary mode, so the bytes compare exactly as written; a file that cannot be
// opened reads as an empty string.
std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(FileSystem, WritesANewFileAndPutsItInTheTargetsPlace) {
    test::TempDir dir;
    const auto target = dir.write("target.xls", "old");
    const auto temporary = dir.path() / "new.tmp";
    WritableFile file;
    ASSERT_EQ(createNewFile(temporary, file), 0);
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.write("new bytes", 9), 0);
    EXPECT_EQ(file.sync(), 0);
    EXPECT_EQ(file.close(), 0);
    EXPECT_FALSE(file.isOpen());
    // After the replace, the target holds the new bytes and the temporary name no longer exists,
    // so the file is moved into place rather than copied.
    EXPECT_EQ(replaceFile(temporary, target), 0);
    EXPECT_EQ(syncFolder(dir.path()), 0);
    EXPECT_EQ(contentOf(target), "new bytes");
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST(FileSystem, NeverCreatesOverAnExistingName) {
    test::TempDir dir;
    const auto existing = dir.write("taken.tmp", "keep");
    WritableFile file;
    // An existing name is refused with EEXIST, the file object stays closed, and the old content
    // is left as it was.
    EXPECT_EQ(createNewFile(existing, file), EEXIST);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(contentOf(existing), "keep");
}

TEST(FileSystem, ReportsTheReasonOfAFailure) {
    test::TempDir dir;
    const auto missing = dir.path() / "no-folder" / "file.xls";
    WritableFile file;
    // A missing parent folder gives ENOENT from every call, including replaceFile when its source
    // is missing and syncFolder on a missing folder.
    EXPECT_EQ(createNewFile(missing, file), ENOENT);
    FileStatus status;
    EXPECT_EQ(fileStatus(missing, status), ENOENT);
    EXPECT_EQ(removeFile(missing), ENOENT);
    EXPECT_EQ(replaceFile(missing, dir.path() / "x"), ENOENT);
    EXPECT_EQ(syncFolder(dir.path() / "no-folder"), ENOENT);
}

TEST(FileSystem, TellsFoldersFromFiles) {
    test::TempDir dir;
    const auto file = dir.write("file.txt", "x");
    FileStatus status;
    ASSERT_EQ(fileStatus(dir.path(), status), 0);
    EXPECT_TRUE(status.isFolder);
    EXPECT_FALSE(status.isRegular);
    ASSERT_EQ(fileStatus(file, status), 0);
    EXPECT_FALSE(status.isFolder);
    EXPECT_TRUE(status.isRegular);
    // A regular file the test has just written checks as writable, and removeFile deletes it.
    EXPECT_EQ(checkWritable(file), 0);
    EXPECT_EQ(removeFile(file), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(FileSystem, KnowsItsProcess) {
    // A process id is always positive.
    EXPECT_GT(currentProcessId(), 0);
}

}  // namespace
}  // namespace platform
