#pragma once
// How the register page scanner turns an item into its cell text and a number; exposed
// for the tests.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace compare::detail {

// The part of an item after its first ">" (the whole item without one) and before the
// next "<"; nothing when no "<" follows.
std::string_view textBetweenTags(std::string_view item);

// Turns a collected item into its trimmed text between the tags in place, as saved.
void keepCellText(std::string& item);

// Turns a collected item into its cell text in place: what GetCellText gives, without a
// second copy of a huge cell.
void makeCellText(std::string& item);

// The holder's name a name cell's item gives, on a page that is or is not valid UTF-8.
std::string nameOfCell(std::string_view item, bool pageIsUtf8);

// Converts an optional sign and one or more decimal digits that fit 32 bits; else nothing.
std::optional<std::int32_t> parseInt32(std::string_view text);

// The same for a count of shares: a value within kMaxShareCount, either sign.
std::optional<std::int64_t> parseShareCount(std::string_view text);

}  // namespace compare::detail
