/*
 * Tests for reading shareholder pages into snapshots and keeping them in a SnapshotSet. A
 * snapshot's date comes from the page text first, then from the file name, then from the file's
 * modification time, and its percentages are either parsed from the page's cells or computed from
 * the holdings. The content hash and the entries must come out the same however SnapshotBuilder is
 * fed the bytes, and the entries must match what the comparison's readers (ReadFirmaArray,
 * RegisterPageScanner) produce. The set tests cover adding, refusing duplicates by path or by
 * content and date, ordering, date ranges, removal and read errors. Pages come from
 * test::datedPage, test::snapshotOf or files under STANJOMER_SOURCE_DIR.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <chrono>
#include <fstream>

#include "HistoryPages.h"
#include "TempDir.h"
#include "compare/RegisterPageScanner.h"
#include "history/SnapshotSet.h"
#include "platform/InOutError.h"
#include "tests/ChildCheck.h"

namespace history {
namespace {

using test::Row;

struct FileNameCase {
    const char* fileName;
    int year, month, day;  // 0: no date
};

TEST(SnapshotDate, FromTheFileName) {
    // Accepted forms are year-month-day with dashes, eight digits, and day.month.year with the day
    // and month unpadded or padded, even when followed by extra dots or text. Rejected are
    // impossible dates such as February 29 of a non-leap year or day 32, a digit run longer than
    // eight, a two-digit year, and an ISO date with unpadded month and day.
    const FileNameCase cases[] = {
        {"stanje-2026-03-01.htm", 2026, 3, 1},
        {"20260301.htm", 2026, 3, 1},
        {"akcionari 01.03.2026.htm", 2026, 3, 1},
        {"1.3.2026..htm", 2026, 3, 1},
        {"v2 31.12.2025 kopija.html", 2025, 12, 31},
        {"2028-02-29.htm", 2028, 2, 29},
        {"2026-02-29.htm", 0, 0, 0},  // not a leap year
        {"120260301.htm", 0, 0, 0},   // nine digits are no date
        {"32.01.2026.htm", 0, 0, 0},
        {"akcionari.htm", 0, 0, 0},
        {"1.3.26.htm", 0, 0, 0},
        {"2026-3-1.htm", 0, 0, 0},
    };
    for (const FileNameCase& c : cases) {
        const auto date = dateInFileName(c.fileName);
        if (c.year == 0) {
            EXPECT_FALSE(date.has_value()) << c.fileName;
        } else {
            ASSERT_TRUE(date.has_value()) << c.fileName;
            EXPECT_EQ(*date, (CalendarDate{c.year, c.month, c.day})) << c.fileName;
        }
    }
}

TEST(SnapshotDate, DayNumbersAndLabels) {
    // Day 0 is 1970-01-01, and the next day is always one more, even across a month end.
    // fromDayNumber must undo dayNumber for a negative value, for zero and for two consecutive
    // values.
    EXPECT_EQ((CalendarDate{1970, 1, 1}).dayNumber(), 0);
    EXPECT_EQ((CalendarDate{2026, 3, 1}).dayNumber() - (CalendarDate{2026, 2, 28}).dayNumber(), 1);
    for (std::int64_t day : {-1000, 0, 20513, 20514, 40000})
        EXPECT_EQ(CalendarDate::fromDayNumber(day).dayNumber(), day);
    // The label is zero-padded day, month and year, each followed by a dot, including a dot after
    // the year.
    EXPECT_EQ((CalendarDate{2026, 3, 1}).label(), "01.03.2026.");
}

// The third case keeps a date in a directory name, yet the source is the modification time, so
// only the file's own name is searched. The page's date wins even when the file name holds a
// different one.
TEST(SnapshotDate, ThePageBeatsTheFileNameWhichBeatsTheModificationTime) {
    const std::string dated = test::datedPage("01.10.2026", {{"A", 1}});
    const std::string undated = test::datedPage("", {{"A", 1}});
    const CalendarDate fallback{2020, 5, 6};
    struct Case {
        std::string fileName;
        const std::string* page;
        CalendarDate date;
        DateSource source;
    } cases[] = {
        {"2026-03-01.htm", &dated, {2026, 10, 1}, DateSource::Page},
        {"2026-03-01.htm", &undated, {2026, 3, 1}, DateSource::FileName},
        {"/arhiva/2026-03-01/stanje.htm", &undated, fallback, DateSource::ModificationTime},
        {"stanje.htm", &undated, fallback, DateSource::ModificationTime},
    };
    for (const Case& c : cases) {
        // The third argument is the date used when neither the page nor the file name gives one.
        const Snapshot snapshot = snapshotFromBytes(c.fileName, *c.page, fallback);
        EXPECT_EQ(snapshot.date, c.date) << c.fileName;
        EXPECT_EQ(snapshot.dateSource, c.source) << c.fileName;
    }
}

// A date written in bold before the table is still read as the page's date. A date written after
// the last row is not read, so the source falls back to the modification time.
TEST(SnapshotDate, StatedInBoldOrAfterTheTableDoesNotCount) {
    const std::string bold =
        "<p>Stanje na dan <b>5.11.2026.</b></p>\n<th>% od ukupne emisije</th>\n"
        "<tr>\n<td>1.</td>\n<td>A</td>\n<td>1</td>\n<td>1</td>\n</tr>\n";
    EXPECT_EQ(snapshotFromBytes("x.htm", bold, {}).date, (CalendarDate{2026, 11, 5}));
    const std::string after =
        "<th>% od ukupne emisije</th>\n<tr>\n<td>1.</td>\n<td>A</td>\n"
        "<td>1</td>\n<td>1</td>\n</tr>\n<p>stanje na dan 01.10.2026</p>\n";
    EXPECT_EQ(snapshotFromBytes("x.htm", after, {}).dateSource, DateSource::ModificationTime);
}

TEST(SnapshotDate, TheModificationTimeOfTheFile) {
    test::TempDir dir;
    const auto file = dir.write("stanje.htm", test::datedPage("", {{"A", 1}}));
    // The time is noon on a leap day, so an offset of up to twelve hours either way still gives
    // February 29.
    const std::chrono::sys_seconds day =
        std::chrono::sys_days(std::chrono::year(2024) / 2 / 29) + std::chrono::hours(12);
    std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(day));
    const Snapshot snapshot = readSnapshot(file);
    EXPECT_EQ(snapshot.date, (CalendarDate{2024, 2, 29}));
    EXPECT_EQ(snapshot.dateSource, DateSource::ModificationTime);
}

// A single-file save or a UTF-16 page had no table, no date and its own content: the
// same page saved another way is now the same page, dated as the page states.
TEST(SavedPageSnapshot, ReadsTheDecodedPage) {
    const std::filesystem::path pages =
        std::filesystem::path(STANJOMER_SOURCE_DIR) / "tests/compare/pages";
    const Snapshot html = readSnapshot(pages / "stanje.htm");
    ASSERT_EQ(html.entries.size(), 2u);
    // This count is above 2147483647, the largest 32-bit signed value, so Cnt must be read and
    // kept without truncating to 32 bits.
    EXPECT_EQ(html.entries[0].Cnt, std::int64_t{2147483649});
    // These are quoted-printable and base64 web archives and UTF-16 pages in both byte orders.
    // Each must decode to the same date, names and first count as the plain page.
    for (const char* saved :
         {"stanje-qp.mht", "stanje-base64.mhtml", "stanje-utf16le.htm", "stanje-utf16be.htm"}) {
        const Snapshot snapshot = readSnapshot(pages / saved);
        EXPECT_EQ(snapshot.date, (CalendarDate{2026, 3, 15})) << saved;
        EXPECT_EQ(snapshot.dateSource, DateSource::Page) << saved;
        ASSERT_EQ(snapshot.entries.size(), 2u) << saved;
        EXPECT_EQ(snapshot.names, html.names) << saved;
        EXPECT_EQ(snapshot.entries[0].Cnt, html.entries[0].Cnt) << saved;
    }

    // The same page of the same date saved another way is taken once (the quoted-printable
    // save carries CR LF line breaks, so its page differs).
    SnapshotSet set;
    EXPECT_EQ(set.add(readSnapshot(pages / "stanje.htm")), AddOutcome::Added);
    // The base64 and UTF-16 files have different bytes from stanje.htm but count as the same
    // content, so the hash is taken over the decoded page.
    for (const char* same : {"stanje-base64.mhtml", "stanje-utf16le.htm", "stanje-utf16be.htm"})
        EXPECT_EQ(set.add(readSnapshot(pages / same)), AddOutcome::SameContentSameDate) << same;
}

TEST(SnapshotPercent, ParsesTheCellsDecimalComma) {
    // Both comma and dot are accepted as the decimal mark, and the integer part may be missing
    // (",5" gives 0.5). A lone mark, two marks, a unit, a sign, thousands grouping and letters are
    // all refused. Values are compared exactly with EXPECT_EQ.
    const std::pair<const char*, double> good[] = {{"12,3456", 12.3456}, {"25,0000", 25.0},
                                                   {"0,1", 0.1},         {"100", 100.0},
                                                   {"5.5", 5.5},         {",5", 0.5}};
    for (const auto& [text, value] : good)
        EXPECT_EQ(parsePercent(text), value) << text;
    for (const char* bad : {"", ",", "1,2,3", "12 %", "-1", "1.234,5", "abc"})
        EXPECT_FALSE(parsePercent(bad).has_value()) << bad;
}

TEST(SnapshotPercent, ThePagesOwnCellElseTheShareOfTheTotal) {
    // The source is Page when every row's cell parses, Computed when none does, and Mixed
    // otherwise. A computed percent is the row's share of the total: 300 of 400 gives 75 and 100
    // of 400 gives 25. A zero total gives 0 rather than a division by zero.
    struct Case {
        std::vector<Row> rows;
        PercentSource source;
        std::vector<double> percents;
    } cases[] = {
        {{{"A", 300, "12,5"}, {"B", 100, "87,5"}}, PercentSource::Page, {12.5, 87.5}},
        {{{"A", 300, ""}, {"B", 100, "n/a"}}, PercentSource::Computed, {75.0, 25.0}},
        {{{"A", 300, "30,0000"}, {"B", 100, "x"}}, PercentSource::Mixed, {30.0, 25.0}},
        {{{"A", 0, "-"}, {"B", 0, "-"}}, PercentSource::Computed, {0.0, 0.0}},
    };
    for (const Case& c : cases) {
        const Snapshot snapshot = test::snapshotOf("01.01.2026", c.rows);
        EXPECT_EQ(snapshot.percentSource, c.source);
        ASSERT_EQ(snapshot.entries.size(), c.percents.size());
        for (size_t i = 0; i < c.percents.size(); ++i)
            EXPECT_DOUBLE_EQ(snapshot.entries[i].percent, c.percents[i]) << i;
    }
}

// Pages are read in pieces of whatever size the file gives: the hash that finds a page
// saved twice must not depend on where they end.
TEST(SnapshotHash, TheSameWhereverThePiecesEnd) {
    const std::string page = test::datedPage("01.03.2026", {{"ALFA", 100, "12,5"}});
    const std::uint64_t whole = snapshotFromBytes("a.htm", page, {}).contentHash;
    // Each split feeds three pieces whose boundaries fall at different offsets, including on both
    // sides of 32. The std::min keeps the last substr's start within the page, because substr
    // throws when the start is past the end.
    for (size_t first : {size_t{0}, size_t{1}, size_t{7}, size_t{31}, size_t{32}, size_t{33}}) {
        for (size_t second : {size_t{0}, size_t{5}, size_t{64}, size_t{100}}) {
            SnapshotBuilder builder;
            const std::string_view bytes = page;
            builder.feed(bytes.substr(0, first));
            builder.feed(bytes.substr(first, second));
            builder.feed(bytes.substr(std::min(bytes.size(), first + second)));
            EXPECT_EQ(builder.finish("a.htm", {}).contentHash, whole) << first << " " << second;
        }
    }
    // Flipping one bit in the middle, or appending one space, must each change the hash.
    std::string changed = page;
    changed[page.size() / 2] ^= 1;
    EXPECT_NE(snapshotFromBytes("a.htm", changed, {}).contentHash, whole);
    EXPECT_NE(snapshotFromBytes("a.htm", page + ' ', {}).contentHash, whole);
}

// The sample pages must yield the same rows, in the same order, as the comparison's own file
// reader, field by field.
TEST(SnapshotEntries, AreWhatTheComparisonReads) {
    for (const char* sample : {"staro-stanje.htm", "novo-stanje.htm"}) {
        const auto file = std::filesystem::path(STANJOMER_SOURCE_DIR) / "samples" / sample;
        const compare::TMy_FirmaArray expected = compare::ReadFirmaArray(file);
        const compare::TMy_FirmaArray actual = readSnapshot(file).firmaArray();
        ASSERT_EQ(actual.size(), expected.size()) << sample;
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].Name, expected[i].Name);
            EXPECT_EQ(actual[i].Ord, expected[i].Ord);
            EXPECT_EQ(actual[i].Cnt, expected[i].Cnt);
        }
    }
}

struct NamesCase {
    const char* what;
    std::vector<std::string> names;
};

// The names as the comparison's reader gives them, and whether it reads the table whole,
// for names made as their rows are read, names that wait for the page's end (lower-case
// letters of a UTF-8 page, references, a Windows-1250 page), both mixed, empty names and
// huge ones, whether the page comes whole or in small pieces.
TEST(SnapshotEntries, AreWhatTheComparisonReadsOfEveryKindOfName) {
    // A 70,000-character name checks that very long names cross piece boundaries intact.
    const std::string huge(70'000, 'H');
    const std::vector<NamesCase> cases = {
        {"made as read",
         {"ALFA A.D.",
          "Ä"
          "AÄ"
          "AK",
          "beta d.o.o."}},
        {"mixed", {"ALFA", "Jovan JovanoviÄ", "GAMA", "ALFA &amp; BETA", "DELTA"}},
        {"all waiting", {"Å¡ljunak", "&#268;a&#269;ak", "x &lt; y"}},
        {"Windows-1250 page",
         {""
          "ABAC",
          "ALFA",
          ""
          "ljunak"}},
        {"mostly empty", {"", "ALFA", "", ""}},
        {"huge", {"ALFA", huge, "BETA", huge + "Ä", "GAMA"}},
    };
    for (const NamesCase& c : cases) {
        std::vector<Row> rows;
        for (const std::string& name : c.names)
            rows.push_back({name, 10});
        const std::string page = test::datedPage("01.03.2026", rows);
        compare::RegisterPageScanner scanner;
        scanner.feed(page);
        const compare::TMy_FirmaArray expected = scanner.finish();
        // The pieces are the whole page, 4096 bytes and 7 bytes. The last piece may be shorter,
        // since substr clamps the count.
        for (const size_t piece : {page.size(), size_t{4096}, size_t{7}}) {
            SnapshotBuilder builder;
            for (size_t at = 0; at < page.size(); at += piece)
                builder.feed(std::string_view(page).substr(at, piece));
            const Snapshot snapshot = builder.finish("a.htm", {});
            ASSERT_EQ(snapshot.entries.size(), expected.size()) << c.what << " " << piece;
            // Whether the table was read whole must match the scanner's answer for the same page.
            EXPECT_EQ(snapshot.tableReadWhole, scanner.readWhole()) << c.what << " " << piece;
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_EQ(snapshot.name(i), expected[i].Name) << c.what << " " << piece << " " << i;
        }
    }
}

// Each entry's name ends where the next one's begins, the last one at the end of the names.
TEST(SnapshotEntries, GiveBackEachNameWhole) {
    const std::vector<std::string> names = {"BANKA A.D.", "X", "PENZIJSKI FOND D.O.O. BEOGRAD"};
    std::vector<Row> rows;
    rows.reserve(names.size());
    for (const std::string& name : names)
        rows.push_back({name, 10});
    const Snapshot snapshot = test::snapshotOf("01.03.2026", rows);
    ASSERT_EQ(snapshot.entries.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(snapshot.name(i), names[i]) << i;
}

// Each test gets a fresh temporary directory and an empty set. add reads the file fully before the
// set sees it.
class SnapshotSetTest : public ::testing::Test {
  protected:
    test::TempDir dir;
    SnapshotSet set;
    AddOutcome add(const std::filesystem::path& file) { return set.add(readSnapshot(file)); }
};

TEST_F(SnapshotSetTest, APageWithoutATableIsNamedAndLeftOut) {
    EXPECT_EQ(add(dir.write("prazna.htm", "<html>nema tabele</html>")),
              AddOutcome::NoShareholderTable);
    EXPECT_EQ(set.size(), 0u);
    ASSERT_EQ(set.notices().size(), 1u);
    EXPECT_NE(set.notices()[0].find("prazna.htm"), std::string::npos);
}

TEST_F(SnapshotSetTest, TheSameFileTwiceCountsOnce) {
    const auto file = dir.write("2026-01-01.htm", test::datedPage("", {{"A", 1}}));
    EXPECT_EQ(add(file), AddOutcome::Added);
    // A path with an extra "." component is recognised as the file already added, both by
    // containsFile and by add. Only the refused duplicate leaves a notice.
    EXPECT_TRUE(set.containsFile(dir.path() / "." / "2026-01-01.htm"));
    EXPECT_EQ(add(dir.path() / "." / "2026-01-01.htm"), AddOutcome::SameFileTwice);
    EXPECT_EQ(set.size(), 1u);
    EXPECT_EQ(set.notices().size(), 1u);
}

// The dates come from the file names. Files a and b share a date, so b is refused; c has another
// date and is kept, giving two snapshots and one notice.
TEST_F(SnapshotSetTest, IdenticalBytesCountOnceOnTheSameDateAndTwiceOnTwoDates) {
    const std::string page = test::datedPage("", {{"A", 1}});
    EXPECT_EQ(add(dir.write("a 2026-01-01.htm", page)), AddOutcome::Added);
    EXPECT_EQ(add(dir.write("b 2026-01-01.htm", page)), AddOutcome::SameContentSameDate);
    EXPECT_EQ(add(dir.write("c 2026-01-08.htm", page)), AddOutcome::Added);
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(set.notices().size(), 1u);
}

TEST_F(SnapshotSetTest, OrderedByDateThenFileName) {
    add(dir.write("b.htm", test::datedPage("01.02.2026", {{"A", 1}})));
    add(dir.write("a.htm", test::datedPage("01.02.2026", {{"A", 2}})));
    add(dir.write("c.htm", test::datedPage("01.01.2026", {{"A", 3}})));
    std::vector<std::string> names;
    for (const Snapshot& s : set.snapshots())
        names.push_back(std::filesystem::path(s.fileName).filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"c.htm", "a.htm", "b.htm"}));
    // After sorting, index 0 is c.htm (January) and indices 1 and 2 are the February pages,
    // ordered a before b. The range from January 15 to December 31 therefore starts at index 1 and
    // covers 2 snapshots.
    const auto [first, count] = set.dateRange((CalendarDate{2026, 1, 15}).dayNumber(),
                                              (CalendarDate{2026, 12, 31}).dayNumber());
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(count, 2u);
    // Removing index 0 drops c.htm, and the set also forgets the file, so adding it again is not
    // refused.
    set.remove(0);
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(add(dir.path() / "c.htm"), AddOutcome::Added) << "a removed file can come back";
}

// A missing file throws EInOutError with the file's name in the message, and the snapshot added
// before it stays in the set.
TEST_F(SnapshotSetTest, AnUnreadableFileIsNamedAndLosesNothingRead) {
    add(dir.write("2026-01-01.htm", test::datedPage("", {{"A", 1}})));
    try {
        add(dir.path() / "nema.htm");
        FAIL() << "no error";
    } catch (const platform::EInOutError& error) {
        EXPECT_NE(std::string(error.what()).find("nema.htm"), std::string::npos);
    }
    EXPECT_EQ(set.size(), 1u);
}

// Serbian letters in a page's name: the snapshot keeps the name as UTF-8 and takes its
// date from it, and an error names the file in the program's text, on every system.
TEST_F(SnapshotSetTest, NamesWithSerbianLettersAreKeptAndReportedAsTyped) {
    // The path is built from a u8string so that the name reaches the file system as the same
    // characters on every system. fileName is then rebuilt from its UTF-8 bytes and compared with
    // the path.
    const std::filesystem::path page = dir.path() / std::u8string(u8"Čačak 2026-01-05.htm");
    std::ofstream(page, std::ios::binary) << test::datedPage("", {{"A", 1}});
    ASSERT_EQ(add(page), AddOutcome::Added);
    const Snapshot& snapshot = set.snapshots().front();
    EXPECT_TRUE(std::filesystem::path(
                    std::u8string(snapshot.fileName.begin(), snapshot.fileName.end())) == page);
    EXPECT_EQ(snapshot.date, (CalendarDate{2026, 1, 5}));
    try {
        add(dir.path() / std::u8string(u8"Nešto.htm"));
        FAIL() << "no error";
    } catch (const platform::EInOutError& error) {
        // The message must contain the name in the single-byte form spelled by this literal, not
        // the UTF-8 bytes of the u8 name.
        EXPECT_NE(std::string(error.what()).find("Ne\x9ato.htm"), std::string::npos)
            << error.what();
    }
}

#ifndef _WIN32
// A pipe would block the read for ever and a device never end: both are refused by name,
// as the comparison refuses them. Each read runs in a child with an alarm, so that a
// hang fails the test instead of stopping the suite.
TEST(ReadSnapshot, RefusesPipesAndDevicesNamingThem) {
    test::TempDir dir;
    const auto fifo = dir.path() / "2026-01-01.htm";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The named pipe and /dev/zero are each read in a child process, and the test passes only when
    // that child reports "exit 0".
    for (const std::filesystem::path& input : {fifo, std::filesystem::path("/dev/zero")}) {
        const std::string ended = test::inChild(
            [&] { return test::refusedAsNotRegular([&] { readSnapshot(input); }, input); });
        EXPECT_EQ(ended, "exit 0") << input;
    }
}
#endif

}  // namespace
}  // namespace history
