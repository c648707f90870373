// The watch list and the kinds' rules read from the files a user chose: what was read, or
// the message naming the file and the line (or that it could not be read).

#include <gtest/gtest.h>

#include <fstream>

#include "tests/TempDir.h"
#include "workflow/UserListFiles.h"

namespace workflow {
namespace {

class UserListFilesTest : public testing::Test {
  protected:
    std::filesystem::path write(const char* name, const std::string& bytes) {
        std::filesystem::path file = folder.path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    test::TempDir folder;
};

TEST_F(UserListFilesTest, AWatchListIsReadThroughTheNamePipeline) {
    const WatchListFile read = readWatchListFile(write("lista.txt", "# x\n petrović marko \n"));
    ASSERT_TRUE(read.list) << read.message;
    EXPECT_EQ(read.list->patterns(), std::vector<std::string>{"PETROVI\xc6 MARKO"});
    EXPECT_EQ(read.message, "");
}

TEST_F(UserListFilesTest, ABadWatchListGivesTheFileAndTheLine) {
    const WatchListFile read = readWatchListFile(write("lista.txt", "A\n\xff\n"));
    EXPECT_FALSE(read.list);
    EXPECT_EQ(read.message,
              "Lista pra\xe6"
              "enja nije u\xe8itana: lista.txt\nline 2: not UTF-8 text");
}

TEST_F(UserListFilesTest, KindRulesQuoteTheUsersLineInTheProgramsText) {
    const KindRulesFile read = readKindRulesFile(write("vrste.txt", "fund X\nfirmač Y\n"));
    EXPECT_FALSE(read.rules);
    EXPECT_EQ(read.message,
              "Pravila za vrste imalaca nisu u\xe8itana: vrste.txt\n"
              "line 2: unknown kind 'firma\xe8' (custody, fund, bank, state, "
              "company or person)");
    const KindRulesFile good = readKindRulesFile(write("dobre.txt", "bank intesa\n"));
    ASSERT_TRUE(good.rules) << good.message;
    ASSERT_EQ(good.rules->size(), 1u);
    EXPECT_EQ(good.rules->front().phrase, "INTESA");
}

TEST_F(UserListFilesTest, AFileThatCannotBeReadIsSaidSo) {
    EXPECT_EQ(readWatchListFile(folder.path() / "nema.txt").message,
              "Lista pra\xe6"
              "enja nije u\xe8itana: nema.txt\ndatoteka se ne mo\x9e"
              "e pro\xe8itati.");
    EXPECT_FALSE(readKindRulesFile(folder.path()).rules) << "a folder is no file";
}

}  // namespace
}  // namespace workflow
