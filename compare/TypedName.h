#pragma once
// Names a user typed (a search, a file of rules or of watched names, UTF-8) made comparable
// with the names the register page reader gives: references, Cyrillic, Windows-1250, upper
// case and trimming exactly as for a name cell of a UTF-8 page.

#include <string>
#include <string_view>

namespace compare {

// True when `text` is strictly valid UTF-8.
bool isValidUtf8(std::string_view text);

// The name `utf8` stands for, as the name reader makes a name of a page's characters:
// character references decoded, Serbian Cyrillic as Latin capitals, Windows-1250 with "?"
// for what it lacks, upper case, a no-break space as a space, blanks at either end left
// out (those inside stay). A search in the window and on the browser page seeks it, so
// "petrović " finds "PETROVIĆ MARKO" and "PETROVIC" finds no "PETROVIĆ".
std::string nameOfTypedText(std::string_view utf8);

}  // namespace compare
