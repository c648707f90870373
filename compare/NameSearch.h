#pragma once
// Finding a holder by a part of the name: the typed text goes through the steps a name
// cell's text goes through (character references, Serbian Cyrillic as Latin capitals,
// Windows-1250, upper case, a no-break space as a space), so "petrović" and "петровић"
// find "PETROVIĆ MARKO" while "PETROVIC" does not.

#include <string>
#include <string_view>

namespace compare {

// The typed text (UTF-8), leading and trailing blanks dropped, as the Windows-1250 text
// looked for in the names.
std::string nameSearchText(std::string_view typedUtf8);

// Whether a name (Windows-1250, as the grids hold it) holds the looked-for text; an empty
// text is in no name.
bool nameHolds(std::string_view name, std::string_view searchText);

}  // namespace compare
