#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "compare/CRHoV_Util.h"
#include "compare/RegisterPageScanner.h"
#include "compare/detail/NameText.h"

namespace compare::detail {
namespace {

std::string nameOf(std::string text, bool pageIsUtf8) {
    makeName(text, pageIsUtf8);
    return text;
}

struct NameCase {
    const char* what;
    std::string saved;
    bool pageIsUtf8;
    std::string expected;  // Windows-1250 bytes
};

class NameOfCell : public testing::TestWithParam<NameCase> {};

TEST_P(NameOfCell, GivesTheExactBytes) {
    EXPECT_EQ(nameOf(GetParam().saved, GetParam().pageIsUtf8), GetParam().expected);
}

// The reader makes a name as its row is read, before the page's kind is known, only when
// either kind of page gives it the same name.
// It goes after the names made before it, which a text it cannot make leaves as they were.
TEST_P(NameOfCell, IsMadeEarlyOnlyAsEitherPageMakesIt) {
    const std::string before = "NAME BEFORE";
    std::string early = before;
    if (appendNameOfEitherPage(GetParam().saved, early)) {
        EXPECT_EQ(early, before + nameOf(GetParam().saved, true));
        EXPECT_EQ(early, before + nameOf(GetParam().saved, false));
    } else {
        EXPECT_EQ(early, before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameOfCell,
    testing::Values(
        NameCase{"ASCII is only upper-cased", "Petar Petrovic d.o.o.", true,
                 "PETAR PETROVIC D.O.O."},
        NameCase{"quotes by reference", "&quot;Dunav&quot; a.d.", true, "\"DUNAV\" A.D."},
        NameCase{"Hungarian letters in UTF-8", "K\xC3\xB6r\xC3\xB6si \xC3\x89va", true,
                 "K\xD6R\xD6SI \xC9VA"},
        NameCase{"a small Serbian letter in UTF-8", "Petrovi\xC4\x87 \xC5\xA1", true,
                 "PETROVI\xC6 \x8A"},
        NameCase{"the same name in Windows-1250", "Petrovi\xE6 \x9A", false, "PETROVI\xC6 \x8A"},
        NameCase{"capital pairs in a page of other bytes", "\xC4\x8C\xC4\x86 \xE8", false,
                 "\xC8\xC6 \xC8"},
        NameCase{"undefined bytes stay", "a\x81\x83\x88\x90\x98", false, "A\x81\x83\x88\x90\x98"},
        NameCase{"undefined bytes by reference", "&#x81;&#144;", true, "\x81\x90"},
        NameCase{"C1 references read as Windows-1252", "&#128;&#x8A;&#x83;", true, "\x80\x8A?"},
        NameCase{"invalid numbers", "&#0;&#xD800;&#x110000;&#99999999999;", true, "????"},
        NameCase{"legacy names without a semicolon", "AT&ampT &copy 1", true, "AT&T \xA9 1"},
        NameCase{"the longest name is taken", "&notit; &notin;", true, "\xACIT; ?"},
        NameCase{"names are case-sensitive", "&QUOT; &Quot;", true, "\" &QUOT;"},
        NameCase{"no reference", "& &x; &#; &#x; &#xg", true, "& &X; &#; &#X; &#XG"},
        NameCase{"a reference of two code points", "&NotEqualTilde;", true, "??"},
        NameCase{"markup by reference stays text", "&lt;b&gt;X&lt;/b&gt;", true, "<B>X</B>"},
        NameCase{"Serbian Cyrillic as Latin capitals",
                 "\xD0\x8F\xD0\xB0\xD1\x9F \xD0\x89\xD1\x9A\xD1\x92\xD1\x9B\xD1\x88", true,
                 "D\x8E"
                 "AD\x8E LJNJ\xD0\xC6\x8A"},
        NameCase{"other Cyrillic letters", "\xD0\xAB\xD1\x8F", true, "??"},
        NameCase{"a combining mark and a character past U+FFFF", "e\xCC\x81 \xF0\x9F\x98\x80", true,
                 "E? ?"},
        NameCase{"upper case within Windows-1250", "\x9A\x9C\x9D\x9E\x9F\xB3\xB9\xBA\xBE\xBF",
                 false, "\x8A\x8C\x8D\x8E\x8F\xA3\xA5\xAA\xBC\xAF"},
        NameCase{"letters without a capital stay", "\xDF\xB5\xFF\xF7\xE0\xFE", false,
                 "\xDF\xB5\xFF\xF7\xC0\xDE"},
        NameCase{"no-break spaces become spaces and are trimmed",
                 "&nbsp;A\xC2\xA0"
                 "B&#160;",
                 true, "A B"},
        NameCase{"references to blanks are trimmed", "&#9;&#32;A&#10;", true, "A"}));

// The ASCII runs of a name are upper-cased eight bytes at a time up to a character that
// needs a closer look, wherever that stands: names of every length up to three steps, a
// UTF-8 capital or a reference at every place, in either kind of page.
TEST(NameOfCell, ReadsAStopAtAnyPlaceOfAnyLength) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    for (bool pageIsUtf8 : {true, false}) {
        for (size_t length = 0; length <= 24; ++length) {
            const std::string run = letters.substr(0, length);
            std::string upper = run;
            for (char& c : upper)
                c = static_cast<char>(c - 'a' + 'A');
            for (size_t place = 0; place <= length; ++place) {
                const auto textWith = [&](const std::string& stop) {
                    return "q" + run.substr(0, place) + stop + run.substr(place) + "z";
                };
                const std::string expected =
                    "Q" + upper.substr(0, place) + "\xC6" + upper.substr(place) + "Z";
                ASSERT_EQ(nameOf(textWith("\xC4\x86"), pageIsUtf8), expected)
                    << "length " << length << " place " << place << " utf8 " << pageIsUtf8;
                ASSERT_EQ(nameOf(textWith("&Cacute;"), pageIsUtf8), expected)
                    << "length " << length << " place " << place << " utf8 " << pageIsUtf8;
                std::string early;
                ASSERT_TRUE(appendNameOfEitherPage(textWith("\xC4\x86"), early));
                ASSERT_EQ(early, expected) << "length " << length << " place " << place;
            }
            ASSERT_EQ(nameOf(run, pageIsUtf8), upper) << "length " << length;
        }
    }
}

// The same holder saved in UTF-8 with letters and in Windows-1250 with references reads as
// one name; one byte that is not UTF-8 anywhere in a page makes all its names Windows-1250.
TEST(NameOfCell, DependsOnTheWholePage) {
    const auto scanName = [](const std::string& page) {
        RegisterPageScanner scanner;
        scanner.feed(page);
        const TMy_FirmaArray list = scanner.finish();
        return list.empty() ? std::string("-") : list[0].Name;
    };
    const std::string head = "<th>% od ukupne emisije</th>\n";
    const std::string utf8 =
        head + "<tr>\n<td>1.</td>\n<td>\xC5\xA0o\xC5\xA1i\xC4\x87</td>\n<td>5</td>\n<td>1</td>\n";
    const std::string references =
        head + "<tr>\n<td>1.</td>\n<td>&Scaron;o&scaron;i&#263;</td>\n<td>5</td>\n<td>1</td>\n";
    EXPECT_EQ(scanName(utf8), "\x8AO\x8AI\xC6");
    EXPECT_EQ(scanName(references), "\x8AO\x8AI\xC6");
    EXPECT_EQ(scanName(utf8 + "<p>\x9A</p>\n"), "\x8AO\xC5\xA1I\xC4\x87");
}

}  // namespace
}  // namespace compare::detail
