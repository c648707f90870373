// The watch list and the kinds' rules read from the files a user chose: what was read, or
// the message naming the file and the line (or that it could not be read).

#include <gtest/gtest.h>

#include <fstream>

#include "platform/PathText.h"
#include "tests/TempDir.h"
#include "workflow/UserListFiles.h"

namespace workflow {
namespace {

class UserListFilesTest : public testing::Test {
  protected:
    // Writes the bytes unchanged, in binary mode, so invalid UTF-8 reaches the reader as it is.
    std::filesystem::path write(const char* name, const std::string& bytes) {
        std::filesystem::path file = folder.path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    test::TempDir folder;
};

TEST_F(UserListFilesTest, AWatchListIsReadThroughTheNamePipeline) {
    // The "# x" line is a comment. The name comes back with its end blanks dropped and in
    // capitals, in the program's single-byte text.
    const WatchListFile read = readWatchListFile(write("lista.txt", "# x\n petrović marko \n"));
    ASSERT_TRUE(read.list) << read.message;
    EXPECT_EQ(read.list->patterns(), std::vector<std::string>{"PETROVI\xc6 MARKO"});
    EXPECT_EQ(read.message, "");
}

TEST_F(UserListFilesTest, ABadWatchListGivesTheFileAndTheLine) {
    // The second line holds a byte that cannot begin UTF-8. The message names the file by its name
    // alone, not its folder, together with the line.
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
    // The phrase is stored in capitals.
    EXPECT_EQ(good.rules->front().phrase, "INTESA");
}

// The page hands over a chosen file's name (UTF-8) and bytes: the same words as the window's.
TEST_F(UserListFilesTest, TextInHandIsTakenAsTheFileWouldBe) {
    const std::filesystem::path name = platform::pathOfUtf8("praćeni.txt");
    // The same refusal as from a file on disk, with the name given in UTF-8 and shown in the
    // program's text.
    EXPECT_EQ(watchListOf(name, "A\n\xff\n").message,
              "Lista pra\xe6"
              "enja nije u\xe8itana: pra\xe6"
              "eni.txt\nline 2: not UTF-8 text");
    const WatchListFile list = watchListOf(name, "petrović marko\n");
    ASSERT_TRUE(list.list) << list.message;
    EXPECT_EQ(list.list->patterns(), std::vector<std::string>{"PETROVI\xc6 MARKO"});
    // A kind with no word after it is an error of its own, reported by the line's number.
    EXPECT_EQ(kindRulesOf("vrste.txt", "bank\n").message,
              "Pravila za vrste imalaca nisu u\xe8itana: vrste.txt\n"
              "line 1: expected a kind, a blank and a word or phrase");
    const KindRulesFile rules = kindRulesOf("vrste.txt", "bank intesa\n");
    ASSERT_TRUE(rules.rules) << rules.message;
    EXPECT_EQ(rules.rules->size(), 1u);
}

TEST_F(UserListFilesTest, AFileThatCannotBeReadIsSaidSo) {
    // A missing file gives the "cannot be read" message in place of a line number.
    EXPECT_EQ(readWatchListFile(folder.path() / "nema.txt").message,
              "Lista pra\xe6"
              "enja nije u\xe8itana: nema.txt\ndatoteka se ne mo\x9e"
              "e pro\xe8itati.");
    // Reading a folder as a rules file fails too, and no rules come back.
    EXPECT_FALSE(readKindRulesFile(folder.path()).rules) << "a folder is no file";
}

}  // namespace
}  // namespace workflow
