// A workbook whose name holds Serbian letters: saved under that name (wide-character file
// calls on Windows) and read back, and an existing one left whole when it cannot be replaced.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "export/cxExport.h"
#include "platform/CodePage.h"
#include "platform/FileOpen.h"
#include "platform/FileSystem.h"
#include "tests/export/XlsTestSupport.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace cx {
namespace {

using xlstest::Bytes;

// "Promena – Čačak.xls" as the file system names it, and as the program's text.
const std::filesystem::path kName(u"Promena \u2013 \u010ca\u010dak.xls");
const char* const kProgramName =
    "Promena \x96 \xc8"
    "a\xe8"
    "ak.xls";

// The folder as Windows-1250 text, the way the program names files to the provider.
std::string programText(const std::filesystem::path& folder) {
    return platform::wideToMultiByte(platform::kAnsiCodePage, folder.u16string()) + "/";
}

Bytes readBack(const std::filesystem::path& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(platform::openForReading(path),
                                                         &std::fclose);
    if (!file)
        return {};
    Bytes bytes;
    int c = 0;
    while ((c = std::fgetc(file.get())) != EOF)
        bytes.push_back(static_cast<std::uint8_t>(c));
    return bytes;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    platform::WritableFile file;
    ASSERT_EQ(platform::createNewFile(path, file), 0);
    ASSERT_EQ(file.write(bytes.data(), bytes.size()), 0);
    ASSERT_EQ(file.close(), 0);
}

void saveOneCell(const std::string& fileName) {
    TcxExportProviderRef provider = TcxExport::CreateProvider(1, fileName);
    TcxExportCellStyle base = xlstest::BaseStyle();
    provider->AddBaseStyle(base);
    provider->PrepareSheet(1, 1, false);
    provider->PutText(0, 0,
                      "\xc8"
                      "a\xe8"
                      "ak");
    provider->Finish();
}

TEST(WideFileName, WorkbookNamedWithSerbianLettersIsWrittenAndReadBack) {
    test::TempDir dir;
    writeFile(dir.path() / kName, "old contents");  // replaced, not appended to
    saveOneCell(programText(dir.path()) + kProgramName);

    const Bytes file = readBack(dir.path() / kName);
    ASSERT_GE(file.size(), 2048u);
    EXPECT_EQ(xlstest::Hex(file, 0, 8), "D0 CF 11 E0 A1 B1 1A E1");
    // The sheet is named after the file, in UTF-16: "Promena – Čačak".
    const Bytes stream = xlstest::StreamOfFile(file);
    const std::u16string sheet = u"Promena \u2013 \u010ca\u010dak";
    Bytes sheetBytes;
    for (char16_t unit : sheet) {
        sheetBytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        sheetBytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    EXPECT_NE(std::search(stream.begin(), stream.end(), sheetBytes.begin(), sheetBytes.end()),
              stream.end());
    // Only the workbook is left in the folder: no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

#ifdef _WIN32
// Another program holds the workbook open without sharing: the replace fails and the old
// file stays whole.
TEST(WideFileName, WorkbookHeldOpenByAnotherProgramStaysWhole) {
    test::TempDir dir;
    const auto target = dir.path() / kName;
    writeFile(target, "old contents");
    const HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_ANY_THROW(saveOneCell(programText(dir.path()) + kProgramName));
    CloseHandle(held);
    const Bytes old = readBack(target);
    EXPECT_EQ(std::string(old.begin(), old.end()), "old contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}
#endif

}  // namespace
}  // namespace cx
