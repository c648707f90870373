// Adding pages to a history, as the window, the tool and the browser page all do it: what
// is listed, what is left out with a notice, what is named as unreadable, and an error of
// another kind that stops the adding and is handed back.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "compare/ReaderMessages.h"
#include "history/Messages.h"
#include "platform/PathText.h"
#include "tests/TempDir.h"
#include "tests/history/HistoryPages.h"
#include "workflow/HistoryPageList.h"
#include "workflow/Messages.h"

namespace workflow {
namespace {

// The kinds of notice a case can expect; noticeText turns each into the message prefix the list
// uses.
enum class Notice { Twice, NoTable, NotReadWhole, SameContent };

struct ExpectedProblem {
    // Position in AddCase::given, so problems can be matched to the file they concern even when
    // some given files are left out.
    std::size_t index = 0;  // of the file given
    NameCheck check = NameCheck::Passed;
};

struct AddCase {
    const char* name = "";
    // Added first in a separate call, whose reads are then zeroed, so the counted reads are only
    // those of the adding under test.
    std::vector<std::string> listedBefore = {};  // added by an earlier adding
    std::vector<std::string> given = {};         // file names in the test's folder; "" as typed
    FileNames names = FileNames::Trusted;
    std::vector<std::string> listed = {};  // afterwards, in the list's order
    std::vector<ExpectedProblem> problems = {};
    std::vector<std::pair<Notice, std::string>> notices = {};
    bool withoutTable = false;
    bool notReadWhole = false;
    std::string failure = {};  // the text of the error that stopped the adding; "" for none
    // Compared with the fixture's counter, which shows which files the list skipped without
    // reading, such as duplicates or names that failed the check.
    int reads = 0;             // files the adding asked the reader for
};

class HistoryPageListTest : public ::testing::TestWithParam<AddCase> {
  protected:
    // The reader counts every call and throws a logic_error for "kvar.htm". That error is neither
    // a read problem nor a missing table, so it exercises the path where an error stops the
    // adding.
    HistoryPageListTest()
        : list([this](const std::filesystem::path& file) {
              ++reads;
              if (file.filename() == "kvar.htm")
                  throw std::logic_error("kvar");
              return history::readSnapshot(file);
          }) {
        // The same text goes into two files, so "jan-kopija.htm" is a different file with
        // identical content and date, and is left out as SameContent rather than as Twice.
        const std::string january = test::datedPage("01.01.2026", {{"A", 1}, {"B", 2}});
        dir.write("jan.htm", january);
        dir.write("jan-kopija.htm", january);
        dir.write("feb.htm", test::datedPage("01.02.2026", {{"A", 2}, {"B", 1}}));
        dir.write("mar.htm", test::datedPage("01.03.2026", {{"A", 3}}));
        dir.write("kvar.htm", test::datedPage("01.04.2026", {{"A", 4}}));
        // A download cut off inside the table.
        const std::string april = test::datedPage("01.04.2026", {{"A", 4}, {"B", 5}});
        // Cutting the text just before "</table>" leaves a page whose table starts but never ends,
        // which the reader reports as not read whole.
        dir.write("odsecena.htm", april.substr(0, april.find("</table>")));
        // A page with no table at all, giving the NoTable notice and pageWithoutTable.
        dir.write("prazna.htm", "<html></html>");
        // A folder among the given names: with trusted names it reaches the reader and fails
        // there, and with checked names it is stopped as FileMissing.
        std::filesystem::create_directory(dir.path() / "fascikla");
    }

