/*
 * Helpers that copy or count a cell's text without its carriage returns, in single-byte or UTF-16
 * form, and tell whether a font character set reads one byte per character.
 */
#include "export/detail/cxXLSCellText.h"

#include <algorithm>

#include "export/cxExport.h"
#include "platform/CodePage.h"

namespace cx::detail {
namespace {

template <typename Char>
std::basic_string<Char> headWithoutCR(std::basic_string_view<Char> text, std::size_t limit) {
    std::basic_string<Char> head;
    head.reserve(std::min(text.size(), limit));
    // With "ab\rcd" and a limit of 3, "ab" is appended whole, then one character of "cd", giving
    // "abc"; the loop stops once the head reaches the limit or the text runs out.
    for (std::size_t i = 0; i < text.size() && head.size() < limit;) {
        // Runs between CRs are appended whole.
        std::size_t end = text.find(Char('\r'), i);
        if (end == std::basic_string_view<Char>::npos)
            end = text.size();
        head.append(text.substr(i, std::min(end - i, limit - head.size())));
        i = end + 1;
    }
    return head;
}

}  // namespace

std::string HeadWithoutCR(std::string_view text, std::size_t limit) {
    return headWithoutCR(text, limit);
}

std::u16string HeadWithoutCR(std::u16string_view text, std::size_t limit) {
    return headWithoutCR(text, limit);
}

std::size_t CountWithoutCR(std::string_view text) {
    return text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
}

bool CharsetIsSingleByte(std::int32_t charset) {
    return !platform::isMultiByteCodePage(CharsetCodePage(charset));
}

}  // namespace cx::detail
