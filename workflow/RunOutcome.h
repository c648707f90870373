#pragma once
// What "Prikaži promene" ended with, for callers that act on it rather than show it (the
// tool's exit statuses). The window shows the same through its host's messages.

#include "workflow/WorkflowHost.h"

namespace workflow {

enum class NameCheck { Passed, NoFileChosen, FileMissing };

struct RunOutcome {
    // The first check of the two file names that failed, and the field it concerns.
    NameCheck failedCheck = NameCheck::Passed;
    FocusTarget field = FocusTarget::EditFile1;
    // The pages read without a shareholder table (the comparison ran).
    bool oldPageWithoutTable = false;
    bool newPageWithoutTable = false;
    // The pages with rows whose table was not read whole (named as those without one).
    bool oldPageNotReadWhole = false;
    bool newPageNotReadWhole = false;

    bool ran() const { return failedCheck == NameCheck::Passed; }
    bool pageWithoutTable() const { return oldPageWithoutTable || newPageWithoutTable; }
    bool pageNotReadWhole() const { return oldPageNotReadWhole || newPageNotReadWhole; }
};

}  // namespace workflow