    std::vector<std::filesystem::path> files(const std::vector<std::string>& names) const {
        std::vector<std::filesystem::path> paths;
        paths.reserve(names.size());
        for (const std::string& name : names)
            paths.push_back(name.empty() ? std::filesystem::path() : dir.path() / name);
        return paths;
    }
    // Reduces each listed snapshot's stored UTF-8 file name to its last part, so cases can name
    // files without the temporary folder.
    std::vector<std::string> listedNames() const {
        std::vector<std::string> names;
        for (const history::Snapshot& snapshot : list.snapshots())
            names.push_back(platform::utf8Of(platform::pathOfUtf8(snapshot.fileName).filename()));
        return names;
    }
    std::string noticeText(Notice kind, const std::string& name) const {
        const char* text = kind == Notice::Twice          ? history::messages::kSameFileTwice
                           : kind == Notice::NoTable      ? compare::messages::kNoShareholderTable
                           : kind == Notice::NotReadWhole ? compare::messages::kTableNotReadWhole
                                                          : history::messages::kSameContent;
        // Notices are a fixed message followed by the file's full path in program text; the
        // expected text is built the same way here.
        return text + platform::programTextOf(dir.path() / name);
    }

    test::TempDir dir;
    // Pages are read two at a time: the reader is called from two threads at once.
    std::atomic<int> reads = 0;
    // Declared after dir and reads, so the reader lambda only touches members that are already
    // constructed when the list is.
    HistoryPageList list;
};

TEST_P(HistoryPageListTest, ListsLeavesOutAndReports) {
    const AddCase& c = GetParam();
    // The earlier adding must be silent (empty text). Zeroing the counter afterwards keeps its one
    // read out of the count.
    if (!c.listedBefore.empty()) {
        const AddedPages before = list.addFiles(files(c.listedBefore));
        ASSERT_EQ(before.text(), "");
        reads = 0;
    }
    const std::vector<std::filesystem::path> given = files(c.given);
    const AddedPages added = list.addFiles(given, c.names);

    EXPECT_EQ(listedNames(), c.listed);
    // ASSERT, so the loop below never indexes past the problems actually returned.
    ASSERT_EQ(added.problems.size(), c.problems.size());
    for (std::size_t i = 0; i < c.problems.size(); ++i) {
        const PageProblem& problem = added.problems[i];
        EXPECT_EQ(problem.index, c.problems[i].index);
        EXPECT_EQ(problem.check, c.problems[i].check);
        // Problems found by the name check carry fixed texts. Read errors must instead mention the
        // file's name, whatever the system message around it says.
        if (problem.check == NameCheck::NoFileChosen) {
            EXPECT_EQ(problem.text, messages::kNoFileChosen);
        } else if (problem.check == NameCheck::FileMissing) {
            EXPECT_EQ(problem.text, messages::kFileMissing);
        } else {
            const std::string name = given[problem.index].filename().string();
            EXPECT_NE(problem.text.find(name), std::string::npos) << problem.text;
        }
    }
    std::vector<std::string> notices;
    for (const auto& [kind, name] : c.notices)
        notices.push_back(noticeText(kind, name));
    EXPECT_EQ(added.notices, notices);
    EXPECT_EQ(added.pageWithoutTable, c.withoutTable);
    EXPECT_EQ(added.pageNotReadWhole, c.notReadWhole);
    // No case here cancels; cancellation is covered by the PageReading tests.
    EXPECT_FALSE(added.cancelled);
    std::string failure;
    // The failure travels back as an exception_ptr; it is rethrown only to read its text, and a
    // case with no failure expects "".
    if (added.failure) {
        try {
            std::rethrow_exception(added.failure);
        } catch (const std::logic_error& error) {
            failure = error.what();
        }
    }
    EXPECT_EQ(failure, c.failure);
    EXPECT_EQ(reads.load(), c.reads);
}

// A few traces. "FileListedBeforeIsNotReadAgain" reads only feb.htm (1 read), because jan.htm is
// already listed. In "ErrorOfAnotherKind…", jan.htm and kvar.htm are read as a pair (2 reads),
// kvar.htm throws, feb.htm is never read, and only jan.htm is kept. In "TypedNamesAreChecked…",
// the blank, missing and folder names fail the check unread, so only jan.htm and feb.htm cost
// reads.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryPageListTest,
    ::testing::Values(AddCase{.name = "PagesAreListedByDate",
                              .given = {"feb.htm", "jan.htm"},
                              .listed = {"jan.htm", "feb.htm"},
                              .reads = 2},
                      AddCase{.name = "FileGivenTwiceIsListedOnce",
                              .given = {"jan.htm", "feb.htm", "jan.htm"},
                              .listed = {"jan.htm", "feb.htm"},
                              .notices = {{Notice::Twice, "jan.htm"}},
                              .reads = 3},
                      AddCase{.name = "FileListedBeforeIsNotReadAgain",
                              .listedBefore = {"jan.htm"},
                              .given = {"jan.htm", "feb.htm"},
                              .listed = {"jan.htm", "feb.htm"},
                              .notices = {{Notice::Twice, "jan.htm"}},
                              .reads = 1},
                      AddCase{.name = "UnreadableFileIsNamedAndTheOthersAreRead",
                              .given = {"jan.htm", "fascikla", "feb.htm"},
                              .listed = {"jan.htm", "feb.htm"},
                              .problems = {{1, NameCheck::Passed}},
                              .reads = 3},
                      AddCase{.name = "MissingFileChosenIsAReadError",
                              .given = {"jan.htm", "nema.htm"},
                              .listed = {"jan.htm"},
                              .problems = {{1, NameCheck::Passed}},
                              .reads = 2},
                      AddCase{.name = "PageWithoutTableIsLeftOut",
                              .given = {"prazna.htm", "jan.htm", "feb.htm"},
                              .listed = {"jan.htm", "feb.htm"},
                              .notices = {{Notice::NoTable, "prazna.htm"}},
                              .withoutTable = true,
                              .reads = 3},
                      AddCase{.name = "PageNotReadWholeIsLeftOut",
                              .given = {"jan.htm", "odsecena.htm", "feb.htm"},
                              .listed = {"jan.htm", "feb.htm"},
                              .notices = {{Notice::NotReadWhole, "odsecena.htm"}},
                              .notReadWhole = true,
                              .reads = 3},
                      AddCase{.name = "IdenticalPageOfTheSameDateIsLeftOut",
                              .given = {"jan.htm", "jan-kopija.htm", "feb.htm"},
                              .listed = {"jan.htm", "feb.htm"},
                              .notices = {{Notice::SameContent, "jan-kopija.htm"}},
                              .reads = 3},
                      AddCase{.name = "ErrorOfAnotherKindStopsTheAddingAndIsHandedBack",
                              .given = {"jan.htm", "kvar.htm", "feb.htm"},
                              .listed = {"jan.htm"},
                              .failure = "kvar",
                              .reads = 2},
                      AddCase{.name = "TypedNamesAreCheckedBeforeReading",
                              .given = {"jan.htm", "", "nema.htm", "fascikla", "feb.htm"},
                              .names = FileNames::Checked,
                              .listed = {"jan.htm", "feb.htm"},
                              // A folder names no file, as for "Prikaži promene".
                              .problems = {{1, NameCheck::NoFileChosen},
                                           {2, NameCheck::FileMissing},
                                           {3, NameCheck::FileMissing}},
                              .reads = 2}),
    [](const ::testing::TestParamInfo<AddCase>& row) { return std::string(row.param.name); });

// Problems come first, then the notices, as the window's one warning shows them.
TEST(AddedPages, TextListsProblemsThenNoticesOneALine) {
    // With nothing in it the text is empty, which is what the fixture's earlier adding checks for.
    AddedPages added;
    EXPECT_EQ(added.text(), "");
    added.notices = {"n1", "n2"};
    added.problems = {{0, NameCheck::Passed, "p1"}};
    EXPECT_EQ(added.text(), "p1\nn1\nn2");
}

// Three one-row pages dated a month apart; the progress callback raises the cancel flag once it is
// told of index 1.
TEST(PageReading, StopsBeforeTheNextFileWhenCancelledAndKeepsWhatWasRead) {
    test::TempDir dir;
    std::vector<std::filesystem::path> files;
    for (const char* date : {"01.01.2026", "01.02.2026", "01.03.2026"})
        files.push_back(dir.write(std::string(date) + ".htm", test::datedPage(date, {{"A", 1}})));
    HistoryPageList list;
    std::atomic<bool> cancel = false;
    std::vector<std::size_t> told;
    // The options pair a cancel flag with a callback told each finished index. Cancelling at 1
    // means index 2 is never started, yet the two pages read are still taken into the list.
    const PagesRead read = list.reading(files).run({&cancel, [&](std::size_t index) {
                                                        told.push_back(index);
                                                        cancel = index == 1;
                                                    }});
    EXPECT_EQ(told, (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(read.cancelled);
    const AddedPages added = list.take(read);
    EXPECT_TRUE(added.cancelled);
    EXPECT_EQ(list.snapshots().size(), 2u);
}

// Files are read two at a time: a failure of the second of two keeps the first and
// nothing after, as reading them in turn would.
TEST(PageReading, AFailureBesideAPageReadKeepsThatPageAndStops) {
    // Four pages, where the reader throws on the last. If the work is split into pairs, the
    // failure comes in the second pair beside the third page.
    test::TempDir dir;
    std::vector<std::filesystem::path> files;
    for (const char* date : {"01.01.2026", "01.02.2026", "01.03.2026", "01.04.2026"})
        files.push_back(dir.write(std::string(date) + ".htm", test::datedPage(date, {{"A", 1}})));
    HistoryPageList list([](const std::filesystem::path& file) {
        if (file.filename() == "01.04.2026.htm")
            throw std::logic_error("kvar");
        return history::readSnapshot(file);
    });
    const PagesRead read = list.reading(files).run();
    // Pages 0 to 2 are kept in order with their indexes, and the failure of page 3 is reported
    // alongside them.
    ASSERT_EQ(read.pages.size(), 3u);
    for (std::size_t i = 0; i < read.pages.size(); ++i)
        EXPECT_EQ(read.pages[i].index, i);
    EXPECT_TRUE(read.failure);
}

// The list a reading was made from may change before it is taken: what the list holds by
// then decides.
TEST(PageReading, ReadsApartFromTheList) {
    test::TempDir dir;
    const auto page = dir.write("2026-01-01.htm", test::datedPage("", {{"A", 1}}));
    HistoryPageList list;
    // The reading is prepared while the list is still empty, so it does not know the page is about
    // to be added.
    const PageReading reading = list.reading({page});
    EXPECT_EQ(list.addFiles({page}).text(), "");
    // When taken, the page is already listed through addFiles, so take reports it as given twice
    // and the list still holds one snapshot.
    const AddedPages added = list.take(reading.run());
    EXPECT_EQ(added.notices, std::vector<std::string>{history::messages::kSameFileTwice +
                                                      platform::programTextOf(page)});
    EXPECT_EQ(list.snapshots().size(), 1u);
}

// A browser gives names without folders: a name given twice is not read again, and a
// page removed may come back.
TEST(HistoryPageList, PagesHandedOverAsBytesAreKnownByName) {
    HistoryPageList list;
    // A default date is passed for pages whose date is not known beyond their content.
    const history::CalendarDate undated{};
    const std::string page = test::datedPage("01.01.2026", {{"A", 1}});
    EXPECT_EQ(list.addPage("a.htm", page, undated).text(), "");
    // The same name with content that is not a page at all. That no missing-table flag is raised
    // shows the bytes were never parsed; the name alone decided.
    const AddedPages twice = list.addPage("a.htm", "not a page", undated);
    EXPECT_EQ(twice.notices,
              std::vector<std::string>{std::string(history::messages::kSameFileTwice) + "a.htm"});
    EXPECT_FALSE(twice.pageWithoutTable) << "the second page was not read";
    const AddedPages empty = list.addPage("b.htm", "<html></html>", undated);
    EXPECT_TRUE(empty.pageWithoutTable);
    EXPECT_EQ(empty.notices, std::vector<std::string>{
                                 std::string(compare::messages::kNoShareholderTable) + "b.htm"});
    // Index 0 is a.htm, the only page listed, since b.htm was left out. After removal the name is
    // free again, so the same page can be added anew.
    list.remove(0);
    EXPECT_EQ(list.snapshots().size(), 0u);
    EXPECT_EQ(list.addPage("a.htm", page, undated).text(), "");
    EXPECT_EQ(list.snapshots().size(), 1u);
}

}  // namespace
}  // namespace workflow
