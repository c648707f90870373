#pragma once
// The regional settings the program reads: the thousands and decimal separators of numbers.

#include <string>
#include <string_view>

namespace platform {

// The separator between groups of three digits, as Windows-1250 text.
const std::string& thousandsSeparator();

// The separator of a number's decimals, as Windows-1250 text: "," beside the thousands
// separator ".", which would make "24.54" read as a grouped whole number; else the
// locale's decimal point.
std::string_view decimalSeparator();

// The rule above, for given separators.
std::string_view decimalSeparatorBeside(std::string_view thousands, std::string_view decimalPoint);

// Takes the separators from the C library's current locale (LC_NUMERIC; call after
// setlocale(LC_ALL, "")), on Windows from the user's locale; "." when the locale defines
// none or one the program's code page cannot write.
void loadRegionalSettingsFromLocale();

// Sets the locale's decimal point directly (tests, or a host with its own settings).
void setDecimalPoint(std::string point);

// Sets the separator directly (tests, or a host with its own settings).
void setThousandsSeparator(std::string separator);

}  // namespace platform
