#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "compare/CRHoV_Util.h"
#include "compare/RegisterPageScanner.h"
#include "compare/detail/RegisterPageCells.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "tests/ChildCheck.h"
#include "tests/RegisterPageText.h"
#include "tests/TempDir.h"

namespace compare {
namespace {

TMy_FirmaArray scan(std::string_view page) {
    RegisterPageScanner scanner;
    scanner.feed(page);
    return scanner.finish();
}

std::string describe(const TMy_FirmaArray& list) {
    std::string out;
    for (const auto& e : list)
        out += std::to_string(e.Ord) + "|" + e.Name + "|" + std::to_string(e.Cnt) + "\n";
    return out;
}

const std::string kHead = "<tr><th>Naziv</th>\n<th>% od ukupne emisije</th>\n</tr>\n";
std::string row(const std::string& ord, const std::string& name, const std::string& count) {
    return "<tr>\n<td>" + ord + "</td>\n<td>" + name + "</td>\n<td>" + count +
           "</td>\n<td>1,5</td>\n</tr>\n";
}

TEST(GetCellText, TakesTheTextBetweenTheFirstTagAndTheNext) {
    struct Case {
        const char* item;
        const char* expected;
    } cases[] = {
        {"<TD>  PETAR </TD>", "PETAR"},
        {"<TD><B>PETAR</B></TD>", ""},  // text wrapped in a further tag
        {"<TD>PETAR", ""},              // no "<" after the text
        {"PETAR</TD", "PETAR"},         // no ">" keeps the whole item
        {"<TD>\xC4\x86\xC4\x8C\xC5\xA0\xC4\x90\xC5\xBD</TD>", "\xC6\xC8\x8A\xD0\x8E"},
        {"<TD>\xC5\xA1</TD>", "\xC5\xA1"},  // lower-case stays as two bytes
        {"<TD>\t\x01 A \x1F</TD>", "A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetCellText(c.item), c.expected) << c.item;
        std::string inPlace = c.item;
        detail::makeCellText(inPlace);
        EXPECT_EQ(inPlace, c.expected) << c.item;
    }
}

// Random cells of capitals' pairs, their lead bytes alone, a lead before a pair and a lead
// at the end: the cell text is what replacing one byte at a time gives.
TEST(GetCellText, ReplacesCapitalPairsAsOneByteAtATimeWould) {
    const std::string alphabet = "aZ \xC4\xC5\x86\x8C\xA0\x90\xBD";
    // The capital a pair stands for, or none.
    const auto capitalOf = [](char lead, char next) -> std::optional<char> {
        const std::pair<std::string, char> pairs[] = {{"\xC4\x86", '\xC6'},
                                                      {"\xC4\x8C", '\xC8'},
                                                      {"\xC5\xA0", '\x8A'},
                                                      {"\xC4\x90", '\xD0'},
                                                      {"\xC5\xBD", '\x8E'}};
        for (const auto& [utf8, capital] : pairs) {
            if (utf8[0] == lead && utf8[1] == next)
                return capital;
        }
        return std::nullopt;
    };
    std::mt19937 random(1250);
    for (int round = 0; round < 5000; ++round) {
        std::string text(random() % 24 + 1, 'a');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        text.front() = 'x';  // nothing for trimming to take
        text.back() = 'y';
        std::string expected;
        for (size_t i = 0; i < text.size(); ++i) {
            const auto capital =
                i + 1 < text.size() ? capitalOf(text[i], text[i + 1]) : std::nullopt;
            expected += capital.value_or(text[i]);
            i += capital ? 1 : 0;
        }
        ASSERT_EQ(GetCellText("<td>" + text + "</td>"), expected) << "round " << round;
    }
}

// A name of hundreds of kilobytes becomes the entry's name in place; it reads as a short
// one does (trimmed, its capitals of two bytes turned into one, upper-cased).
TEST(RegisterPageScanner, ReadsAHugeNameAsAShortOne) {
    std::string name = " \xC4\x8C";
    for (int i = 0; i < 50000; ++i)
        name +=
            "ab\xC5\xA0"
            "c";
    const std::string expected = "\xC8" + [] {
        std::string part;
        for (int i = 0; i < 50000; ++i)
            part +=
                "AB\x8A"
                "C";
        return part;
    }();
    const TMy_FirmaArray list =
        scan(kHead + row("1.", name + "\t", "5") + row("2.", "B", "6") + "[Povratak]\n");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].Name == expected);
    EXPECT_EQ(list[1].Name, "B");
}

TEST(ParseInt32, AcceptsOnlyASignAndDigitsThatFit) {
    using detail::parseInt32;
    EXPECT_EQ(parseInt32("500"), 500);
    EXPECT_EQ(parseInt32("+007"), 7);
    EXPECT_EQ(parseInt32("-2147483648"), INT32_MIN);
    EXPECT_EQ(parseInt32("2147483647"), INT32_MAX);
    for (const char* bad :
         {"", "+", "-", "2147483648", "-2147483649", "1.500", " 5", "5 ", "0x10", "1e3"}) {
        EXPECT_FALSE(parseInt32(bad).has_value()) << bad;
    }
}

// Counts past 2^31 were read as 0; they are read whole up to 2^53 - 1 either way.
TEST(ParseShareCount, ReadsCountsUpTo53Bits) {
    using detail::parseShareCount;
    EXPECT_EQ(parseShareCount("2147483649"), std::int64_t{2147483649});
    EXPECT_EQ(parseShareCount("2412000000"), std::int64_t{2412000000});
    EXPECT_EQ(parseShareCount("9007199254740991"), kMaxShareCount);
    EXPECT_EQ(parseShareCount("-9007199254740991"), -kMaxShareCount);
    EXPECT_EQ(parseShareCount("+0009007199254740991"), kMaxShareCount);
    for (const char* bad : {"", "+", "-", "9007199254740992", "-9007199254740992",
                            "99999999999999999999", "1.500", " 5", "5 ", "0x10", "1e3"}) {
        EXPECT_FALSE(parseShareCount(bad).has_value()) << bad;
    }
}

TEST(RegisterPageScanner, ReadsRowsBetweenTheMarkers) {
    struct Case {
        const char* what;
        std::string page;
        const char* expected;
    } cases[] = {
        {"empty page", "", ""},
        {"no start marker", row("1.", "A", "5"), ""},
        {"a six-line row", kHead + row("1.", "Petar", "500") + "[Povratak]\n", "1|PETAR|500\n"},
        {"markers in any case, anywhere",
         "x % OD Ukupne EMISIJE y\n" + row("2.", "a", "1") + "<p>[povratak\n", "2|A|1\n"},
        {"no end marker collects to the end", kHead + row("1.", "A", "1") + row("2.", "B", "2"),
         "1|A|1\n2|B|2\n"},
        {"rows after the end marker are ignored",
         kHead + row("1.", "A", "1") + "[Povratak\n" + row("2.", "B", "2"),
         ""
         "1|A|1\n"},
        {"a second table adds to the same items",
         kHead + row("1.", "A", "1") + "[Povratak\n" + kHead + row("2.", "B", "2"),
         "1|A|1\n2|B|2\n"},
        {"a cell over four lines",
         kHead + "<tr>\n<td>3.</td>\n<td>\nPE\nTAR\n</td>\n<td>9</td>\n<td>%</td>\n",
         "3|PETAR|9\n"},
        {"positions lose their dots, holdings do not", kHead + row("1.234.", "A", "1.500"),
         "1234|A|0\n"},
        {"dots are removed after trimming", kHead + row(" . 5", "A", "1"), "0|A|1\n"},
        {"dots are removed before the sign is read",
         kHead + row(".-3", "A", "1") + row("+.1.2.", "B", "1") + row("-.", "C", "1") +
             row("..", "D", "1"),
         "-3|A|1\n12|B|1\n0|C|1\n0|D|1\n"},
        {"numbers that do not convert give 0", kHead + row("x", "A", "9007199254740992"),
         "0|A|0\n"},
        {"CR LF and a last line without a line feed",
         kHead + "<tr>\r\n<td>1.</td>\r\n<td>A</td>\r\n<td>5</td>\r\n<td>%</td>", "1|A|5\n"},
        {"a lone CR stays inside the line",
         kHead + "<tr>\n<td>1.</td>\n<td>A\rB</td>\n<td>5</td>\n<td>%</td>\n", "1|A\rB|5\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(scan(c.page)), c.expected) << c.what;
}

TEST(RegisterPageScanner, TellsAPageNotReadWhole) {
    const std::string rows = row("1.", "A", "1") + row("2.", "B", "2") + row("3.", "C", "3");
    struct Case {
        const char* what;
        std::string page;
        bool whole;
    } cases[] = {
        {"a whole table", kHead + rows + "[Povratak]\n", true},
        {"no rows", "<p>nema tabele</p>\n", true},
        {"no rows, cut inside", kHead, true},
        {"the file ends inside the table", kHead + rows, false},
        {"items left over", kHead + rows + "<tr>\n<td>4.</td>\n[Povratak]\n", false},
        {"most rows without a position",
         kHead + row("x", "A", "1") + row("", "B", "2") + row("3.", "C", "3") + "[Povratak\n",
         false},
        {"half the rows without a name",
         kHead + row("1.", "<b>A</b>", "1") + row("2.", "B", "2") + "[Povratak\n", true},
        {"most rows without a name",
         kHead + row("1.", "&nbsp;", "1") + "<tr>\n<td>2.</td>\n<td>B\n<td>2</td>\n<td>1</td>\n" +
             row("3.", "C", "3") + "[Povratak\n",
         false},
        {"a heading row in the table",
         kHead + "<TR>\n<Th class=x>Ime</th>\n<th>Broj</th>\n<th>A</th>\n<tH>B</th>\n" + rows +
             "[Povratak\n",
         false},
        {"a cell whose tag only starts with th",
         kHead + "<thead>\n<td>1.</td>\n<td>A</td>\n<td>1</td>\n<td>1</td>\n[Povratak\n", true},
    };
    for (const auto& c : cases) {
        RegisterPageScanner scanner;
        scanner.feed(c.page);
        scanner.finish();
        EXPECT_EQ(scanner.readWhole(), c.whole) << c.what;
    }
}

TEST(RegisterPageScanner, IgnoresItemsAfterTheLastFullRow) {
    // 23 items: four rows, three items left over.
    std::string page = kHead;
    for (int i = 1; i <= 4; ++i)
        page += row(std::to_string(i) + ".", "N" + std::to_string(i), "1");
    page += "<tr>\n<td>5.</td>\n<td>LEFT</td>\n";
    EXPECT_EQ(scan(page).size(), 4u);
}

TEST(RegisterPageScanner, GivesTheSameEntriesWhateverPiecesItIsFed) {
    std::string page = kHead;
    for (int i = 1; i <= 30; ++i) {
        page +=
            row(std::to_string(i) + ".", "IME\xC4\x8C " + std::to_string(i), std::to_string(i * 7));
        // Cells over several lines, whose items grow across the pieces.
        page += "<tr>\n<td>\n" + std::to_string(i) + ".\n</td>\n<td>\nPE\nTAR\xC4\n\x8C</td>\n" +
                "<td>\r\n" + std::to_string(i) + "\r\n</td>\n<td>%</td>\n";
    }
    page = page + "<p>[Povratak</p>\r\n";
    const std::string whole = describe(scan(page));
    for (size_t piece : {1u, 2u, 3u, 7u, 64u}) {
        RegisterPageScanner scanner;
        std::string buffer;
        for (size_t at = 0; at < page.size(); at += piece) {
            // The piece's bytes are gone once it has been fed, as a file reader's are.
            buffer.assign(page, at, piece);
            scanner.feed(buffer);
            buffer.assign(buffer.size(), '<');
        }
        EXPECT_EQ(describe(scanner.finish()), whole) << "pieces of " << piece;
    }
}

// Binary bytes, NULs and CRs on lines that open no tag are dropped; the row after them
// still reads.
TEST(RegisterPageScanner, ReadsPastBinaryNoise) {
    std::string page = kHead;
    for (int i = 0; i < 4096; ++i) {
        const char byte = static_cast<char>((i * 131) % 256);
        page.push_back(byte == '<' ? '>' : byte);
        if (i % 64 == 0)
            page += "\nX";  // no line of the noise opens a tag
    }
    page += std::string(3, '\0') + "\n" + row("1.", "A", "5");
    EXPECT_EQ(describe(scan(page)), "1|A|5\n");
}

TEST(ReadFirmaArray, ReadsASavedPage) {
    test::TempDir dir;
    const auto file = dir.write("page.htm", kHead + row("1.", "Ana", "10") + "[Povratak\n");
    EXPECT_EQ(describe(ReadFirmaArray(file)), "1|ANA|10\n");
}

TEST(ReadFirmaArray, NamesTheFileWhenItCannotBeRead) {
    test::TempDir dir;
    for (const auto& path : {dir.path() / "missing.htm", dir.path()}) {
        try {
            ReadFirmaArray(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const platform::EInOutError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos)
                << error.what();
        }
    }
}

// A name outside ASCII (wide-character calls on Windows), read and named in messages.
TEST(ReadFirmaArray, OpensAndNamesAFileWithSerbianLetters) {
    test::TempDir dir;
    const auto file = dir.path() / std::filesystem::path(u"Promena \u2013 \u010ca\u010dak.htm");
    {
        // Written through the platform's file calls, which take wide names on Windows.
        const std::string page = kHead + row("1.", "Ana", "10") + "[Povratak\n";
        platform::WritableFile out;
        ASSERT_EQ(platform::createNewFile(file, out), 0);
        ASSERT_EQ(out.write(page.data(), page.size()), 0);
        ASSERT_EQ(out.close(), 0);
    }
    EXPECT_EQ(describe(ReadFirmaArray(file)), "1|ANA|10\n");

    std::filesystem::remove(file);
    try {
        ReadFirmaArray(file);
        ADD_FAILURE() << "no error for a removed file";
    } catch (const platform::EInOutError& error) {
        // The program's code page: "–" is 0x96, "Č" 0xC8, "č" 0xE8.
        EXPECT_NE(std::string(error.what())
                      .find("Promena \x96 \xc8"
                            "a\xe8"
                            "ak.htm"),
                  std::string::npos);
    }
}

#ifndef _WIN32
// A FIFO without a writer, endless and empty devices and a socket are refused by name
// before anything could block or grow. Read in a child process that an alarm ends,
// so a reader that hangs fails the test instead of stopping the suite.
TEST(ReadFirmaArray, RefusesDevicesPipesAndSocketsNamingThem) {
    test::TempDir dir;
    const auto fifo = dir.path() / "fifo.htm";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto socketPath = dir.path() / "socket.htm";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    for (const std::filesystem::path& input :
         {fifo, std::filesystem::path("/dev/zero"), std::filesystem::path("/dev/urandom"),
          std::filesystem::path("/dev/null"), socketPath}) {
        const std::string ended = test::inChild(
            [&] { return test::refusedAsNotRegular([&] { ReadFirmaArray(input); }, input); });
        EXPECT_EQ(ended, "exit 0") << input;
    }
    ::close(listener);
}
#endif

TEST(RegisterPageScanner, ReservesForTheRowsOfAPageUpToAFewTensOfMegabytes) {
    EXPECT_EQ(RegisterPageScanner::entriesToReserve(0), 0u);
    EXPECT_EQ(RegisterPageScanner::entriesToReserve(64 * 1000), 1000u);
    const size_t cap = RegisterPageScanner::kMaxReservedEntries;
    for (const std::uintmax_t bytes :
         {std::uintmax_t{1} << 31, std::uintmax_t{1} << 40, std::uintmax_t{UINTMAX_MAX}})
        EXPECT_EQ(RegisterPageScanner::entriesToReserve(bytes), cap) << bytes;
    EXPECT_LE(cap * sizeof(TMy_FirmaRecord), std::size_t{64} << 20);
}

// Past the first rows, room for the whole page at their pace: a page of 200 MB whose
// first megabyte held 1,024 rows has room for 200 times as many and a sixteenth more.
TEST(RegisterPageScanner, ReservesAtThePaceOfTheFirstRowsUpToACap) {
    constexpr std::uintmax_t kMegabyte = 1 << 20;
    EXPECT_EQ(RegisterPageScanner::entriesAtPace(1024, kMegabyte, 200 * kMegabyte),
              1024u * 200 * 17 / 16);
    EXPECT_EQ(RegisterPageScanner::entriesAtPace(1024, kMegabyte, kMegabyte), 1088u);
    EXPECT_EQ(RegisterPageScanner::entriesAtPace(1024, 0, kMegabyte), 1024u);
    EXPECT_EQ(RegisterPageScanner::entriesAtPace(1024, kMegabyte, UINTMAX_MAX),
              RegisterPageScanner::kMaxPacedEntries);
    EXPECT_LE(RegisterPageScanner::kMaxPacedEntries * sizeof(TMy_FirmaRecord),
              std::size_t{256} << 20);
}

// The scanner takes that room once it has read the first rows of a page whose size it
// was told, and only then.
TEST(RegisterPageScanner, TakesRoomAtPaceOnlyForAPageOfKnownSize) {
    std::vector<std::pair<std::string, int>> holders(2000);
    for (int i = 0; i < 2000; ++i)
        holders[static_cast<size_t>(i)] = {"H" + std::to_string(i), i};
    const std::string page = test::registerPage(holders);  // about 130 KB
    // Told 64 MB: the first reservation is the cap, 524,288 entries; the pace of the rows
    // asks for about a million.
    constexpr std::uintmax_t kToldSize = std::uintmax_t{64} << 20;
    constexpr size_t kPacedAtLeast = 800000;
    struct Case {
        std::uintmax_t toldSize;  // 0: not told
        size_t piece;
        bool paced;
    } cases[] = {{kToldSize, page.size(), true},
                 {kToldSize, 4096, true},
                 {0, page.size(), false},
                 {page.size(), page.size(), false}};
    for (const auto& c : cases) {
        RegisterPageScanner scanner;
        if (c.toldSize != 0)
            scanner.expectPageSize(c.toldSize);
        for (size_t at = 0; at < page.size(); at += c.piece)
            scanner.feed(std::string_view(page).substr(at, c.piece));
        const TMy_FirmaArray entries = scanner.finish();
        ASSERT_EQ(entries.size(), holders.size());
        EXPECT_EQ(entries.capacity() >= kPacedAtLeast, c.paced) << c.toldSize << " " << c.piece;
    }
}

// A sparse file of 3 GB (one endless line of zeros) read with 1 GB of address space: the
// reader neither reserves for its size up front nor dies, it names the file. Allocation
// limits and the sanitizers' shadow memory do not mix: release builds only.
TEST(ReadFirmaArray, ReportsAPageTooLargeForTheMemoryByName) {
#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
    GTEST_SKIP() << "allocation limits are tested in the release build on Linux";
#else
    test::TempDir dir;
    const auto page = dir.path() / "sparse.htm";
    std::ofstream(page) << "";
    std::filesystem::resize_file(page, std::uintmax_t{3} << 30);
    const std::string ended = test::inChild(
        [&] {
            try {
                ReadFirmaArray(page);
            } catch (const platform::EInOutError& error) {
                const std::string text = error.what();
                return text.find(page.string()) != std::string::npos &&
                               text.find("nema dovoljno memorije") != std::string::npos
                           ? 0
                           : 2;
            }
            return 1;
        },
        std::size_t{1} << 30);
    EXPECT_EQ(ended, "exit 0");
#endif
}

// A page that is one name of 40 MB (Serbian letters, on one line) is read with no more
// address space than 2.5 times the page beyond what the process has: the line is neither
// grown by doubling nor copied into its item and its name. Release builds on Linux only,
// as above.
TEST(ReadFirmaArray, ReadsAHugeNameWithinTwoAndAHalfTimesThePage) {
#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
    GTEST_SKIP() << "allocation limits are tested in the release build on Linux";
#else
    test::TempDir dir;
    const auto page = dir.path() / "huge-name.htm";
    constexpr size_t kNameBytes = 40u << 20;
    std::string name;
    name.reserve(kNameBytes);
    while (name.size() + 3 <= kNameBytes)
        name += "A\xC5\xA0";
    std::ofstream(page, std::ios::binary) << kHead << row("1.", name, "5") << row("2.", "B", "6");
    name = std::string();
    const std::uintmax_t pageBytes = std::filesystem::file_size(page);
    const std::string ended = test::inChild(
        [&] {
            const TMy_FirmaArray list = ReadFirmaArray(page);
            return list.size() == 2 && list[0].Name.size() == kNameBytes / 3 * 2 ? 0 : 2;
        },
        test::addressSpaceInUse() + pageBytes * 5 / 2 + (4 << 20));
    EXPECT_EQ(ended, "exit 0");
#endif
}

}  // namespace
}  // namespace compare
