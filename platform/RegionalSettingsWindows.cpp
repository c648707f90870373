#include <windows.h>

#include "platform/CodePage.h"
#include "platform/RegionalSettings.h"

namespace platform {

namespace {

// One of the user's separators in the program's code page; "." when there is none or the
// code page cannot write it.
std::string userSeparator(LCTYPE which) {
    wchar_t buffer[8] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, which, buffer, 8);
    if (length > 1) {
        const std::u16string wide(buffer, buffer + length - 1);
        std::string converted = wideToMultiByte(kAnsiCodePage, wide);
        if (converted.find('?') == std::string::npos)
            return converted;
    }
    return ".";
}

}  // namespace

void loadRegionalSettingsFromLocale() {
    setThousandsSeparator(userSeparator(LOCALE_STHOUSAND));
    setDecimalPoint(userSeparator(LOCALE_SDECIMAL));
}

}  // namespace platform
