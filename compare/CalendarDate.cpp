/*
 * Converts dates to and from a count of days since 1 January 1970, writes them as day.month.year
 * labels, and reads such dates at the start of a text. makeDate holds the only range check, and
 * leadingDayMonthYear returns only dates it accepts.
 */
#include "compare/CalendarDate.h"

#include <cstdio>

namespace compare {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view digitRun(std::string_view text, size_t at) {
    size_t end = at;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return text.substr(at, end - at);
}

// Accumulates in an int; leadingDayMonthYear passes runs of at most four digits.
int numberOf(std::string_view digits) {
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

namespace {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // kDays[month - 1] requires month 1..12; makeDate checks the month before it calls this.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

// Counting years from March puts February last, so the leap day needs no special case. For 1 March
// 1970: y 1970, era 4, yearOfEra 370, dayOfYear 0, dayOfEra 135050 + 92 - 3 = 135139, and 584388 +
// 135139 - 719468 = 59.
std::int64_t CalendarDate::dayNumber() const {
    // Days from civil (proleptic Gregorian), years counted from March.
    const int y = month <= 2 ? year - 1 : year;
    // Floors the division for negative years, so years before 0 still fall into the right era.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return std::int64_t{era} * 146097 + dayOfEra - 719468;
}

// The inverse of dayNumber: adding 719468 counts from 1 March of year 0. For 59: days 719527, era
// 4, dayOfEra 135139, yearOfEra 370, dayOfYear 0, monthFromMarch 0, giving day 1, month 3, year
// 1970.
CalendarDate CalendarDate::fromDayNumber(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<int>(days - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthFromMarch = (5 * dayOfYear + 2) / 153;
    CalendarDate date;
    date.day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    date.month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    date.year = static_cast<int>(yearOfEra + era * 400) + (date.month <= 2 ? 1 : 0);
    return date;
}

std::string CalendarDate::label() const {
    char text[48];  // room for any three ints, so no truncation is possible
    std::snprintf(text, sizeof text, "%02d.%02d.%04d.", day, month, year);
    return text;
}

std::optional<CalendarDate> makeDate(int year, int month, int day) {
    if (year < 1900 || year > 2999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month)) {
        return std::nullopt;
    }
    return CalendarDate{year, month, day};
}

std::optional<CalendarDate> leadingDayMonthYear(std::string_view text) {
    const std::string_view day = digitRun(text, 0);
    // The day is one or two digits followed directly by a dot; day.size() < text.size() keeps the
    // index inside the text.
    if (day.empty() || day.size() > 2 || day.size() >= text.size() || text[day.size()] != '.')
        return std::nullopt;
    const size_t monthAt = day.size() + 1;
    const std::string_view month = digitRun(text, monthAt);
    // yearAt is one past the dot after the month. For "1.3.2026": day at 0, month at 2, text[3] is
    // '.', yearAt 4.
    const size_t yearAt = monthAt + month.size() + 1;
    if (month.empty() || month.size() > 2 || yearAt > text.size() || text[yearAt - 1] != '.')
        return std::nullopt;
    const std::string_view year = digitRun(text, yearAt);
    // Exactly four year digits are required; a fifth digit rejects the date rather than being cut
    // off. A trailing dot is allowed because digitRun stops before it.
    if (year.size() != 4)
        return std::nullopt;
    return makeDate(numberOf(year), numberOf(month), numberOf(day));
}

}  // namespace compare
