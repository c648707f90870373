/*
 * Checks how confirmWorkbookTarget turns the name the user confirmed in the save dialog into the
 * workbook's target. That target holds the name in the program's single-byte code page, the
 * extension to add, and the path to write. RecordingHost plays the dialog, with `savedName`
 * standing for what the user typed. A name the code page cannot spell must throw the grid
 * exporter's exception.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RecordingHost.h"
#include "gridexport/cxExportGrid4Link.h"
#include "workflow/WorkbookSave.h"

namespace workflow {
namespace {

// Builds the path from UTF-8 code units, so the same test name means the same path on every
// system.
std::filesystem::path pathOf(const char8_t* utf8) {
    return std::filesystem::path(utf8);
}

// The confirmed name becomes the program's text (Windows-1250) and the path written,
// the same on every system, Serbian letters included.
struct NameCase {
    const char8_t* typed;
    const char* programName;
    const char8_t* written;
    const char* extension;
};

class WorkbookTargetTest : public testing::TestWithParam<NameCase> {};

TEST_P(WorkbookTargetTest, NamesTheWorkbookInTheProgramsTextAndWritesWhereTyped) {
    const NameCase& c = GetParam();
    test::RecordingHost host;
    host.savedName = pathOf(c.typed);
    const auto target = confirmWorkbookTarget(host, "predlog.xls");
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->programName, c.programName);
    EXPECT_EQ(target->extension, c.extension);
    // Compared as UTF-8, which does not depend on the system's native path encoding.
    EXPECT_TRUE(target->written.u8string() == std::u8string(c.written));
}

INSTANTIATE_TEST_SUITE_P(Names, WorkbookTargetTest,
                         testing::Values(NameCase{u8"R.xls", "R.xls", u8"R.xls", ""},
                                         NameCase{u8"R.XLS", "R.XLS", u8"R.XLS", ""},
                                         NameCase{u8"Izveštaj",
                                                  "Izve\x9a"
                                                  "taj",
                                                  u8"Izveštaj.xls", "xls"},
                                         NameCase{u8"Čačak/Đorđe.Xls",
                                                  "\xc8"
                                                  "a\xe8"
                                                  "ak/\xd0or\xf0"
                                                  "e.Xls",
                                                  u8"Čačak/Đorđe.Xls", ""}));

TEST(WorkbookTarget, RefusesANameTheProgramsCodePageCannotSpell) {
    test::RecordingHost host;
    host.savedName = pathOf(u8"Отчет.xls");
    EXPECT_THROW(confirmWorkbookTarget(host, "predlog.xls"), cx::EcxGridExport);
}

}  // namespace
}  // namespace workflow
