/*
 * Trims typed text, converts it like a name cell's, and searches names for it.
 */
#include "compare/NameSearch.h"

#include "compare/detail/NameText.h"

namespace compare {

std::string nameSearchText(std::string_view typedUtf8) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!typedUtf8.empty() && blank(typedUtf8.front()))
        typedUtf8.remove_prefix(1);
    while (!typedUtf8.empty() && blank(typedUtf8.back()))
        typedUtf8.remove_suffix(1);
    std::string text(typedUtf8);
    // makeName trims again, catching blanks the conversion makes, like a no-break space.
    detail::makeName(text, true);
    return text;
}

bool nameHolds(std::string_view name, std::string_view searchText) {
    // find alone would match empty text at zero.
    return !searchText.empty() && name.find(searchText) != std::string_view::npos;
}

}  // namespace compare
