#pragma once
// What a register page says before its shareholder table: the date of the state it shows
// ("stanje na dan 01.10.2026"). Fed with the page's bytes in pieces, it keeps only the
// part before the table's last column heading, and at most kMaxHeadBytes of it.

#include <optional>
#include <string>
#include <string_view>

#include "history/Date.h"

namespace history {

class PageHead {
  public:
    static constexpr size_t kMaxHeadBytes = 1 << 20;

    void feed(std::string_view bytes);
    // The date after the first "na dan" of the head, when one follows it.
    std::optional<CalendarDate> statedDate() const;

  private:
    bool done_ = false;
    std::string upperHead_;  // upper-cased ASCII letters, the other bytes as they are
};

}  // namespace history
