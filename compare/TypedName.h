#pragma once
// Names a user typed (a file of rules or of watched names, UTF-8) made comparable with the
// names the register page reader gives: references, Cyrillic, Windows-1250, upper case and
// trimming exactly as for a name cell of a UTF-8 page.

#include <string>
#include <string_view>

namespace compare {

// True when `text` is strictly valid UTF-8.
bool isValidUtf8(std::string_view text);

// The name `utf8` stands for (Windows-1250 bytes, upper case, trimmed).
std::string nameOfTypedText(std::string_view utf8);

}  // namespace compare
