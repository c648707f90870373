// Writes a full 65,536-row x 8-column sheet through the provider interface, the way the
// grid export does, and reports the time taken and the peak memory of the process.
//   bench_writer <output.xls>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "export/cxExport.h"
#include "export/cxXLSExport.h"

namespace {

using namespace cx;

// The row count includes the header in row 0, so the loop below writes 65,535 data rows after it.
constexpr int kRows = 65536;
constexpr int kColumns = 8;

// Each style starts from the library's default with Checksum set to 0; every style below changes
// only the fields it sets.
TcxExportCellStyle defaultStyle() {
    TcxExportCellStyle s = DefaultExportStyle();
    s.Checksum = 0;
    return s;
}

// The order matters to the provider: it is created for the file, given its base style and the
// sheet's size, then column widths, then the registered styles. Only after that are cells merged
// and filled, and Finish ends the file.
void writeSheet(const std::string& file) {
    TcxExportProviderRef p = TcxExport::CreateProvider(kExportTypeXLS, file);
    TcxExportCellStyle base = defaultStyle();
    p->AddBaseStyle(base);
    p->PrepareSheet(kColumns, kRows, false);
    for (int c = 0; c < kColumns; ++c)
        p->DefineColumnWidth(c, c < 4 ? 160 : 90);

    // The index AddStyle returns is what the cells of row 0 are merged with.
    TcxExportCellStyle header = defaultStyle();
    header.FontFlags = kFontBold;
    header.Alignment = 1;
    header.FillColor = 0xF0F0F0;
    const int headerStyle = p->AddStyle(header);
    TcxExportCellStyle text = defaultStyle();
    text.Alignment = 0;
    // green copies text and red copies number, so each differs from its base only in the colour of
    // its text.
    TcxExportCellStyle green = text;
    green.TextColor = 0x008000;
    TcxExportCellStyle number = defaultStyle();
    number.Alignment = 2;
    TcxExportCellStyle red = number;
    red.TextColor = 0x0000FF;
    // One style index per column, in column order, so columnStyles[c] lines up with kCaptions[c]:
    // columns 0 to 3 take text styles and 4 to 7 take number styles.
    const int columnStyles[kColumns] = {p->AddStyle(text),   p->AddStyle(green),  p->AddStyle(text),
                                        p->AddStyle(text),   p->AddStyle(number), p->AddStyle(red),
                                        p->AddStyle(number), p->AddStyle(number)};
    static const char* const kCaptions[kColumns] = {"Naziv", "Grad", "Adresa",  "Napomena",
                                                    "Staro", "Novo", "Razlika", "Procenat"};
    for (int c = 0; c < kColumns; ++c) {
        // Each cell is merged as a 1x1 range only to give it its style, as every data cell is
        // below.
        p->MergeWithStyle(c, 0, 1, 1, headerStyle);
        p->PutText(c, 0, kCaptions[c]);
    }
    // A single buffer is reused for every text cell rather than a new string per cell.
    std::string buffer;
    for (int r = 1; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            p->MergeWithStyle(c, r, 1, 1, columnStyles[c]);
            // Columns 0 to 3 get text and 4 to 7 get numbers: row 10, column 2 gets "Akcionar 82",
            // and row 10, column 5 gets 10 * 1.5 + 5 = 20.
            if (c < 4) {
                buffer = "Akcionar " + std::to_string(r * 8 + c);
                p->PutText(c, r, buffer);
            } else {
                p->PutValue(c, r, TcxExportValue::Double(r * 1.5 + c));
            }
        }
    }
    p->Finish();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_writer <output.xls>\n");
        return 2;
    }
    // Both modules are set up before the clock starts, so only writeSheet is timed.
    InitXLSExportModule();
    InitExportSupport();
    const auto start = std::chrono::steady_clock::now();
    writeSheet(argv[1]);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The file is given in units of 1,048,576 bytes, and peak memory is ru_maxrss, which Linux
    // gives in kilobytes, divided by 1024.
    const double fileMb = static_cast<double>(std::filesystem::file_size(argv[1])) / 1048576.0;
    std::printf("stanjomer  %6.3f s  peak %6.1f MB  file %.1f MB\n", took.count(),
                static_cast<double>(usage.ru_maxrss) / 1024.0, fileMb);
    return 0;
}
