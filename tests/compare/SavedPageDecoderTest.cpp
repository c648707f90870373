/*
 * Tests the decoder that turns a saved page back into its UTF-8 HTML when it is fed in pieces of
 * any size. The page may be plain, MIME-wrapped in quoted-printable or base64, or UTF-16. Input
 * that is no such save passes through unchanged. The quoted-printable and base64 helpers are also
 * checked alone, and the holder list is read from every saved form.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "compare/CRHoV_Util.h"
#include "compare/SavedPageDecoder.h"
#include "compare/detail/MimePage.h"

namespace compare {
namespace {

const std::filesystem::path kPages =
    std::filesystem::path(STANJOMER_SOURCE_DIR) / "tests/compare/pages";

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The decoded page, the file fed in pieces of `pieceSize` bytes.
std::string decoded(const std::string& bytes, size_t pieceSize) {
    std::string page;
    // Each decoded piece is appended. finish() follows the last piece so the decoder can emit what
    // it still holds.
    SavedPageDecoder decoder([&](std::string_view piece) { page.append(piece); });
    for (size_t at = 0; at < bytes.size(); at += pieceSize)
        decoder.feed(std::string_view(bytes).substr(at, pieceSize));
    decoder.finish();
    return page;
}

// Drops the carriage returns a single-file save writes before its line feeds: the
// reader drops them too.
std::string withoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

class SavedPageFile : public testing::TestWithParam<const char*> {};

// Single-file saves and UTF-16 pages were read as pages without a table.
TEST_P(SavedPageFile, DecodesToThePageSavedAsUtf8Html) {
    const std::string html = fileBytes(kPages / "stanje.htm");
    const std::string bytes = fileBytes(kPages / GetParam());
    // One-byte pieces split every escape, line break and UTF-16 unit, while 1 << 20 takes smaller
    // files in a single piece.
    for (size_t pieceSize : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{1} << 20})
        EXPECT_EQ(withoutCarriageReturns(decoded(bytes, pieceSize)), html) << pieceSize;

    const TMy_FirmaArray list = ReadFirmaArray(kPages / GetParam());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Name,
              "\x8AUMADIJA = \xC8"
              "A\xC8"
              "AK D.O.O.");
    // 2147483649 is past the 32-bit range, so counts must be read as 64-bit.
    EXPECT_EQ(list[0].Cnt, std::int64_t{2147483649});
    EXPECT_EQ(list[1].Ord, 2);
    EXPECT_EQ(list[1].Cnt, 1500);
}

INSTANTIATE_TEST_SUITE_P(Saves, SavedPageFile,
                         testing::Values("stanje.htm", "stanje-qp.mht", "stanje-base64.mhtml",
                                         "stanje-utf16le.htm", "stanje-utf16be.htm"));

TEST(SavedPageDecoder, PassesOtherFilesAsTheyAre) {
    const char* const files[] = {
        "",
        "<html>",
        "\xEF\xBB\xBF<html>",        // a UTF-8 byte-order mark stays for the reader
        "Subject: x\r\n\r\n<html>",  // headers without a page's Content-Type
        "Content-Type: text/plain\n\n<p>",
        "Napomena: ovo nije poruka\nvec tekst\n",    // a line that is no header
        "Content-Type: multipart/related\n\n--x\n",  // no boundary
        "\xFF",                                      // half a byte-order mark
    };
    for (const char* file : files) {
        for (size_t pieceSize : {size_t{1}, size_t{64}})
            EXPECT_EQ(decoded(file, pieceSize), file) << file;
    }
}

TEST(SavedPageDecoder, ReadsAMessageWithoutAnHtmlPartAsItIs) {
    const std::string message =
        "Content-Type: multipart/related; boundary=b\n\n--b\nContent-Type: text/css\n\nx\n--b--\n";
    EXPECT_EQ(decoded(message, 5), message);
}

TEST(SavedPageDecoder, TakesTheHtmlOfASingleHtmlMessageAndOfACutMultipart) {
    // Without a transfer-encoding header the body is taken as it is, so =3D stays. With the header
    // written as Quoted-Printable, =3D is decoded and the soft break joins B and C.
    EXPECT_EQ(decoded("Content-Type: text/html\r\n\r\n<p>A=3D</p>", 4), "<p>A=3D</p>");
    EXPECT_EQ(decoded("Content-Type: text/html\nContent-Transfer-Encoding: Quoted-Printable\n\n"
                      "<p>A=3DB=\nC</p>",
                      3),
              "<p>A=BC</p>");
    EXPECT_EQ(decoded("Content-Type: multipart/related; boundary=\"b\"\n\n--b\n"
                      "Content-Type: text/html\n\n<p>cut",
                      2),
              "<p>cut");
}

TEST(SavedPageDecoder, Utf16UnpairedSurrogatesAndAHalfUnitBecomeReplacementCharacters) {
    // The explicit length keeps the zero bytes. After the mark come A, a lone high surrogate, B, a
    // lone low surrogate, a valid pair and one leftover byte.
    const std::string le(
        "\xFF\xFE"
        "A\0"
        "\x00\xD8"
        "B\0"
        "\x00\xDC"
        "\x3D\xD8\x00\xDE"
        "C",
        15);
    EXPECT_EQ(decoded(le, 1),
              "A\xEF\xBF\xBD"
              "B\xEF\xBF\xBD\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

TEST(QuotedPrintable, DecodesEscapesAndSoftBreaksAndDropsTransportBlanks) {
    // Lower-case hex is accepted and soft breaks go with either line ending. Blanks before a line
    // end are dropped, while =4 before a line end and =ZZ are no escapes and stay.
    EXPECT_EQ(detail::decodeQuotedPrintable("a=C5=a0b=\r\nc  \r\nd=\ne=4\n=ZZ"),
              "a\xC5\xA0"
              "bc\r\nde=4\n=ZZ");
}

TEST(Base64, SkipsLineBreaksAndStopsAtPadding) {
    // Text after the padding, QUJD here, is ignored.
    EXPECT_EQ(detail::decodeBase64("PHA+\r\nxaA=\r\nQUJD"), "<p>\xC5\xA0");
}

}  // namespace
}  // namespace compare
