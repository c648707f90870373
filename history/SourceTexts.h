#pragma once
// How a snapshot's date and percents were found, as the page lists show it
// (Windows-1250).

#include "history/Snapshot.h"

namespace history {

// "datum sa stranice", "datum iz imena datoteke" or "datum izmene datoteke".
const char* dateSourceText(DateSource source);
// Empty for the page's own percentages, else a note that they were computed.
const char* percentSourceText(PercentSource source);

}  // namespace history
