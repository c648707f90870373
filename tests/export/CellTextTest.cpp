// A text cell is cut on the program's bytes before it is widened: for every text the cell
// records and the shared string table must hold exactly what widening the whole text
// without its CRs and then cutting it gave.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "export/detail/cxXLSCellText.h"
#include "tests/export/XlsTestSupport.h"

namespace {

using namespace cx;
using namespace cx::detail;
using xlstest::Bytes;
using xlstest::Provider;

// The reference stores text with every CR removed, while a lone LF stays.
std::string withoutCR(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The writer's text route as it was: the whole text without CRs widened in the font's
// code page, the LABEL or the shared string table cutting what it keeps.
void putTextWhole(std::string_view text, std::int32_t charset, TcxXLSCellsData& cells,
                  TcxXLSSharedStringTable& strings) {
    // Nothing is written for an empty text, so the cell stays as Prepare left it.
    if (text.empty())
        return;
    const std::string bytes = withoutCR(std::string(text));
    // The limits are measured on text with its CRs still in, though the stored bytes have none. So
    // 255 a's and a CR make 256 bytes and go to the shared string table.
    if (!HasNonAsciiChar(text)) {
        if (text.size() <= 255) {
            cells.SetLabel8(0, bytes);
        } else {
            // ASCII text for the table is widened byte by byte, one unit per byte.
            cells.SetSharedString(0, strings.AddString(std::u16string(bytes.begin(), bytes.end())));
        }
        return;
    }
    const std::u16string wide = AnsiToWideByCharset(bytes, charset);
    // Non-ASCII text fits a 16-bit LABEL only up to 127 bytes of the original text. Longer text,
    // again counted with its CRs, goes to the table widened in the font's code page.
    if (text.size() <= 127) {
        cells.SetLabel16(0, wide);
    } else {
        cells.SetSharedString(0, strings.AddString(wide));
    }
}

// The cell records and the shared string table, as written.
struct Written {
    Bytes cells;
    Bytes strings;
};
// Both stores are serialized to bytes, so equality covers everything either would write.
Written written(const TcxXLSCellsData& cells, const TcxXLSSharedStringTable& strings) {
    TcxByteStream cellBytes;
    cells.WriteRecords(cellBytes);
    TcxByteStream stringBytes;
    strings.WriteTable(stringBytes, 0);
    return {cellBytes.Buffer(), stringBytes.Buffer()};
}

// Repeats the piece and cuts the result to exactly `bytes`, so the last copy may be partial. The
// 10-byte Serbian piece taken to 127 bytes is 12 copies plus 7 bytes of a 13th.
std::string repeated(std::string_view piece, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes)
        text.append(piece);
    text.resize(bytes);
    return text;
}

// `text` with `insert` placed before byte `at`.
std::string with(std::string text, std::size_t at, std::string_view insert) {
    return text.insert(at, insert);
}

struct TextCase {
    const char* name;
    std::string text;
};

// Lengths sit below, on and above 127, 255, 4096 and 32767 bytes, with CRs placed before, at and
// after those points. This matters because the limits are counted with CRs.
std::vector<TextCase> textCases() {
    // S, C, C, Z and D with their marks, capital and small.
    const std::string serbian = "\x8A\x9A\xC8\xE8\xC6\xE6\x8E\x9E\xD0\xF0";
    const std::string mixed =
        "Petrovi\xE6 \x8A"
        "abac ";
    return {
        {"Empty", ""},
        {"OnlyCRs", "\r\r\r"},
        {"Ascii255", std::string(255, 'a')},
        {"Ascii255AndACR", std::string(255, 'a') + "\r"},
        {"Ascii256", std::string(256, 'a')},
        {"Ascii4096", std::string(4096, 'a')},
        {"Ascii4097", std::string(4097, 'a')},
        {"AsciiCRAtTheCut", with(std::string(4097, 'a'), 4096, "\r")},
        {"AsciiCRsBeforeTheCut", repeated("ab\r\n", 9000)},
        {"AsciiCRsAfterTheCut", with(std::string(4100, 'a'), 4097, "\r\r\n")},
        {"Ascii32767", repeated("abc\r\n", 32767)},
        {"Ascii32768", std::string(32768, 'z')},
        {"Serbian127", repeated(serbian, 127)},
        {"Serbian127AndACR", repeated(serbian, 127) + "\r"},
        {"Serbian128", repeated(serbian, 128)},
        {"SerbianCRAt127", with(repeated(serbian, 130), 127, "\r")},
        {"Serbian4096", repeated(serbian, 4096)},
        {"Serbian4097", repeated(serbian, 4097)},
        {"SerbianCRsAroundTheCut", with(with(repeated(mixed, 4100), 4097, "\r\n"), 4094, "\r")},
        {"SerbianCRJustBeforeTheCut", with(repeated(mixed, 4097), 4095, "\r")},
        {"SerbianCRsThroughout", repeated(mixed + "\r\n", 40000)},
        {"Serbian32767", repeated(serbian, 32767)},
        {"Serbian32768", repeated(mixed, 32768)},
        {"EveryHighByte", repeated(std::string("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B"
                                               "\x8C\x8D\x8E\x8F\x90\x91\x92\x93\x94\x95\x96\x97"
                                               "\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F\xA0\xA1\xA2\xA3"
                                               "\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF"
                                               "\xB0\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB"
                                               "\xBC\xBD\xBE\xBF\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7"
                                               "\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3"
                                               "\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF"
                                               "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB"
                                               "\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7"
                                               "\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF\r"),
                                   9000)},
        // Double-byte text for the Asian code pages: valid pairs, then a lone lead byte
        // after the cut (which changes how the whole text reads there).
        {"DoubleBytePairs", repeated("\x88\xA0\xB0\xA1\xA4\xA4 ", 10000)},
        {"DoubleByteLoneLeadAfterTheCut", repeated("\x88\xA0\xB0\xA1\xA4\xA4 ", 10000) + "\x81"},
        {"DoubleByteLoneLeadAtTheStart", "\x81" + repeated("\x88\xA0\xB0\xA1 ", 10000)},
    };
}

// These are the three ways a text reaches a cell. kRouteNames is indexed by the enum's value, so
// it must keep the same order.
enum class Route { Text, Value, ReferredValue };
constexpr const char* kRouteNames[] = {" as text", " as a value", " as a referred value"};

// Every character set the writer maps to a code page, and two that mean the system's.
constexpr std::int32_t kCharsets[] = {0,   1,   238, 204, 161, 162, 177, 178,
                                      186, 222, 128, 129, 130, 134, 136};

// For each character set, text case and route, one cell is written through the provider and one
// through the reference. The two serialized outputs must match byte for byte.
TEST(CellText, CutOnTheBytesHoldsWhatWideningTheWholeTextHeld) {
    test::TempDir dir;
    for (const std::int32_t charset : kCharsets) {
        for (const TextCase& c : textCases()) {
            for (const Route route : {Route::Text, Route::Value, Route::ReferredValue}) {
                const bool asValue = route != Route::Text;
                SCOPED_TRACE(std::string(c.name) + " in character set " + std::to_string(charset) +
                             kRouteNames[static_cast<int>(route)]);
                Provider p(dir.path() / "t.xls");
                TcxExportCellStyle base = xlstest::BaseStyle();
                base.CharacterSet = charset;
                p->AddBaseStyle(base);
                p->PrepareSheet(1, 1, false);
                if (route == Route::Text) {
                    p->PutText(0, 0, c.text);
                } else {
                    p->PutValue(0, 0,
                                route == Route::Value ? TcxExportValue::String(c.text)
                                                      : TcxExportValue::StringRef(c.text));
                }

                TcxXLSCellsData cells;
                cells.Prepare(1, 1);
                TcxXLSSharedStringTable strings;
                // For both value routes the reference gets the text already without CRs, so its
                // limits count none. Ascii255AndACR is therefore a LABEL as a value but a shared
                // string as text.
                putTextWhole(asValue ? withoutCR(c.text) : c.text, charset, cells, strings);
                const Written expected = written(cells, strings);
                const Written actual = written(p->CellStore(), p->SharedStrings());
                EXPECT_EQ(actual.cells, expected.cells);
                EXPECT_EQ(actual.strings, expected.strings);
            }
        }
    }
}

// Copying a referred value keeps pointing at the caller's characters, so that string must outlive
// every copy.
TEST(CellText, AReferredStringIsNotCopied) {
    const std::string text(100, 'x');
    const TcxExportValue value = TcxExportValue::StringRef(text);
    TcxExportValue copy;
    copy = value;
    EXPECT_EQ(copy.VarType(), TcxVarType::String);
    EXPECT_EQ(copy.AsString().data(), text.data());
}

TEST(CellText, WideTextIsCutAsBefore) {
    test::TempDir dir;
    const std::u16string serbian = u"\u0160\u010D\u0107 ";
    // Wide text follows the same rule in units: up to 127 units counted with CRs give a LABEL. So
    // 127 w's and a CR, 128 units, go to the table.
    const std::u16string cases[] = {
        std::u16string(127, u'w'),
        std::u16string(127, u'w') + u"\r",
        std::u16string(4097, u'\u0111'),
        std::u16string(4095, u'a') + u"\r\r\nb\u010Dc",
        std::u16string(u"\r\r"),
        [&] {
            std::u16string text;
            // Each block is six units, so the loop stops at 6667 blocks, 40002 units.
            while (text.size() < 40000)
                text += serbian + u"\r\n";
            return text;
        }(),
    };
    for (const std::u16string& text : cases) {
        SCOPED_TRACE(text.size());
        Provider p(dir.path() / "w.xls");
        TcxExportCellStyle base = xlstest::BaseStyle();
        p->AddBaseStyle(base);
        p->PrepareSheet(1, 1, false);
        p->PutWideText(0, 0, text);

        TcxXLSCellsData cells;
        cells.Prepare(1, 1);
        TcxXLSSharedStringTable strings;
        std::u16string kept = text;
        kept.erase(std::remove(kept.begin(), kept.end(), u'\r'), kept.end());
        if (text.size() <= 127) {
            cells.SetLabel16(0, kept);
        } else {
            cells.SetSharedString(0, strings.AddString(kept));
        }
        const Written expected = written(cells, strings);
        const Written actual = written(p->CellStore(), p->SharedStrings());
        EXPECT_EQ(actual.cells, expected.cells);
        EXPECT_EQ(actual.strings, expected.strings);
    }
}

// The single-byte answer must agree with the code-page conversion: every byte one unit,
// or some pair of bytes one character.
TEST(CellText, SingleByteCharsetsWidenEveryByteToOneUnit) {
    std::string everyByte;
    // Byte 0 is left out, and every other byte appears once.
    for (int b = 1; b < 256; ++b)
        everyByte.push_back(static_cast<char>(b));
    const auto somePairIsOneCharacter = [](std::int32_t charset) {
        // A multi-byte code page must turn some lead byte from 0x81 to 0xFE followed by 0xA1 into
        // one character. A single-byte set must give 255 units for the 255 bytes.
        for (int lead = 0x81; lead < 0xFF; ++lead) {
            const std::string pair{static_cast<char>(lead), '\xA1'};
            if (AnsiToWideByCharset(pair, charset).size() == 1)
                return true;
        }
        return false;
    };
    // Every value 0 to 255 is tried, not only those in kCharsets.
    for (std::int32_t charset = 0; charset < 256; ++charset) {
        SCOPED_TRACE(charset);
        if (CharsetIsSingleByte(charset)) {
            EXPECT_EQ(AnsiToWideByCharset(everyByte, charset).size(), everyByte.size());
        } else {
            EXPECT_TRUE(somePairIsOneCharacter(charset));
        }
    }
}

TEST(CellText, HeadWithoutCRKeepsTheFirstCharactersThatAreNotCR) {
    struct Case {
        std::string_view text;
        std::size_t limit;
        std::string_view head;
    } cases[] = {
        {"", 4, ""},       {"\r\r", 4, ""},      {"ab", 0, ""},           {"a\rb", 1, "a"},
        {"a\rb", 2, "ab"}, {"\r\rab\r", 1, "a"}, {"ab\r\ncd", 3, "ab\n"}, {"ab\r\ncd", 9, "ab\ncd"},
        {"abc", 2, "ab"},
    };
    // HeadWithoutCR counts only non-CR characters toward the limit and drops the CRs. For example,
    // \r\rab\r to 1 gives a, and ab\r\ncd to 3 gives ab and the LF.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " to " + std::to_string(c.limit));
        EXPECT_EQ(HeadWithoutCR(c.text, c.limit), c.head);
        // CountWithoutCR must equal the length left after every CR is removed.
        EXPECT_EQ(CountWithoutCR(c.text), withoutCR(std::string(c.text)).size());
    }
}

}  // namespace
