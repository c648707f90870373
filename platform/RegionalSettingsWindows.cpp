#include <windows.h>

#include "platform/CodePage.h"
#include "platform/RegionalSettings.h"

namespace platform {

void loadRegionalSettingsFromLocale() {
    wchar_t buffer[8] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, buffer, 8);
    std::string separator = ".";
    if (length > 1) {
        const std::u16string wide(buffer, buffer + length - 1);
        const std::string converted = wideToMultiByte(kAnsiCodePage, wide);
        if (converted.find('?') == std::string::npos)
            separator = converted;
    }
    setThousandsSeparator(separator);
}

}  // namespace platform
