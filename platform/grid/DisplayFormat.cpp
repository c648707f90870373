#include "platform/grid/DisplayFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/RegionalSettings.h"

namespace platform::grid {
namespace {

// The integral values below this are printed exactly from a 64-bit integer, as "%.*f"
// would print them (every double of this size that is a whole number is exact).
constexpr double kExactIntegerLimit = 1e18;
// Zeros the exact path appends after the integer's digits, within its buffer.
constexpr int kMaxExactDecimals = 64;

void appendGrouped(std::string& out, std::string_view digits, const std::string& separator) {
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        const size_t remaining = n - 1 - i;
        if (remaining > 0 && remaining % 3 == 0)
            out += separator;
    }
}

// The `index`-th section of a format ("" when it has fewer).
std::string_view section(std::string_view format, size_t index) {
    for (; index > 0; --index) {
        const size_t semicolon = format.find(';');
        if (semicolon == std::string_view::npos)
            return {};
        format.remove_prefix(semicolon + 1);
    }
    return format.substr(0, format.find(';'));
}

size_t sectionCount(std::string_view format) {
    size_t count = 1;
    for (char c : format)
        count += c == ';' ? 1 : 0;
    return count;
}

// Applies one section to a non-negative value, appending to `out`.
void applySection(std::string& out, std::string_view section, double magnitude) {
    bool grouping = false;
    int decimals = 0;
    bool inDecimals = false;
    size_t firstDigit = std::string_view::npos;
    size_t lastDigit = 0;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '0' || c == '#' || c == ',' || (c == '.' && !inDecimals)) {
            if (firstDigit == std::string_view::npos)
                firstDigit = i;
            lastDigit = i;
            if (c == ',')
                grouping = true;
            if (c == '.')
                inDecimals = true;
            if (inDecimals && (c == '0' || c == '#'))
                ++decimals;
        }
    }
    if (firstDigit == std::string_view::npos) {
        out.append(section);
        return;
    }
    char buffer[400];
    std::string_view integerPart;
    std::string_view fraction;
    if (magnitude < kExactIntegerLimit && magnitude == std::floor(magnitude) &&
        decimals <= kMaxExactDecimals) {
        // Whole numbers (every count of shares) without the floating-point printer.
        const auto end = std::to_chars(buffer, buffer + 32, static_cast<std::uint64_t>(magnitude));
        integerPart = std::string_view(buffer, static_cast<size_t>(end.ptr - buffer));
        std::fill_n(end.ptr, decimals, '0');
        fraction = std::string_view(end.ptr, static_cast<size_t>(decimals));
    } else {
        const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, magnitude);
        // A format of hundreds of decimals is cut to the buffer, never read past it.
        const std::string_view number(
            buffer, std::min(static_cast<size_t>(std::max(length, 0)), sizeof buffer - 1));
        integerPart = number.substr(0, number.find('.'));
        if (decimals > 0)
            fraction = number.substr(number.find('.') + 1);
    }
    out.append(section.substr(0, firstDigit));
    if (grouping) {
        appendGrouped(out, integerPart, thousandsSeparator());
    } else {
        out.append(integerPart);
    }
    if (decimals > 0)
        out.append(1, '.').append(fraction);
    out.append(section.substr(lastDigit + 1));
}

}  // namespace

std::string formatFloat(const std::string& format, double value) {
    std::string text;
    appendFormattedFloat(text, format, value);
    return text;
}

void appendFormattedFloat(std::string& out, std::string_view format, double value) {
    if (format.empty()) {
        char buffer[64];
        const int length = std::snprintf(buffer, sizeof buffer, "%.15g", value);
        out.append(buffer, static_cast<size_t>(length));
        return;
    }
    const size_t sections = sectionCount(format);
    // Rounding decides the section, so that -0.4 shown without decimals is "0", not "-0".
    const double rounded = std::round(value);
    if (rounded == 0 && sections >= 3) {
        applySection(out, section(format, 2), 0);
        return;
    }
    if (value < 0 && rounded != 0) {
        if (sections >= 2) {
            applySection(out, section(format, 1), -value);
            return;
        }
        out.push_back('-');
        applySection(out, section(format, 0), -value);
        return;
    }
    applySection(out, section(format, 0), std::fabs(value));
}

}  // namespace platform::grid
