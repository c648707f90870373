#pragma once
// Calendar dates of snapshots: the date a page states, one in a file name, or a file's
// modification time, as a day number that orders them and a label "01.03.2026.".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace history {

struct CalendarDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    // Days since 1 January 1970.
    std::int64_t dayNumber() const;
    static CalendarDate fromDayNumber(std::int64_t days);
    // "01.03.2026."
    std::string label() const;
    bool operator==(const CalendarDate&) const = default;
};

// A real date of the Gregorian calendar (years 1900 to 2999, as registers hold).
std::optional<CalendarDate> makeDate(int year, int month, int day);

// The first date in a file name written as 2026-03-01, 20260301, 01.03.2026 or 1.3.2026.
// (digits that run on into more digits are not a date).
std::optional<CalendarDate> dateInFileName(std::string_view fileName);

// A date written as day.month.year (1.3.2026, 01.03.2026.) at the start of `text`.
std::optional<CalendarDate> leadingDayMonthYear(std::string_view text);

}  // namespace history
