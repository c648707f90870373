#pragma once
// What the tests of the commands over many pages ("history", "structure") share: the
// sample pages of samples/istorija/ and the problem pages written into the test's folder,
// given to the tool as the shell quotes them, and the lines it printed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "tests/TempDir.h"
#include "tests/cli/ToolRun.h"

namespace cli {

const std::string kHistoryPages = kSamples + "istorija/";

// " 'FILE'": one more argument for the shell.
inline std::string shellArgument(const std::filesystem::path& file) {
    return " '" + file.string() + "'";
}

// The named pages of samples/istorija/.
inline std::string pages(std::initializer_list<const char*> names) {
    std::string out;
    for (const char* name : names)
        out += shellArgument(kHistoryPages + name);
    return out;
}

// "prazna.htm" in the test's folder: a page without a shareholder table.
inline std::string pageWithoutTable(const test::TempDir& dir) {
    return shellArgument(dir.write("prazna.htm", "<html></html>"));
}

// "nema.htm" in the test's folder, which is never written.
inline std::string missingPage(const test::TempDir& dir) {
    return shellArgument(dir.path() / "nema.htm");
}

inline size_t lineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Runs "stanjomer-cli COMMAND --xls DIR/GIVEN PAGES" and expects the workbook DIR/SAVED
// written and its path printed.
inline void expectWorkbookSaved(const std::string& command, const std::string& given,
                                const std::string& pages, const std::string& saved) {
    test::TempDir dir;
    const Outcome outcome =
        runTool(command + " --xls" + shellArgument(dir.path() / given) + pages, dir);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, (dir.path() / saved).string() + "\n");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / saved));
}

}  // namespace cli
