#pragma once
// Number display formats of the kind ",0;-,0": sections for positive, negative and
// zero values separated by ";", "," asking for thousands grouping, "0" and "#" digits,
// and any other characters copied as they stand.

#include <string>
#include <string_view>

namespace platform::grid {

// Formats `value` (rounded half away from zero to the format's decimals) with the
// thousands separator of the regional settings. An empty format gives plain digits.
std::string formatFloat(const std::string& format, double value);
// The same, appended to `out`.
void appendFormattedFloat(std::string& out, std::string_view format, double value);

}  // namespace platform::grid
