/*
 * Sends a saved page's bytes to the sink according to how the file starts. While the kind is
 * undecided, pieces are held until decide() recognises a UTF-16 mark, a MIME message or anything
 * else. From then on, feed passes pieces straight through, converts them, or keeps holding them
 * for a MIME message. finish() must follow the last feed, to flush a start that is still held, the
 * converter's tail or the whole message.
 */
#include "compare/SavedPageDecoder.h"

#include <optional>
#include <utility>

#include "compare/detail/MimePage.h"

namespace compare {
namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

}  // namespace

void SavedPageDecoder::decide(bool atEnd) {
    // Waits while fewer than two bytes are held and the file may go on, but only if the first byte
    // could begin a mark. A lone "\xFF" waits; a lone "<" goes on to the MIME check.
    if (held_.size() < kUtf16LeMark.size() && !atEnd &&
        (held_.empty() || held_[0] == kUtf16LeMark[0] || held_[0] == kUtf16BeMark[0])) {
        return;
    }
    if (held_.starts_with(kUtf16LeMark) || held_.starts_with(kUtf16BeMark)) {
        kind_ = Kind::Utf16;
        utf16_ = detail::Utf16ToUtf8(held_.starts_with(kUtf16BeMark));
        // Both marks are two bytes long, so the mark is skipped the same way either way.
        const std::string_view rest = std::string_view(held_).substr(kUtf16LeMark.size());
        utf16_.convert(rest, converted_);
        held_.clear();
        if (!converted_.empty())
            sink_(converted_);
        // converted_ is reused for every piece, so a sink must copy whatever it keeps.
        converted_.clear();
        return;
    }
    switch (detail::classifyMimeStart(held_, atEnd)) {
        case detail::MimeStart::NeedMore:
            return;
        case detail::MimeStart::Mime:
            // The message stays in held_ until finish().
            kind_ = Kind::Mime;
            return;
        case detail::MimeStart::NotMime:
            kind_ = Kind::AsItIs;
            if (!held_.empty())
                sink_(held_);
            // Swapping with an empty string frees held_'s memory, which clear() would keep.
            std::string().swap(held_);
            return;
    }
}

void SavedPageDecoder::feed(std::string_view bytes) {
    switch (kind_) {
        case Kind::AsItIs:
            sink_(bytes);
            return;
        case Kind::Utf16:
            utf16_.convert(bytes, converted_);
            if (!converted_.empty())
                sink_(converted_);
            converted_.clear();
            return;
        case Kind::Mime:
            held_.append(bytes);
            return;
        case Kind::Undecided:
            break;
    }
    // The usual page is decided by its first piece and passes without a copy.
    if (held_.empty() && isPlainStart(bytes)) {
        kind_ = Kind::AsItIs;
        sink_(bytes);
        return;
    }
    held_.append(bytes);
    decide(false);
}

bool SavedPageDecoder::isPlainStart(std::string_view start) {
    // An empty piece is not treated as plain; it goes to the holding path instead.
    return !start.empty() && start[0] != kUtf16LeMark[0] && start[0] != kUtf16BeMark[0] &&
           detail::classifyMimeStart(start, false) == detail::MimeStart::NotMime;
}

void SavedPageDecoder::finish() {
    // A file that ends while still undecided, such as a one-byte file, is decided here.
    if (kind_ == Kind::Undecided)
        decide(true);
    if (kind_ == Kind::Utf16) {
        utf16_.finish(converted_);
        if (!converted_.empty())
            sink_(converted_);
        converted_.clear();
    } else if (kind_ == Kind::Mime) {
        // A message without an HTML part is read as it is, as before.
        std::optional<std::string> page = detail::pageOfMimeMessage(held_);
        if (page) {
            std::string().swap(held_);
            if (!page->empty())
                sink_(*page);
        } else if (!held_.empty()) {
            sink_(held_);
        }
    }
    // Any feed after finish() passes straight through.
    kind_ = Kind::AsItIs;
}

}  // namespace compare
