#pragma once
// The Excel 97-2003 workbook writer (export type 1): what the program needs to start it.
// The provider class itself is in export/detail/cxXLSExportProvider.h.

#include <cstddef>
#include <string>
#include <string_view>

namespace cx {

// Rows and columns one worksheet holds.
constexpr int kMaxSheetRows = 65536;
constexpr int kMaxSheetColumns = 256;
// Characters of a sheet name.
constexpr std::size_t kMaxSheetNameLength = 31;

// Registers the provider class with TcxExport and measures the screen scale. Runs once
// at start-up; calling it again only measures again.
void InitXLSExportModule();
// Screen pixels per inch / 96, at least 1.0; column widths and row heights in pixels are
// divided by it.
double ScreenScale();
void MeasureScreenScale();

// The sheet name of an output file name: the base name without extension, cut to 31
// characters, the characters Excel refuses replaced by "_", "Sheet1" when empty.
std::u16string SheetTitleOf(std::string_view fileName);

}  // namespace cx
