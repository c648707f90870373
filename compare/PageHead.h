#pragma once
// What a register page says before its shareholder table: its issuer ("Emitent: ...") and
// the date of the state it shows ("stanje na dan 01.10.2026"). Fed with the page's bytes
// in pieces, it keeps only the part before the table's last column heading, and at most
// kMaxHeadBytes of it.

#include <optional>
#include <string>
#include <string_view>

#include "compare/CalendarDate.h"

namespace compare {

// Which page a page is: its issuer and the date it states, each when the page gives it.
struct PageIdentity {
    std::optional<std::string> issuer;
    std::optional<CalendarDate> date;
    bool operator==(const PageIdentity&) const = default;
};

class PageHead {
  public:
    static constexpr size_t kMaxHeadBytes = 1 << 20;

    void feed(std::string_view bytes);
    // The date after the first "na dan" of the head, when one follows it.
    std::optional<CalendarDate> statedDate() const;
    // The text after the first "Emitent:" of the head up to the next "," or the end of its
    // line, without its tags, read as a name cell's text is; nothing when that is empty.
    std::optional<std::string> issuer() const;
    PageIdentity identity() const { return {issuer(), statedDate()}; }
    // Whether the whole page, not only its head, is valid UTF-8 (the reader tells it once
    // the page is scanned): the issuer's characters are read as the names' are.
    void setPageIsUtf8(bool isUtf8) { pageIsUtf8_ = isUtf8; }

  private:
    // Where, in the head so far followed by `taken`, the table's last column heading
    // starts; npos when it does not end in them.
    size_t tableStartAfter(std::string_view taken) const;

    bool done_ = false;
    bool pageIsUtf8_ = true;
    std::string head_;       // as saved
    std::string upperHead_;  // upper-cased ASCII letters, the other bytes as they are
};

}  // namespace compare
