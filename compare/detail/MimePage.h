#pragma once
// A browser's single-file save (a MIME message, .mht or .mhtml): recognising one by its
// first bytes and taking the page out of it.

#include <optional>
#include <string>
#include <string_view>

namespace compare::detail {

enum class MimeStart {
    NotMime,   // read the file as it is
    Mime,      // a message holding a page
    NeedMore,  // its header block has not ended yet
};

// Whether a file beginning with `start` is a MIME message whose Content-Type is text/html
// or multipart (with a boundary), its header block ending within the first 64 KiB.
// `atEnd`: `start` is the whole file.
MimeStart classifyMimeStart(std::string_view start, bool atEnd);

// The page such a message holds: the first text/html part (searched depth-first through
// nested multiparts), its transfer encoding undone; nothing when it holds none.
std::optional<std::string> pageOfMimeMessage(std::string_view message);

std::string decodeQuotedPrintable(std::string_view text);
std::string decodeBase64(std::string_view text);

}  // namespace compare::detail
