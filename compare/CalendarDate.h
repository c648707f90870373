#pragma once
// Calendar dates of register pages, as a day number that orders them and a label
// "01.03.2026." (as the grids write dates).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace compare {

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

// The digits of dates as pages and file names write them: an ASCII digit, the run of
// digits starting at `at`, and the value of a short run.
bool isDigit(char c);
std::string_view digitRun(std::string_view text, size_t at);
int numberOf(std::string_view digits);

// A date written as day.month.year (1.3.2026, 01.03.2026.) at the start of `text`.
std::optional<CalendarDate> leadingDayMonthYear(std::string_view text);

}  // namespace compare
