#pragma once
// The decimal point of the C library's current locale (LC_NUMERIC).

namespace platform {

// "." when the locale's point is not one plain character.
char localeDecimalPoint();

}  // namespace platform
