// Taking the page out of a MIME message (RFC 2045/2046, as browsers write single-file
// saves): header blocks, multipart bodies split at their boundaries, quoted-printable and
// base64 bodies.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compare/detail/MimePage.h"

namespace compare::detail {
namespace {

// A header block that ends past this byte is no single-file save's: the file is read as
// it is.
constexpr size_t kMaxHeaderBlock = 1 << 16;
// Multiparts nested deeper than this are not searched.
constexpr int kMaxNesting = 8;

// Lower-cases ASCII letters only; bytes above 127 compare as they are.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

// '\r' counts as a blank, so a CR left before a line feed is trimmed with the other blanks.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmedBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Printable ASCII except ':'. classifyMimeStart also applies it to the first byte, so a file
// starting with a blank, a line break or a byte above 126 (such as a UTF-8 byte order mark) is not
// MIME.
bool isFieldNameChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 33 && byte <= 126 && c != ':';
}

// Parsing stops at the first bad line with wellFormed false. bodyStart is the offset just after
// the empty line, or the text's size when none came.
struct HeaderBlock {
    bool wellFormed = true;
    bool complete = false;  // an empty line ended it
    size_t bodyStart = 0;
    std::string contentType;
    std::string transferEncoding;
};

// The header block at the start of `text`: "Name: value" lines, continued by lines that
// begin with a blank, up to the first empty line. Not complete when `text` ends first.
HeaderBlock readHeaderBlock(std::string_view text) {
    HeaderBlock block;
    // last points at the value the next continuation line extends; fields other than the two kept
    // go to ignored, so their continuations also have a target.
    std::string* last = nullptr;
    std::string ignored;
    size_t at = 0;
    while (at < text.size()) {
        const size_t lineFeed = text.find('\n', at);
        if (lineFeed == std::string_view::npos)
            break;  // a line not ended yet is judged when it ends
        std::string_view line = text.substr(at, lineFeed - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const size_t next = lineFeed + 1;
        // After the CR is removed, an empty line ends the block, so CRLF and LF endings both work.
        if (line.empty()) {
            block.complete = true;
            block.bodyStart = next;
            return block;
        }
        if (line.front() == ' ' || line.front() == '\t') {
            // A continuation line with no field before it makes the block malformed.
            if (!last) {
                block.wellFormed = false;
                return block;
            }
            // The line is appended with its leading blank, so a folded value keeps a separator
            // between its pieces.
            last->append(line);
        } else {
            const size_t colon = line.find(':');
            // colon 0 means an empty field name; no colon means the line is not a field.
            if (colon == 0 || colon == std::string_view::npos) {
                block.wellFormed = false;
                return block;
            }
            const std::string_view name = line.substr(0, colon);
            for (char c : name) {
                if (!isFieldNameChar(c)) {
                    block.wellFormed = false;
                    return block;
                }
            }
            last = equalsIgnoringCase(name, "Content-Type")                ? &block.contentType
                   : equalsIgnoringCase(name, "Content-Transfer-Encoding") ? &block.transferEncoding
                                                                           : &ignored;
            // The value keeps its leading blanks, which mediaTypeOf and boundaryOf trim later. A
            // repeated field overwrites the earlier value.
            last->assign(line.substr(colon + 1));
            // Clearing after the assign drops an ignored field's value at once; only its
            // continuation lines collect there until the next field.
            ignored.clear();
        }
        at = next;
    }
    // The text ended before an empty line: complete stays false and bodyStart is the end.
    block.bodyStart = text.size();
    return block;
}

// The media type of a Content-Type value, lower-cased ("text/html").
std::string mediaTypeOf(std::string_view contentType) {
    // The text before the first ';', trimmed and lower-cased: " Text/HTML; charset=utf-8" gives
    // "text/html".
    std::string type(trimmedBlanks(contentType.substr(0, contentType.find(';'))));
    for (char& c : type)
        c = lowerAscii(c);
    return type;
}

// The boundary parameter of a Content-Type value, its quotes removed; empty when none.
std::string boundaryOf(std::string_view contentType) {
    // Walks the ';'-separated parameters; the first one named boundary, in any case, wins. For
    // `multipart/related; type="text/html"; boundary="b1"` the result is b1.
    size_t at = contentType.find(';');
    while (at != std::string_view::npos) {
        const size_t next = contentType.find(';', at + 1);
        const std::string_view parameter = trimmedBlanks(contentType.substr(
            at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1));
        const size_t equals = parameter.find('=');
        if (equals != std::string_view::npos &&
            equalsIgnoringCase(trimmedBlanks(parameter.substr(0, equals)), "boundary")) {
            std::string_view value = trimmedBlanks(parameter.substr(equals + 1));
            // Quotes are removed only when they stand at both ends.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return std::string(value);
        }
        at = next;
    }
    return {};
}

// Only HTML, or a multipart that names a boundary, makes a header block worth reading as a saved
// page.
bool holdsPage(const HeaderBlock& block) {
    const std::string type = mediaTypeOf(block.contentType);
    return type == "text/html" ||
           (type.starts_with("multipart/") && !boundaryOf(block.contentType).empty());
}

// The parts of a multipart body: between the lines "--boundary", each without the line
// break before the next such line, up to the line "--boundary--" (or the end of a cut
// file).
std::vector<std::string_view> partsOf(std::string_view body, std::string_view boundary) {
    // A line is a delimiter only when nothing but blanks follows "--boundary" (and an optional
    // "--"), so a longer boundary that starts with the same text does not split the body.
    const std::string delimiter = "--" + std::string(boundary);
    std::vector<std::string_view> parts;
    // partStart stays npos until the first delimiter, so the preamble before it is never a part.
    size_t partStart = std::string_view::npos;
    size_t at = 0;
    while (at < body.size()) {
        const size_t lineFeed = body.find('\n', at);
        const size_t end = lineFeed == std::string_view::npos ? body.size() : lineFeed;
        const std::string_view line = body.substr(at, end - at);
        const size_t next = lineFeed == std::string_view::npos ? body.size() : lineFeed + 1;
        if (line.starts_with(delimiter)) {
            std::string_view rest = line.substr(delimiter.size());
            const bool closing = rest.starts_with("--");
            if (closing)
                rest.remove_prefix(2);
            if (trimmedBlanks(rest).empty()) {
                if (partStart != std::string_view::npos) {
                    // The line break before a delimiter belongs to the delimiter, so one LF or
                    // CRLF is cut from the end of the part.
                    size_t partEnd = at;
                    if (partEnd > partStart && body[partEnd - 1] == '\n')
                        --partEnd;
                    if (partEnd > partStart && body[partEnd - 1] == '\r')
                        --partEnd;
                    parts.push_back(body.substr(partStart, partEnd - partStart));
                }
                // Whatever follows the closing delimiter is ignored.
                if (closing)
                    return parts;
                partStart = next;
            }
        }
        at = next;
    }
    // A file cut before its closing line keeps its last part, unless the body ends right after the
    // delimiter line, where partStart equals the size.
    if (partStart != std::string_view::npos && partStart < body.size())
        parts.push_back(body.substr(partStart));
    return parts;
}

std::string decodedBody(std::string_view body, std::string_view transferEncoding) {
    // mediaTypeOf is reused to trim and lower-case the encoding; any other encoding, or none,
    // leaves the body as it is.
    const std::string encoding = mediaTypeOf(transferEncoding);
    if (encoding == "quoted-printable")
        return decodeQuotedPrintable(body);
    if (encoding == "base64")
        return decodeBase64(body);
    return std::string(body);
}

// Searches depth-first, and the first text/html entity in part order is the page. HTML is returned
// at any depth; only multiparts at depth kMaxNesting or deeper end the search.
std::optional<std::string> pageOfEntity(const HeaderBlock& block, std::string_view body,
                                        int depth) {
    const std::string type = mediaTypeOf(block.contentType);
    if (type == "text/html")
        return decodedBody(body, block.transferEncoding);
    const std::string boundary = boundaryOf(block.contentType);
    if (!type.starts_with("multipart/") || boundary.empty() || depth >= kMaxNesting)
        return std::nullopt;
    for (std::string_view part : partsOf(body, boundary)) {
        const HeaderBlock partBlock = readHeaderBlock(part);
        // A part whose header is broken or unfinished is skipped and the search goes on.
        if (!partBlock.wellFormed || !partBlock.complete)
            continue;
        if (auto page = pageOfEntity(partBlock, part.substr(partBlock.bodyStart), depth + 1))
            return page;
    }
    return std::nullopt;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

// Judges a file from its first bytes before all of it is read: NeedMore asks for more bytes, and
// atEnd says none will follow.
MimeStart classifyMimeStart(std::string_view start, bool atEnd) {
    if (start.empty())
        return atEnd ? MimeStart::NotMime : MimeStart::NeedMore;
    // Text such as "<!DOCTYPE html>" passes this test but fails in readHeaderBlock: it has no
    // colon, and the blank is not a field name character.
    if (!isFieldNameChar(start.front()))
        return MimeStart::NotMime;
    const HeaderBlock block = readHeaderBlock(start);
    if (!block.wellFormed)
        return MimeStart::NotMime;
    if (!block.complete) {
        // An unfinished block asks for more only while more may come and fewer than
        // kMaxHeaderBlock bytes have been seen.
        return atEnd || start.size() >= kMaxHeaderBlock ? MimeStart::NotMime : MimeStart::NeedMore;
    }
    // A complete block whose body starts past kMaxHeaderBlock is also rejected.
    return block.bodyStart <= kMaxHeaderBlock && holdsPage(block) ? MimeStart::Mime
                                                                  : MimeStart::NotMime;
}

// A whole header block is required; the body after it is searched for the page.
std::optional<std::string> pageOfMimeMessage(std::string_view message) {
    const HeaderBlock block = readHeaderBlock(message);
    if (!block.wellFormed || !block.complete)
        return std::nullopt;
    return pageOfEntity(block, message.substr(block.bodyStart), 0);
}

// Line breaks stay as they are; "=" at a line's end joins it to the next; the blanks a
// line ends with were added in transport and go.
std::string decodeQuotedPrintable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t lineFeed = text.find('\n', at);
        const size_t end = lineFeed == std::string_view::npos ? text.size() : lineFeed;
        std::string_view line = text.substr(at, end - at);
        std::string_view lineBreak = lineFeed == std::string_view::npos ? "" : "\n";
        // A CR counts as part of the line break only when a LF follows it.
        if (!line.empty() && line.back() == '\r' && lineFeed != std::string_view::npos) {
            line.remove_suffix(1);
            lineBreak = "\r\n";
        }
        // Trailing blanks are stripped first, so a soft break "=" followed by blanks is still
        // recognised.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        // A soft line break joins the line to the next, so no line break is written.
        if (!line.empty() && line.back() == '=') {
            line.remove_suffix(1);
            lineBreak = "";
        }
        for (size_t i = 0; i < line.size(); ++i) {
            // i + 2 < line.size() guarantees both hex digits exist. "A=3DB" gives "A=B", while a
            // "=" without two hex digits after it is copied as is.
            if (line[i] == '=' && i + 2 < line.size() && hexValue(line[i + 1]) >= 0 &&
                hexValue(line[i + 2]) >= 0) {
                out.push_back(
                    static_cast<char>(hexValue(line[i + 1]) * 16 + hexValue(line[i + 2])));
                i += 2;
            } else {
                out.push_back(line[i]);
            }
        }
        out.append(lineBreak);
        at = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
    }
    return out;
}

// Characters outside the alphabet (line breaks) are skipped; "=" ends the data.
std::string decodeBase64(std::string_view text) {
    // Each character adds 6 bits, and a byte is written whenever 8 have gathered. For "TWE=": T
    // and W give 12 bits, writing 77 ('M') with 4 left; E brings that to 10, writing 97 ('a') with
    // 2 left; then '=' stops.
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (char c : text) {
        if (c == '=')
            break;
        const int value = base64Value(c);
        if (value < 0)
            continue;
        // At most the low 12 bits are ever read, and the unsigned shift drops the higher ones
        // without overflow.
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
        }
    }
    return out;
}

}  // namespace compare::detail
