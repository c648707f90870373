#pragma once
// Calendar dates of snapshots: the date a page states, one in a file name, or a file's
// modification time, as a day number that orders them and a label "01.03.2026.".

#include <optional>
#include <string_view>

#include "compare/CalendarDate.h"

namespace history {

using compare::CalendarDate;
using compare::leadingDayMonthYear;
using compare::makeDate;

// The first date in a file name written as 2026-03-01, 20260301, 01.03.2026 or 1.3.2026.
// (digits that run on into more digits are not a date).
std::optional<CalendarDate> dateInFileName(std::string_view fileName);

}  // namespace history
