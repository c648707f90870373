#include "compare/TypedName.h"

#include "compare/detail/NameText.h"
#include "compare/detail/Utf8Check.h"

namespace compare {

bool isValidUtf8(std::string_view text) {
    detail::Utf8Check check;
    check.feed(text);
    return check.valid();
}

std::string nameOfTypedText(std::string_view utf8) {
    // makeName takes the cell's text trimmed, as the page reader hands it over.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!utf8.empty() && blank(utf8.front()))
        utf8.remove_prefix(1);
    while (!utf8.empty() && blank(utf8.back()))
        utf8.remove_suffix(1);
    std::string name(utf8);
    detail::makeName(name, true);
    return name;
}

}  // namespace compare
