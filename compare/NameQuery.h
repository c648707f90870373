#pragma once
// What a user types to find a holder, made comparable with the names the pages give.

#include <string>
#include <string_view>

namespace compare {

// The typed text (UTF-8) as the name reader makes a name of a page's characters: character
// references decoded, Serbian Cyrillic as Latin capitals, Windows-1250 with "?" for what it
// lacks, upper case, a no-break space as a space. Not trimmed: a space typed is sought too.
// "petrović" gives "PETROVIĆ" (in Windows-1250), so a name holding it is found; "PETROVIC"
// stays as it is and finds no "PETROVIĆ".
std::string nameQueryKey(std::string_view typed);

}  // namespace compare
