/*
 * Checks what two pages say of themselves against each other and puts it into words.
 * pageCheckWarnings gives at most two warnings, the issuer's before the date's, and
 * pageIdentityText builds the one-line identity of a page.
 */
#include "workflow/PageChecks.h"

#include "workflow/Messages.h"

namespace workflow {

std::vector<std::string> pageCheckWarnings(const compare::PageIdentity& oldPage,
                                           const compare::PageIdentity& newPage) {
    std::vector<std::string> warnings;
    if (oldPage.issuer && newPage.issuer && *oldPage.issuer != *newPage.issuer) {
        warnings.push_back(messages::kDifferentIssuers + *oldPage.issuer + " i " + *newPage.issuer);
    }
    // Equal days give no warning; only an old page dated strictly later than the new one does.
    if (oldPage.date && newPage.date && oldPage.date->dayNumber() > newPage.date->dayNumber()) {
        warnings.push_back(messages::kOldPageNewer + oldPage.date->label() + " i " +
                           newPage.date->label());
    }
    return warnings;
}

std::string pageIdentityText(const compare::PageIdentity& page) {
    std::string text;
    if (page.issuer)
        text = "Emitent: " + *page.issuer;
    // Without an issuer the date part begins the text, capitalised. After an issuer it follows a
    // comma, as in "Emitent: X, stanje na dan <label>".
    if (page.date)
        text += (text.empty() ? "Stanje na dan " : ", stanje na dan ") + page.date->label();
    return text;
}

}  // namespace workflow
