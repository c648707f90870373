// Kinds of holder from made-up names: whole-word matching, the order of the rules, a
// user's rules before the shipped ones, and the figures per kind of a page.

#include <gtest/gtest.h>

#include "HistoryPages.h"
#include "history/HolderKinds.h"

namespace history {
namespace {

// A name as the page reader would hand it to kindOf, with the kind the shipped rules must give it.
struct NameCase {
    const char* name;  // Windows-1250, as the reader gives names
    HolderKind expected;
};

// Lets gtest print a failing case by its name rather than the struct's bytes.
std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << c.name;
}

class ShippedKinds : public testing::TestWithParam<NameCase> {};

// A default-built HolderKinds carries only the shipped rules.
TEST_P(ShippedKinds, TellTheKindFromWholeWords) {
    EXPECT_EQ(HolderKinds().kindOf(GetParam().name), GetParam().expected);
}

// A phrase matches only as whole words. A letter next to it, a Windows-1250 one included, or a
// digit blocks the match; blanks, dots, hyphens and parentheses do not, as OMEGA(LTD) and
// A.D.-BEOGRAD show. The first matching rule in list order decides the kind, and a name no rule
// matches, the empty one included, is a person. Cases are named by index, since names hold
// characters a test name may not.
INSTANTIATE_TEST_SUITE_P(
    Names, ShippedKinds,
    testing::Values(
        NameCase{"RADOVAN PETROVI\xc6", HolderKind::Person},  // AD inside a word
        NameCase{"PETAR BEOGRAD", HolderKind::Person},        // GRAD inside a word
        NameCase{"GRAD BEOGRAD", HolderKind::State},
        NameCase{"OP\x8aTINA STARI GRAD", HolderKind::State},
        NameCase{"REPUBLIKA SRBIJA", HolderKind::State}, NameCase{"SRBIJA", HolderKind::Person},
        NameCase{"ZBIRNI RA\xc8UN UNICREDIT BANKA A.D.", HolderKind::Custody},
        NameCase{"RAIFFEISEN BANKA A.D.", HolderKind::Bank},
        NameCase{"INVESTICIONI FOND MORAVA A.D.", HolderKind::Fund},
        NameCase{"FONDACIJA MORAVA", HolderKind::Person},
        NameCase{"ENERGOPROJEKT A.D.-BEOGRAD", HolderKind::Company},
        NameCase{"NIS AD NOVI SAD", HolderKind::Company}, NameCase{"AD", HolderKind::Company},
        NameCase{"\xc8"
                 "AD",
                 HolderKind::Person},               // a Windows-1250 letter before
        NameCase{"AD\x8a", HolderKind::Person},     // and after
        NameCase{"AD2 TRADE", HolderKind::Person},  // a digit after
        NameCase{"MAGNA D.O.O.", HolderKind::Company}, NameCase{"ALFA S.A.X", HolderKind::Person},
        NameCase{"OMEGA(LTD)", HolderKind::Company},
        NameCase{"SOCIETE GENERALE CUSTODY", HolderKind::Custody},
        NameCase{"BANKA ALFA FOND", HolderKind::Fund},  // the order of the rules counts
        NameCase{"AD GRAD", HolderKind::State},         // not the place in the name
        NameCase{"", HolderKind::Person}),
    [](const testing::TestParamInfo<NameCase>& row) { return "Name" + std::to_string(row.index); });

// Comment lines starting with # and blank lines are skipped, CR LF and LF both end a line, and
// each rule is a kind, one or more blanks, then the phrase.
TEST(UserKindRules, ComeBeforeTheShippedOnesAndGoThroughTheNamePipeline) {
    const KindRulesParse parsed = parseKindRules(
        "\xef\xbb\xbf# my rules\r\n"
        "\n"
        "fund Komercijalna banka\r\n"
        "person  grad \n"
        "custody zbirni ra\xc4\x8dun\n"
        "bank \xd0\x91\xd0\x90\xd0\x9d\xd0\x9a\xd0\x90 &amp; CO");  // "БАНКА & CO", Cyrillic
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.rules.size(), 4u);
    // The phrase goes through the same pipeline as names. Surrounding blanks are dropped and
    // letters raised to capitals. A letter written in UTF-8 comes out in the Windows-1250 bytes
    // the reader uses. The entity becomes a plain ampersand, and the Cyrillic word comes out in
    // Latin letters.
    EXPECT_EQ(parsed.rules[1].phrase, "GRAD");
    EXPECT_EQ(parsed.rules[2].phrase, "ZBIRNI RA\xc8UN");
    EXPECT_EQ(parsed.rules[3].phrase, "BANKA & CO");
    // User rules are placed ahead of the shipped ones. GRAD BEOGRAD, a state under the shipped
    // rules alone, now meets the user's person rule first, and KOMERCIJALNA BANKA A.D. likewise
    // becomes a fund.
    const HolderKinds kinds(parsed.rules);
    EXPECT_EQ(kinds.kindOf("KOMERCIJALNA BANKA A.D."), HolderKind::Fund);
    EXPECT_EQ(kinds.kindOf("GRAD BEOGRAD"), HolderKind::Person);
    // A name no user rule matches still reaches the shipped rules, here as a state.
    EXPECT_EQ(kinds.kindOf("OP\x8aTINA \xc8"
                           "A\xc8"
                           "AK"),
              HolderKind::State);
    EXPECT_EQ(kinds.kindOf("BANKA & CO LTD"), HolderKind::Bank);
    // All shipped rules are kept after the four user rules.
    EXPECT_EQ(kinds.rules().size(), 4 + shippedKindRules().size());
}

