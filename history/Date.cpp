/*
 * Finds the first date in a file name by trying each run of digits, from its first digit, in turn
 * as yyyymmdd, as yyyy-mm-dd, or as a day-month-year form.
 */
#include "history/Date.h"

namespace history {
namespace {

using compare::digitRun;
using compare::isDigit;
using compare::numberOf;

// yyyy-mm-dd at `at`, where a run of four digits starts.
std::optional<CalendarDate> isoDateAt(std::string_view text, size_t at) {
    // Needs exactly four year digits, room for all ten characters, dashes at offsets 4 and 7, and
    // two-digit month and day; makeDate judges whether the date is valid.
    const std::string_view year = digitRun(text, at);
    if (year.size() != 4 || at + 10 > text.size() || text[at + 4] != '-' || text[at + 7] != '-')
        return std::nullopt;
    const std::string_view month = digitRun(text, at + 5);
    const std::string_view day = digitRun(text, at + 8);
    if (month.size() != 2 || day.size() != 2)
        return std::nullopt;
    return makeDate(numberOf(year), numberOf(month), numberOf(day));
}

}  // namespace
std::optional<CalendarDate> dateInFileName(std::string_view fileName) {
    for (size_t at = 0; at < fileName.size(); ++at) {
        // Only the first digit of a run is tried, so digits inside a longer run never start a
        // date.
        if (!isDigit(fileName[at]) || (at > 0 && isDigit(fileName[at - 1])))
            continue;
        const std::string_view run = digitRun(fileName, at);
        std::optional<CalendarDate> date;
        // Eight digits are read as year, month, day; four as an ISO year; any other length goes to
        // the day-month-year reader. A run that gives no date lets the scan go on.
        if (run.size() == 8) {
            date = makeDate(numberOf(run.substr(0, 4)), numberOf(run.substr(4, 2)),
                            numberOf(run.substr(6, 2)));
        } else if (run.size() == 4) {
            date = isoDateAt(fileName, at);
        } else {
            date = leadingDayMonthYear(fileName.substr(at));
        }
        if (date)
            return date;
    }
    return std::nullopt;
}

}  // namespace history
