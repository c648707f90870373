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
    const std::string_view taken = bytes.substr(0, kMaxHeadBytes - upperHead_.size());
    // The table's start is sought before anything is copied: the rest of the page, most of
    // it, is not kept.
    const size_t tableAt = tableStartAfter(taken);
    if (tableAt < upperHead_.size()) {
        upperHead_.resize(tableAt);
        head_.resize(tableAt);
        done_ = true;
        return;
    }
    const std::string_view kept =
        tableAt == std::string::npos ? taken : taken.substr(0, tableAt - upperHead_.size());
    head_.append(kept);
    const size_t oldSize = upperHead_.size();
    upperHead_.resize(oldSize + kept.size());
    std::transform(kept.begin(), kept.end(), upperHead_.begin() + static_cast<long>(oldSize),
                   upperAscii);
    done_ = tableAt != std::string::npos || upperHead_.size() >= kMaxHeadBytes;
}

size_t PageHead::tableStartAfter(std::string_view taken) const {
    // One that begins in the head so far and ends in `taken`.
    const size_t tailStart =
        upperHead_.size() >= kTableStart.size() ? upperHead_.size() - kTableStart.size() + 1 : 0;
    std::string joint = upperHead_.substr(tailStart);
    if (!joint.empty()) {
        const std::string_view start = taken.substr(0, kTableStart.size() - 1);
        for (char c : start)
            joint.push_back(upperAscii(c));
        const size_t at = joint.find(kTableStart);
        if (at != std::string::npos)
            return tailStart + at;
    }
    // One within `taken`: at a "%" the upper-cased bytes after which spell the rest.
    for (size_t at = taken.find(kTableStart[0]); at != std::string_view::npos;
         at = taken.find(kTableStart[0], at + 1)) {
        if (taken.size() - at < kTableStart.size())
            break;
        size_t matched = 1;
        while (matched < kTableStart.size() &&
               upperAscii(taken[at + matched]) == kTableStart[matched])
            ++matched;
        if (matched == kTableStart.size())
            return upperHead_.size() + at;
    }
    return std::string::npos;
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
