#include "platform/RegionalSettings.h"

#include <langinfo.h>

#include <clocale>

#include "platform/CodePage.h"

namespace platform {
namespace {

// The locale gives its separator in its own character set; the program needs Windows-1250.
std::string separatorInProgramCodePage(const char* localeSeparator) {
    const std::string raw = localeSeparator ? localeSeparator : "";
    if (raw.empty())
        return ".";
    const std::string codeset = nl_langinfo(CODESET);  // NOLINT(concurrency-mt-unsafe): at start-up
    const std::u16string wide = codeset == "UTF-8" ? utf8ToUtf16(raw) : multiByteToWide(28591, raw);
    if (wide.find(u'\uFFFD') != std::u16string::npos)
        return ".";
    std::string converted = wideToMultiByte(kAnsiCodePage, wide);
    if (converted.find('?') != std::string::npos)
        return ".";
    return converted;
}

}  // namespace

// Called once as the program starts, before any thread of its own runs.
void loadRegionalSettingsFromLocale() {
    // NOLINTNEXTLINE(concurrency-mt-unsafe)
    const std::lconv* numeric = std::localeconv();
    setThousandsSeparator(separatorInProgramCodePage(numeric->thousands_sep));
    setDecimalPoint(separatorInProgramCodePage(numeric->decimal_point));
}

}  // namespace platform
