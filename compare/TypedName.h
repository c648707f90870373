#pragma once
// Names a user typed (a search, a file of rules or of watched names, UTF-8) made comparable
// with the names the register page reader gives: references, Cyrillic, Windows-1250, upper
// case and trimming exactly as for a name cell of a UTF-8 page.

#include <string>
#include <string_view>

namespace compare {

// True when `text` is strictly valid UTF-8.
bool isValidUtf8(std::string_view text);

// The name `utf8` stands for (Windows-1250 bytes, upper case, trimmed).
std::string nameOfTypedText(std::string_view utf8);

// Whether a name (Windows-1250, as the grids hold it) holds `typedName`, a name made by
// nameOfTypedText: "petrović" finds "PETROVIĆ MARKO", "PETROVIC" does not. An empty text
// is in no name.
bool nameHolds(std::string_view name, std::string_view typedName);

}  // namespace compare
