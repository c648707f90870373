/*
 * Collects the upper-cased start of a register page and finds the date stated there. feed appends
 * each piece until the table's last column heading turns up or kMaxHeadBytes are kept, and cuts
 * the heading off. statedDate scans only what was kept, so it gives its full answer only after the
 * last feed.
 */
#include "history/PageHead.h"

#include <algorithm>

namespace history {
namespace {

// The table's last column heading, as the register page reader finds it.
constexpr std::string_view kTableStart = "% OD UKUPNE EMISIJE";
constexpr std::string_view kStatedOn = "NA DAN";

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
    // The search starts 18 bytes back so that a heading split across two pieces is still found.
    // With 100 bytes kept, it starts at 82, where a match needs at least one new byte.
    const size_t searchFrom =
        upperHead_.size() >= kTableStart.size() ? upperHead_.size() - kTableStart.size() + 1 : 0;
    const size_t room = kMaxHeadBytes - upperHead_.size();
    const std::string_view taken = bytes.substr(0, room);
    const size_t oldSize = upperHead_.size();
    upperHead_.resize(oldSize + taken.size());
    std::transform(taken.begin(), taken.end(), upperHead_.begin() + static_cast<long>(oldSize),
                   upperAscii);
    const size_t tableAt = upperHead_.find(kTableStart, searchFrom);
    if (tableAt != std::string::npos) {
        // Drops the heading and everything after it; done_ then makes later pieces do nothing.
        upperHead_.resize(tableAt);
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
                // An unclosed tag stops the skipping, and the date is then tried at the '<'.
                if (close == std::string_view::npos)
                    break;
                next = close + 1;
            } else {
                break;
            }
        }
        // When no date follows, the search goes on to the next "NA DAN".
        if (auto date = leadingDayMonthYear(head.substr(next)))
            return date;
    }
    return std::nullopt;
}

}  // namespace history
