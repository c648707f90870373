// Writes the workbooks that the real readers (xlrd, LibreOffice, olefile) check:
//   xls_sample_writer fixed <folder>            the fixed samples
//   xls_sample_writer small <folder>            one.xls alone
//   xls_sample_writer random <folder> <seed> <count>
//                                               random sheets, each with a JSON file of
//                                               what a reader must find in it

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "export/cxExport.h"
#include "export/cxXLSExport.h"
#include "platform/CodePage.h"

namespace {

using namespace cx;
namespace fs = std::filesystem;

TcxExportCellStyle Base() {
    // Callers change fields of this copy and then pass it to AddBaseStyle or AddStyle.
    TcxExportCellStyle s = DefaultExportStyle();
    s.Checksum = 0;
    return s;
}

// Windows-1250 bytes from UTF-8 source text.
std::string Cp(const char* utf8) {
    // PutText takes single-byte text that is read back as code page 1250, as the random sheets
    // show, so accented literals are converted first.
    return platform::utf8ToCp1250(utf8);
}

void WriteBasic(const fs::path& folder) {
    TcxExportProviderRef p =
        TcxExport::CreateProvider(kExportTypeXLS, (folder / "Promena broja akcija.xls").string());
    TcxExportCellStyle base = Base();
    p->AddBaseStyle(base);
    // Six columns by six rows, in the same column-then-row order that WriteRandom uses.
    p->PrepareSheet(6, 6, true);
    // Column 0 is 200 pixels wide and column 1 is 64; row 0 gets a height of 30.
    p->DefineColumnWidth(0, 200);
    p->DefineColumnWidth(1, 64);
    p->DefineRowHeight(0, 30);

    TcxExportCellStyle header = Base();
    header.FontFlags = kFontBold;
    SetFontFace(header, "Arial");
    header.PointSize = 12;
    header.FillColor = 0x00FFFF;  // yellow fill
    header.TextColor = 0x0000FF;  // red text
    header.CharacterSet = 238;
    // AddStyle returns the index that MergeWithStyle and ApplyStyle take.
    const int headerIndex = p->AddStyle(header);
    // Merges one row and three columns starting at column 0, row 0, in the header style; the text
    // goes into the top-left cell afterwards.
    p->MergeWithStyle(0, 0, 1, 3, headerIndex);
    p->PutText(0, 0, Cp("Kupovina – Šđčćž"));

    TcxExportCellStyle italic = Base();
    italic.FontFlags = kFontItalic | kFontUnderline;
    italic.Alignment = 2;
    // A width of 3, which LineStyleOf below reports as style 5; the left edge is left out.
    italic.Edges[kEdgeBottom].LineWidth = 3;
    italic.Edges[kEdgeBottom].LineColor = 0x00FF00;
    italic.Edges[kEdgeLeft].Omitted = true;
    italic.FillPattern = 0;
    const int italicIndex = p->AddStyle(italic);

    p->PutText(0, 1, Cp("Čačak d.o.o."));
    p->PutValue(1, 1, TcxExportValue::Integer(12345));
    p->PutValue(2, 1, TcxExportValue::Double(-0.5));
    // ApplyStyle comes before PutValue here, the same order the random cells use.
    p->ApplyStyle(3, 1, italicIndex);
    p->PutValue(3, 1, TcxExportValue::Boolean(true));
    p->PutValue(4, 1, TcxExportValue::Date(45000.25));
    // 123456 in ten-thousandths, the scale the random currency cells expect, so 12.3456.
    p->PutValue(5, 1, TcxExportValue::Currency(123456));
    p->PutText(0, 2, std::string(300, 'L'));     // shared string
    p->PutText(1, 2, std::string(200, '\x9A'));  // non-ASCII shared string
    p->PutWideText(2, 2, u"\u017D\u0111\r\nx");  // UTF-16 label, CR dropped
    // One date with no time part and one time with no day part.
    p->PutValue(3, 2, TcxExportValue::Date(2.0));
    p->PutValue(4, 2, TcxExportValue::Date(0.5));
    p->PutValue(5, 2, TcxExportValue::String("text\r\nline"));
    p->AddMerge(0, 4, 2, 2);
    p->PutText(0, 4, "merged block");
    p->Finish();
}

void WriteSmall(const fs::path& folder) {
    // A single text cell in a one-by-one sheet.
    TcxExportProviderRef p =
        TcxExport::CreateProvider(kExportTypeXLS, (folder / "one.xls").string());
    TcxExportCellStyle base = Base();
    p->AddBaseStyle(base);
    p->PrepareSheet(1, 1, false);
    p->PutText(0, 0, "x");
    p->Finish();
}

void WriteUnprepared(const fs::path& folder) {
    TcxExportProviderRef p =
        TcxExport::CreateProvider(kExportTypeXLS, (folder / "unprepared.xls").string());
    // Finish is called with no base style and no sheet prepared.
    p->Finish();
}

void WriteLongStrings(const fs::path& folder) {
    TcxExportProviderRef p =
        TcxExport::CreateProvider(kExportTypeXLS, (folder / "longstrings.xls").string());
    TcxExportCellStyle base = Base();
    // Charset 238 for the base style, as in the random sheets whose text is code page 1250.
    base.CharacterSet = 238;
    p->AddBaseStyle(base);
    p->PrepareSheet(3, 40, false);
    for (int r = 0; r < 40; ++r) {
        // Lengths run from 100 to 100 + 39 × 173 = 6847 characters.
        const std::size_t length = 100 + static_cast<std::size_t>(r) * 173;
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += static_cast<char>('a' + (i + r) % 26);
        p->PutText(0, r, text);
        std::string accented(length, '\xE8');
        // Only the first character changes with the row; the rest is the single byte 0xE8
        // repeated.
        accented[0] = static_cast<char>('A' + r % 26);
        p->PutText(1, r, accented);
        p->PutValue(2, r, TcxExportValue::Integer(r));
    }
    p->Finish();
}

// A stream over 13,840 sectors: the allocation table needs a DIFAT sector.
void WriteLarge(const fs::path& folder) {
    TcxExportProviderRef p =
        TcxExport::CreateProvider(kExportTypeXLS, (folder / "large.xls").string());
    TcxExportCellStyle base = Base();
    p->AddBaseStyle(base);
    // 8 × 60000 = 480,000 numbers. Each is c × 100000 + r, so every value names its own column and
    // row.
    p->PrepareSheet(8, 60000, false);
    for (int c = 0; c < 8; ++c) {
        for (int r = 0; r < 60000; ++r)
            p->PutNumber(c, r, c * 100000.0 + r);
    }
    p->Finish();
}

// ---------------------------------------------------------------------------
// Random sheets

std::string JsonString(const std::u16string& text) {
    std::string out = "\"";
    for (char c : platform::utf16ToUtf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Number(double v) {
    char buf[40];
    // %.17g prints enough digits to read back the same double.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Gives the line style the JSON expects: 0 when the edge is left out or its width is 0 or less, 2
// for width 2, 5 for any width above 2, and 1 for width 1.
int LineStyleOf(const TcxExportEdge& e) {
    if (e.Omitted || e.LineWidth <= 0)
        return 0;
    return e.LineWidth == 2 ? 2 : e.LineWidth > 2 ? 5 : 1;
}

void WriteRandom(const fs::path& folder, unsigned seed, int count) {
    // One generator seeded from the command line drives every pick in a fixed order, so the same
    // seed gives the same sequence of sheets and JSON.
    std::mt19937 rng(seed);
    // Both bounds are inclusive.
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::vector<std::int32_t> colors = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x123456,
                                              0xA0A0A0, 0xFFFFFF, 0x00FFFF, 0x808080, 0x336699};
    // Each entry is one byte of code page 1250 text, either ASCII or accented.
    const char* letters[] = {"a", "Z", " ", "\xE8", "\x9A", "\x8A", "\xF0", "\xC6", "\x9E", "1"};
    for (int n = 0; n < count; ++n) {
        const std::string name = "random" + std::to_string(seed) + "_" + std::to_string(n);
        TcxExportProviderRef p =
            TcxExport::CreateProvider(kExportTypeXLS, (folder / (name + ".xls")).string());
        const int columns = pick(1, 12);
        const int rows = pick(1, 200);
        std::ostringstream json;
        json << "{\"columns\":" << columns << ",\"rows\":" << rows
             << ",\"sheet\":" << JsonString(platform::utf8ToUtf16(name)) << ",\"styles\":[";
        TcxExportCellStyle base = Base();
        base.CharacterSet = 238;
        p->AddBaseStyle(base);
        // The JSON lists each style under the index AddStyle returns, while cells and merges
        // record their position in this vector; the base comes first, then 12 random styles.
        std::vector<TcxExportCellStyle> styles = {base};
        for (int s = 0; s < 12; ++s) {
            TcxExportCellStyle st = base;
            st.FontFlags = static_cast<std::uint8_t>(pick(0, 15));
            st.PointSize = pick(6, 20);
            st.TextColor = colors[static_cast<std::size_t>(pick(0, 9))];
            st.Alignment = static_cast<std::uint8_t>(pick(0, 2));
            for (auto& e : st.Edges) {
                e.Omitted = pick(0, 3) == 0;
                e.LineWidth = pick(0, 4);
                e.LineColor = colors[static_cast<std::size_t>(pick(0, 9))];
            }
            st.FillPattern = static_cast<std::uint8_t>(pick(0, 1));
            st.FillColor = colors[static_cast<std::size_t>(pick(0, 9))];
            styles.push_back(st);
        }
        for (std::size_t s = 0; s < styles.size(); ++s) {
            TcxExportCellStyle st = styles[s];
            const int index = p->AddStyle(st);
            const TcxExportEdge* e = st.Edges;
            // A style counts as filled only with a nonzero pattern and a colour other than white;
            // otherwise its JSON fill is −1.
            const bool filled = st.FillPattern != 0 && st.FillColor != 0xFFFFFF;
            // Height is PointSize × 20 and align is Alignment + 1, so 12 points gives 240.
            json << (s ? "," : "") << "{\"index\":" << index
                 << ",\"bold\":" << ((st.FontFlags & kFontBold) ? "true" : "false")
                 << ",\"italic\":" << ((st.FontFlags & kFontItalic) ? "true" : "false")
                 << ",\"underline\":" << ((st.FontFlags & kFontUnderline) ? "true" : "false")
                 << ",\"struck\":" << ((st.FontFlags & kFontStrikeOut) ? "true" : "false")
                 << ",\"height\":" << st.PointSize * 20 << ",\"color\":" << st.TextColor
                 << ",\"align\":" << st.Alignment + 1 << ",\"borders\":["
                 << LineStyleOf(e[kEdgeLeft]) << "," << LineStyleOf(e[kEdgeRight]) << ","
                 << LineStyleOf(e[kEdgeTop]) << "," << LineStyleOf(e[kEdgeBottom])
                 << "],\"fill\":" << (filled ? st.FillColor : -1) << "}";
        }
        json << "],\"widths\":{";
        // PrepareSheet comes after the styles and before the widths, and its third argument is a
        // random true or false.
        p->PrepareSheet(columns, rows, pick(0, 1) == 1);
        for (int c = 0; c < columns; ++c) {
            const int pixels = pick(10, 400);
            p->DefineColumnWidth(c, pixels);
            // The JSON width is pixels × 36.6 rounded, so 100 pixels gives 3660.
            json << (c ? "," : "") << "\"" << c << "\":" << std::lround(pixels * 36.6);
        }
        json << "},\"merges\":[";
        // Merges in disjoint 3 x 3 blocks.
        std::vector<char> merged(static_cast<std::size_t>(columns * rows), 0);
        std::vector<int> mergeStyle(static_cast<std::size_t>(columns * rows), 0);
        bool firstMerge = true;
        // Blocks start at every third column and row where at least two columns and two rows
        // remain, and each block is merged one time in six.
        for (int c = 0; c + 1 < columns; c += 3) {
            for (int r = 0; r + 1 < rows; r += 3) {
                if (pick(0, 5) != 0)
                    continue;
                // 1 to 3 rows and 2 or 3 columns, so a merge stays inside its 3 × 3 block and
                // merges never overlap.
                const int rc = pick(1, 3), cc = pick(2, 3);
                const int style = pick(0, static_cast<int>(styles.size()) - 1);
                p->MergeWithStyle(c, r, rc, cc, style);
                // Clipped at the sheet edge: with 5 columns, a block at column 3 that is 3 wide
                // ends at column 4.
                const int lastC = std::min(c + cc, columns) - 1, lastR = std::min(r + rc, rows) - 1;
                for (int x = c; x <= lastC; ++x) {
                    for (int y = r; y <= lastR; ++y)
                        merged[static_cast<std::size_t>(x * rows + y)] = 1;
                }
                // Set after the loop so the top-left cell ends up as 2 instead of 1.
                merged[static_cast<std::size_t>(c * rows + r)] = 2;
                mergeStyle[static_cast<std::size_t>(c * rows + r)] = style;
                // Row and column ends are written one past the last, as exclusive bounds.
                json << (firstMerge ? "" : ",") << "[" << r << "," << lastR + 1 << "," << c << ","
                     << lastC + 1 << "," << style << "]";
                firstMerge = false;
            }
        }
        json << "],\"cells\":[";
        bool firstCell = true;
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                const char mark = merged[static_cast<std::size_t>(c * rows + r)];
                if (mark == 1)
                    continue;  // inside a merged range: nothing written
                // Top-left cells keep the merge's style and get no ApplyStyle; every other written
                // cell gets a random style.
                int style = mergeStyle[static_cast<std::size_t>(c * rows + r)];
                if (mark == 0) {
                    style = pick(0, static_cast<int>(styles.size()) - 1);
                    p->ApplyStyle(c, r, style);
                }
                std::string kind = "blank";
                std::string value = "null";
                switch (pick(0, 8)) {
                    case 0:
                        // Nothing is put, but the cell is still listed as blank with its style.
                        break;
                    case 1: {
                        // An integer up to a million times a power of two from 2^-20 to 2^20 is
                        // exact as a double, so the printed value is the stored one.
                        const double v =
                            std::ldexp(static_cast<double>(pick(-1000000, 1000000)), pick(-20, 20));
                        p->PutNumber(c, r, v);
                        kind = "number";
                        value = Number(v);
                        break;
                    }
                    case 2: {
                        const int v = pick(-2000000000, 2000000000);
                        p->PutValue(c, r, TcxExportValue::Integer(v));
                        kind = "number";
                        value = std::to_string(v);
                        break;
                    }
                    case 3:
                    case 4: {
                        std::string text;
                        // One text in four is 120 to 700 characters long, the rest 1 to 40.
                        const int length = pick(0, 3) == 0 ? pick(120, 700) : pick(1, 40);
                        for (int i = 0; i < length; ++i)
                            text += letters[pick(0, 9)];
                        p->PutText(c, r, text);
                        kind = "text";
                        // The expected text is the same bytes read as code page 1250, then escaped
                        // as UTF-8 by JsonString.
                        value = JsonString(platform::multiByteToWide(1250, text));
                        break;
                    }
                    case 5: {
                        const bool v = pick(0, 1) == 1;
                        p->PutValue(c, r, TcxExportValue::Boolean(v));
                        kind = "bool";
                        // Booleans are expected as 1 and 0.
                        value = v ? "1" : "0";
                        break;
                    }
                    case 6: {
                        // Day numbers from 61 to 60000 with a quarter-day part of 0, 0.25, 0.5 or
                        // 0.75.
                        double v = pick(61, 60000) + pick(0, 3) * 0.25;
                        p->PutValue(c, r, TcxExportValue::Date(v));
                        // A value put into a merged cell after the merge keeps the merge's
                        // format: a plain number.
                        kind = mark == 2 ? "number" : "date";
                        value = Number(v);
                        break;
                    }
                    case 7: {
                        std::u16string text;
                        const int length = pick(1, 300);
                        for (int i = 0; i < length; ++i)
                            text += static_cast<char16_t>(pick(0x20, 0x2FF));
                        p->PutWideText(c, r, text);
                        kind = "text";
                        value = JsonString(text);
                        break;
                    }
                    default: {
                        const std::int64_t v = pick(-100000000, 100000000);
                        p->PutValue(c, r, TcxExportValue::Currency(v));
                        kind = "number";
                        // The expected number is the currency value divided by 10000, so −5000 is
                        // expected as −0.5.
                        value = Number(static_cast<double>(v) / 10000.0);
                        break;
                    }
                }
                json << (firstCell ? "" : ",") << "[" << r << "," << c << ",\"" << kind << "\","
                     << value << "," << style << "]";
                firstCell = false;
            }
        }
        json << "]}";
        p->Finish();
        // The JSON is written after Finish, beside the .xls file of the same name.
        std::ofstream(folder / (name + ".json")) << json.str();
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Both init calls run before any provider is created.
    InitXLSExportModule();
    InitExportSupport();
    if (argc >= 3 && std::string(argv[1]) == "fixed") {
        const fs::path folder = argv[2];
        // The fixed mode writes all five samples into the one folder.
        WriteBasic(folder);
        WriteSmall(folder);
        WriteUnprepared(folder);
        WriteLongStrings(folder);
        WriteLarge(folder);
        return 0;
    }
    if (argc >= 3 && std::string(argv[1]) == "small") {
        WriteSmall(argv[2]);
        return 0;
    }
    if (argc >= 5 && std::string(argv[1]) == "random") {
        WriteRandom(argv[2], static_cast<unsigned>(std::stoul(argv[3])), std::stoi(argv[4]));
        return 0;
    }
    std::fprintf(
        stderr,
        "usage: xls_sample_writer fixed <folder> | small <folder> | random <folder> <seed> "
        "<count>\n");
    // Exit code 2 for an unknown mode or too few arguments.
    return 2;
}
