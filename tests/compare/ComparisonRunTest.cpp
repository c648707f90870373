#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "compare/ComparisonRun.h"
#include "compare/ResultTables.h"
#include "platform/InOutError.h"
#include "tests/ChildCheck.h"
#include "tests/RegisterPageText.h"
#include "tests/TempDir.h"

namespace compare {
namespace {

// Both result tables, defined and open, as a run finds them.
struct OpenResultTables {
    OpenResultTables() {
        definePromeneTable(promene);
        defineRedosledTable(redosled);
        promene.Open();
        redosled.Open();
    }
    grid::TdxMemData promene;
    grid::TdxMemData redosled;
};

// The pages are read at once, yet the failure told is the one a reading in turn would
// meet first: the old page's when both fail. The tables keep what they held.
TEST(RunComparison, AFailedReadNamesThePageReadingInTurnWouldMeetFirst) {
    test::TempDir dir;
    const auto page = dir.write("page.htm", test::registerPage({{"A", 1}}));
    const auto missingOld = dir.path() / "missing-old.htm";
    const auto missingNew = dir.path() / "missing-new.htm";
    struct Case {
        std::filesystem::path oldPage, newPage, named;
    };
    for (const Case& c : {Case{missingOld, missingNew, missingOld},
                          Case{missingOld, page, missingOld}, Case{page, missingNew, missingNew}}) {
        OpenResultTables tables;
        tables.redosled.Append();
        tables.redosled.SetString("Name", "BEFORE");
        tables.redosled.Post();
        std::string told;
        try {
            runComparison(c.oldPage, c.newPage, tables.promene, tables.redosled);
        } catch (const platform::EInOutError& error) {
            told = error.what();
        }
        EXPECT_NE(told.find("\"" + c.named.string() + "\""), std::string::npos) << told;
        EXPECT_EQ(tables.promene.StoredRowCount(), 0u);
        EXPECT_EQ(tables.redosled.StoredRowCount(), 1u);
    }
}

// Two pages that are one name of 40 MB, whose holding changed, are compared and both
// tables filled with no more resident memory than 2.5 times a page beyond what the
// process held: each page's name is held once, and neither the change nor the ranking
// keeps a copy of it. Release builds on Linux only: the sanitizers hold memory of their own.
TEST(RunComparison, AHugeNameOnBothPagesIsHeldOncePerPage) {
#if defined(__SANITIZE_ADDRESS__) || defined(_WIN32)
    GTEST_SKIP() << "resident memory is measured in the release build on Linux";
#else
    test::TempDir dir;
    constexpr std::size_t kNameBytes = 40u << 20;
    constexpr int kCannotMeasure = 4;
    const std::string name(kNameBytes, 'A');
    const auto oldPage = dir.write("old.htm", test::registerPage({{name, 5}, {"B", 1}}));
    const auto newPage = dir.write("new.htm", test::registerPage({{name, 6}, {"B", 1}}));
    const std::size_t pageBytes = std::filesystem::file_size(newPage);
    const std::string ended = test::inChild([&] {
        if (!test::resetResidentPeak())
            return kCannotMeasure;
        const std::size_t before = test::residentPeak();
        OpenResultTables tables;
        runComparison(oldPage, newPage, tables.promene, tables.redosled);
        if (tables.promene.StoredRowCount() != 1 || tables.redosled.StoredRowCount() != 2)
            return 2;
        return test::residentPeak() - before <= pageBytes * 5 / 2 + (8 << 20) ? 0 : 1;
    });
    if (ended == "exit " + std::to_string(kCannotMeasure))
        GTEST_SKIP() << "this system does not let a process reset its resident peak";
    EXPECT_EQ(ended, "exit 0");
#endif
}

}  // namespace
}  // namespace compare
