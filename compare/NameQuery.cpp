/*
 * Turns typed text into a name key, converted like page names but untrimmed.
 */
#include "compare/NameQuery.h"

#include "compare/detail/NameText.h"

namespace compare {

std::string nameQueryKey(std::string_view typed) {
    std::string key(typed);
    detail::makeNameCharacters(key, true);
    return key;
}

}  // namespace compare
