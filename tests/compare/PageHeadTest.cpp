// What a page says before its table: its issuer and the date it states.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "compare/CRHoV_Util.h"
#include "compare/PageHead.h"
#include "tests/RegisterPageText.h"
#include "tests/TempDir.h"

namespace compare {
namespace {

// An empty `issuer` means the page is expected to give no issuer at all.
struct IssuerCase {
    const char* label;
    std::string page;
    std::optional<std::string> issuer;
};

// Googletest finds this overload by argument-dependent lookup, so a failing case prints its label
// instead of its raw bytes.
void PrintTo(const IssuerCase& c, std::ostream* os) {
    *os << c.label;
}

class IssuerOfPage : public ::testing::TestWithParam<IssuerCase> {};

// The cases show how the issuer is read: "Emitent:" is matched in any letter case, tags are
// dropped, and the text is trimmed and upper-cased. A comma inside a tag does not end the issuer.
TEST_P(IssuerOfPage, IsTheTextAfterEmitentUpToACommaOrTheLineEnd) {
    PageHead head;
    head.feed(GetParam().page);
    EXPECT_EQ(head.issuer(), GetParam().issuer);
}

// The generator turns each label into the test's name, so every label must be unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, IssuerOfPage,
    ::testing::Values(
        IssuerCase{"AsSaved", "<p>Emitent: <b>PRIMER A.D.</b>, stanje na dan 01.10.2026</p>",
                   "PRIMER A.D."},
        IssuerCase{"UpperCasedAsANameCell", "emitent:  Primer a.d. \n", "PRIMER A.D."},
        IssuerCase{"UtfEightCapitalsAsANameCell", "Emitent: \xc4\x8c\xc4\x8c\xc5\xa0 A.D.\n",
                   "\xc8\xc8\x8a A.D."},
        IssuerCase{"CommaInsideATagDoesNotEndIt",
                   "Emitent: <i title=\"a,b\">PRIMER</i> A.D., Novi Sad\n", "PRIMER A.D."},
        IssuerCase{"EndsWithItsLine", "Emitent: PRIMER A.D.\r\nstanje na dan 01.10.2026\n",
                   "PRIMER A.D."},
        IssuerCase{"AnOpenTagRunsToTheLineEnd", "Emitent: PRIMER <b class=x\nDRUGI\n", "PRIMER"},
        IssuerCase{"FirstOfTwo", "Emitent: PRVI\nEmitent: DRUGI\n", "PRVI"},
        IssuerCase{"EmptyIsNone", "Emitent: <b></b>, stanje na dan 01.10.2026\n", std::nullopt},
        IssuerCase{"NoneWithoutTheWord", "Izdavalac: PRIMER\n", std::nullopt},
        IssuerCase{"OnlyBeforeTheTable", "<th>% od ukupne emisije</th>\n<p>Emitent: PRIMER</p>\n",
                   std::nullopt}),
    [](const ::testing::TestParamInfo<IssuerCase>& row) { return std::string(row.param.label); });

// The issuer's characters are read as UTF-8 only when the whole page is valid UTF-8, as
// the names' are: here a Windows-1250 name below a UTF-8 head.
TEST(PageHead, ReadsTheIssuerAsTheWholePageIsRead) {
    test::TempDir dir;
    const std::string head = "<p>Emitent: K\xc3\xb6r\xc3\xb6si</p>\n";
    const std::string page = head + test::registerPage({{"\x8a"
                                                         "ANA",
                                                         1}});
    // `ReadFirmaArray` fills the head it is given while it reads the page.
    PageHead utf8Head;
    ReadFirmaArray(dir.write("utf8.htm", head + test::registerPage({{"ANA", 1}})), &utf8Head);
    EXPECT_EQ(utf8Head.issuer(), "K\xd6R\xd6SI");
    PageHead mixedHead;
    ReadFirmaArray(dir.write("mixed.htm", page), &mixedHead);
    // The byte 0x8A in a name makes the page invalid UTF-8, so the issuer's two-byte letters are
    // kept as they are and only its ASCII letters are upper-cased.
    EXPECT_EQ(mixedHead.issuer(), "K\xc3\xb6R\xc3\xb6SI");
}

TEST(PageHead, ReadsIssuerAndDateFedInPiecesOfAnySize) {
    const std::string page =
        "<h1>Jedinstvena evidencija akcionara (100%)</h1>\n"
        "<p>Emitent: <b>PRIMER A.D.</b>, stanje na dan <b>01.10.2026</b></p>\n"
        "<table><tr><th>% od ukupne emisije</th></tr>\n"
        "<p>Emitent: DRUGI, stanje na dan 01.01.2020</p>\n";
    // Splitting the page into pieces of 1, 7, 18 and 19 bytes, or feeding it whole, must give the
    // same result.
    for (size_t piece : {size_t{1}, size_t{7}, size_t{18}, size_t{19}, page.size()}) {
        PageHead head;
        // `substr` on a `string_view` stops at the end of the text, so the last piece is simply
        // shorter.
        for (size_t at = 0; at < page.size(); at += piece)
            head.feed(std::string_view(page).substr(at, piece));
        // The second "Emitent" line comes after the table marker, so only the first issuer and its
        // date count. The date's day.month.year text becomes a `CalendarDate` given as year,
        // month, day.
        EXPECT_EQ(head.identity(), (PageIdentity{"PRIMER A.D.", CalendarDate{2026, 10, 1}}))
            << "pieces of " << piece;
    }
}

}  // namespace
}  // namespace compare
