#pragma once
// What the pages of a comparison say of themselves, checked against each other: pages of
// two issuers, or the newer page given as the old one, would give made-up changes.

#include <string>
#include <vector>

#include "compare/PageHead.h"

namespace workflow {

// The warnings for the two pages, in the order they are shown; a check runs only when both
// pages give what it looks at.
std::vector<std::string> pageCheckWarnings(const compare::PageIdentity& oldPage,
                                           const compare::PageIdentity& newPage);

// "Emitent: <issuer>, stanje na dan <date>", of what the page gives; empty when nothing.
std::string pageIdentityText(const compare::PageIdentity& page);

}  // namespace workflow
