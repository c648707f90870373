#include "compare/PageHead.h"

#include <algorithm>

#include "compare/detail/NameText.h"
#include "compare/detail/RegisterPageCells.h"

namespace compare {
namespace {

// The table's last column heading, as the register page reader finds it.
constexpr std::string_view kTableStart = "% OD UKUPNE EMISIJE";
constexpr std::string_view kStatedOn = "NA DAN";
constexpr std::string_view kIssuer = "EMITENT:";

char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

void PageHead::feed(std::string_view bytes) {
    if (done_)
        return;
    const size_t searchFrom =
        upperHead_.size() >= kTableStart.size() ? upperHead_.size() - kTableStart.size() + 1 : 0;
    const size_t room = kMaxHeadBytes - upperHead_.size();
    const std::string_view taken = bytes.substr(0, room);
    const size_t oldSize = upperHead_.size();
    head_.append(taken);
    upperHead_.resize(oldSize + taken.size());
    std::transform(taken.begin(), taken.end(), upperHead_.begin() + static_cast<long>(oldSize),
                   upperAscii);
    const size_t tableAt = upperHead_.find(kTableStart, searchFrom);
    if (tableAt != std::string::npos) {
        upperHead_.resize(tableAt);
        head_.resize(tableAt);
        done_ = true;
    } else if (upperHead_.size() >= kMaxHeadBytes) {
        done_ = true;
    }
}

std::optional<CalendarDate> PageHead::statedDate() const {
    const std::string_view head = upperHead_;
    for (size_t at = head.find(kStatedOn); at != std::string_view::npos;
         at = head.find(kStatedOn, at + 1)) {
        // "na dan" as words: not the end of a longer word.
        if (at > 0 && head[at - 1] >= 'A' && head[at - 1] <= 'Z')
            continue;
        size_t next = at + kStatedOn.size();
        // Blanks and tags (a bold date) may stand between the words and the date.
        while (next < head.size()) {
            if (isBlank(head[next])) {
                ++next;
            } else if (head[next] == '<') {
                const size_t close = head.find('>', next);
                if (close == std::string_view::npos)
                    break;
                next = close + 1;
            } else {
                break;
            }
        }
        if (auto date = leadingDayMonthYear(head.substr(next)))
            return date;
    }
    return std::nullopt;
}

// Tags are taken out before the cut at ",", so a "," inside a tag does not end the name.
std::optional<std::string> PageHead::issuer() const {
    const size_t at = upperHead_.find(kIssuer);
    if (at == std::string::npos)
        return std::nullopt;
    std::string_view line = std::string_view(head_).substr(at + kIssuer.size());
    line = line.substr(0, line.find_first_of("\r\n"));
    std::string text;
    while (!line.empty()) {
        const size_t open = line.find('<');
        text.append(line.substr(0, open));
        if (open == std::string_view::npos)
            break;
        const size_t close = line.find('>', open);
        line = close == std::string_view::npos ? std::string_view() : line.substr(close + 1);
    }
    text.resize(std::min(text.size(), text.find(',')));
    // Framed as a cell's item ("> text <"): the text holds no "<" of its own.
    std::string name = detail::nameOfCell(">" + text + "<", pageIsUtf8_);
    if (name.empty())
        return std::nullopt;
    return name;
}

}  // namespace compare
