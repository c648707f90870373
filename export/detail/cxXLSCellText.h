#pragma once
// The characters a text cell keeps: its text without CRs, cut to what the cell record or
// the shared string table holds. The cut is made on the program's bytes before they are
// widened, so a name of hundreds of MB is never copied whole.

#include <cstdint>
#include <string>
#include <string_view>

namespace cx::detail {

// The first `limit` characters of `text` that are not CR.
std::string HeadWithoutCR(std::string_view text, std::size_t limit);
std::u16string HeadWithoutCR(std::u16string_view text, std::size_t limit);
// The number of characters of `text` that are not CR.
std::size_t CountWithoutCR(std::string_view text);
// True when the code page of a font character set gives one UTF-16 unit for every byte,
// so that cutting the bytes cuts the characters at the same place.
bool CharsetIsSingleByte(std::int32_t charset);

}  // namespace cx::detail