// A rule text that must be rejected, with the exact message expected for it.
struct BadRules {
    const char* text;
    const char* error;
};

class MalformedKindRules : public testing::TestWithParam<BadRules> {};

// One bad line rejects the whole text, so no rules come back. The message names the bad line,
// counted from 1 with blank and comment lines included.
TEST_P(MalformedKindRules, NameTheLine) {
    const KindRulesParse parsed = parseKindRules(GetParam().text);
    EXPECT_EQ(parsed.error, GetParam().error);
    EXPECT_TRUE(parsed.rules.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedKindRules,
    testing::Values(
        BadRules{"fond X",
                 "line 1: unknown kind 'fond' (custody, fund, bank, state, company or "
                 "person)"},
        BadRules{"fund X\n\ncustody", "line 3: expected a kind, a blank and a word or phrase"},
        BadRules{"# x\nbank   \n", "line 2: expected a kind, a blank and a word or phrase"},
        BadRules{"bank \xff", "line 1: expected a kind, a blank and a word or phrase"},
        BadRules{"Bank BANKA",
                 "line 1: unknown kind 'Bank' (custody, fund, bank, state, company "
                 "or person)"}));

// Entries are summed as the page lists them. Zero-share FOND BETA adds no holder, and the two
// entries of one person's name, written with a numeric entity, count as two persons with 40 + 10 =
// 50 shares. BANKA A.D. lands under Bank, not Company.
TEST(KindBreakdown, SumsHoldersAndSharesPerKind) {
    const Snapshot page = test::snapshotOf("01.03.2026", {{"FOND ALFA", 100},
                                                          {"FOND BETA", 0},
                                                          {"PETAR PETROVI&#262;", 40},
                                                          {"PETAR PETROVI&#262;", 10},
                                                          {"BANKA A.D.", 50}});
    const KindBreakdown got = kindBreakdownOf(page, HolderKinds());
    // KindBreakdown is indexed by the numeric value of HolderKind.
    const auto figures = [&got](HolderKind kind) { return got[static_cast<size_t>(kind)]; };
    EXPECT_EQ(figures(HolderKind::Fund).holders, 1);
    EXPECT_EQ(figures(HolderKind::Fund).shares, 100);
    EXPECT_EQ(figures(HolderKind::Person).holders, 2);
    EXPECT_EQ(figures(HolderKind::Person).shares, 50);
    EXPECT_EQ(figures(HolderKind::Bank).shares, 50);
    EXPECT_EQ(figures(HolderKind::Company).holders, 0);
    EXPECT_EQ(figures(HolderKind::Custody).shares, 0);
}

}  // namespace
}  // namespace history
