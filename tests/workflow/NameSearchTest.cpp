/*
 * Checks the holder-name finder on the two result views that MainWorkflow builds from two register
 * pages written to a temporary folder. The fixture runs the workflow once per test, then `found`
 * flattens each match into its view row and field name so a whole expected list compares in one
 * step. The parameterized cases cover the change view and the ranking view: case, accents, blanks,
 * a seller column and an empty search. A last test shows the search follows the view's own filter.
 */
#include "workflow/NameSearch.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "RecordingHost.h"
#include "platform/RegionalSettings.h"
#include "tests/RegisterPageText.h"
#include "tests/TempDir.h"
#include "workflow/MainWorkflow.h"

namespace workflow {
namespace {

using test::registerPage;
using Found = std::vector<std::pair<size_t, std::string>>;  // view row, field

// The samples' kind of pair: one buyer and one seller named alike, and holders left as they
// were, in UTF-8 pages.
class NameSearchTest : public ::testing::Test {
  protected:
    // `host` is declared before `main`, and members are built in declaration order, so the host
    // exists when the workflow takes it; `dir` is ready by the time the body writes the pages.
    NameSearchTest() : main(host) {
        // The pages are written with "." grouping, so the program's number reading has to use the
        // same separator before the run.
        platform::setThousandsSeparator(".");
        main.FormCreate();
        // Between the pages, Petrović Marko goes 100 to 300 and JOVAN PETROVIĆ 500 to 100,
        // PETROVIĆ ANA goes 40 to 60, and ANA PETROVIC stays at 50.
        main.editFile1 = dir.write("old.htm", registerPage({{"Petrović Marko", 100},
                                                            {"JOVAN PETROVIĆ", 500},
                                                            {"ANA PETROVIC", 50},
                                                            {"PETROVIĆ ANA", 40}}));
        main.editFile2 = dir.write("new.htm", registerPage({{"Petrović Marko", 300},
                                                            {"JOVAN PETROVIĆ", 100},
                                                            {"ANA PETROVIC", 50},
                                                            {"PETROVIĆ ANA", 60}}));
        // Runs the comparison, which fills both views the tests search.
        main.btnOkClick();
    }
    // Flattens each match to its view row and the bound field's name, so the order of the matches
    // is checked as well.
    static Found found(const grid::TcxCustomGridTableView& view, const std::string& typed) {
        Found result;
        for (const NameMatch& match : findNames(view, typed))
            result.emplace_back(match.viewRow, match.column->DataBinding.FieldName);
        return result;
    }

    test::RecordingHost host;
    MainWorkflow main;
    test::TempDir dir;
};

TEST_F(NameSearchTest, NameColumnsAreTheBuyersThenTheSellers) {
    // A change row has two name fields, buyer and seller, and the ranking has one.
    const auto columns = nameColumns(*main.grids.viewPromene);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0]->DataBinding.FieldName, "Name1");
    EXPECT_EQ(columns[1]->DataBinding.FieldName, "Name2");
    ASSERT_EQ(nameColumns(*main.grids.viewRedosled).size(), 1u);
}

struct SearchCase {
    const char* what;
    bool ranking;  // "Promena redosleda", else "Promena broja akcija"
    std::string typed;
    Found expected;
};

class NameSearchOf : public NameSearchTest, public testing::WithParamInterface<SearchCase> {};

TEST_P(NameSearchOf, FindsTheNamesHoldingTheTypedText) {
    const SearchCase& c = GetParam();
    // The ranking view is cast to the base type so that both branches of the conditional have one
    // type.
    const grid::TcxCustomGridTableView& view =
        c.ranking ? static_cast<const grid::TcxCustomGridTableView&>(*main.grids.viewRedosled)
                  : *main.grids.viewPromene;
    EXPECT_EQ(found(view, c.typed), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameSearchOf,
    testing::Values(
        // Promena broja akcija: row 0 buys Petrović Marko (+200), sells Jovan (-400); row 1
        // buys Petrović Ana (+20).
        SearchCase{"buyer before seller in one row",
                   false,
                   "petrović",
                   {{0, "Name1"}, {0, "Name2"}, {1, "Name1"}}},
        SearchCase{"without the accent nothing", false, "PETROVIC", {}},
        SearchCase{"a seller only", false, "jovan", {{0, "Name2"}}},
        SearchCase{
            "Cyrillic typed", false, "\xD0\x88\xD0\xBE\xD0\xB2\xD0\xB0\xD0\xBD", {{0, "Name2"}}},
        SearchCase{"nothing typed", false, "", {}},
        // Promena redosleda: by the new positions, JOVAN third.
        SearchCase{"every holder in the ranking's order",
                   true,
                   "petrović",
                   {{0, "Name"}, {1, "Name"}, {3, "Name"}}},
        SearchCase{"the plain letters find their own", true, "petrovic", {{2, "Name"}}},
        SearchCase{"a space inside is sought", true, "ana p", {{2, "Name"}}},
        SearchCase{"blanks at the ends are not", true, " ana ", {{2, "Name"}, {3, "Name"}}},
        SearchCase{"blanks only find nothing", false, "  ", {}}),
    [](const testing::TestParamInfo<SearchCase>& test) {
        // Gtest wants names of letters, digits and underscores, so every other character of the
        // label becomes '_'.
        std::string name;
        for (const char c : std::string(test.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// The view's own filter decides what is searched: "Samo sa promenama" leaves the unchanged.
TEST_F(NameSearchTest, SearchesOnlyTheRowsTheViewShows) {
    // Sets "Samo sa promenama" and lets its click handler refilter the views.
    main.samoSaPromenama = true;
    main.checkPromena_Click();
    // The only unaccented name, ANA PETROVIC, keeps 50 shares, so the filter hides its row and the
    // search finds nothing.
    const Found shown = found(*main.grids.viewRedosled, "petrovic");
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace workflow
