#include "grid/DisplayFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/RegionalSettings.h"

namespace grid {
namespace {

// The integral values below this are printed exactly from a 64-bit integer, as "%.*f"
// would print them (every double of this size that is a whole number is exact).
constexpr double kExactIntegerLimit = 1e18;
// Zeros the exact path appends after the integer's digits, within its buffer.
constexpr int kMaxExactDecimals = 64;

void appendGrouped(std::string& out, std::string_view digits, std::string_view separator) {
    if (digits.empty())
        return;
    const size_t laterGroups = (digits.size() - 1) / 3;
    const size_t head = digits.size() - laterGroups * 3;
    const size_t at = out.size();
    out.resize(at + digits.size() + laterGroups * separator.size());
    char* write = out.data() + at;
    write = std::copy_n(digits.data(), head, write);
    for (size_t i = head; i < digits.size(); i += 3) {
        write = std::copy_n(separator.data(), separator.size(), write);
        write = std::copy_n(digits.data() + i, 3, write);
    }
}

// The longest separator the quick path for whole numbers writes: 18 digits and their five
// separators fit its buffer.
constexpr size_t kMaxQuickSeparator = 8;

// A whole number below kExactIntegerLimit, written from its last digit, with `separator`
// between groups of three digits (none when empty): the path every count of shares takes.
void appendWholeNumber(std::string& out, std::uint64_t value, std::string_view separator) {
    char buffer[64];
    char* const end = buffer + sizeof buffer;
    char* at = end;
    int inGroup = 0;
    do {
        if (inGroup == 3 && !separator.empty()) {
            for (size_t i = separator.size(); i-- > 0;)
                *--at = separator[i];
            inGroup = 0;
        }
        *--at = static_cast<char>('0' + value % 10);
        value /= 10;
        ++inGroup;
    } while (value != 0);
    out.append(at, end);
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

// What an empty format shows: up to 15 significant digits.
void appendPlainNumber(std::string& out, double value) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.15g", value);
    out.append(buffer, static_cast<size_t>(length));
}

}  // namespace

NumberDisplayFormat::NumberDisplayFormat(std::string_view format)
    : empty_(format.empty()), sectionCount_(sectionCount(format)) {
    for (size_t index = 0; index < sections_.size(); ++index) {
        const std::string_view text = section(format, index);
        Section& parsed = sections_[index];
        bool inDecimals = false;
        size_t firstDigit = std::string_view::npos;
        size_t lastDigit = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '0' || c == '#' || c == ',' || (c == '.' && !inDecimals)) {
                if (firstDigit == std::string_view::npos)
                    firstDigit = i;
                lastDigit = i;
                if (c == ',')
                    parsed.grouping = true;
                if (c == '.')
                    inDecimals = true;
                if (inDecimals && (c == '0' || c == '#'))
                    ++parsed.decimals;
            }
        }
        parsed.hasDigits = firstDigit != std::string_view::npos;
        if (!parsed.hasDigits) {
            parsed.prefix = text;
            continue;
        }
        parsed.prefix = text.substr(0, firstDigit);
        parsed.suffix = text.substr(lastDigit + 1);
    }
}

// Appends a non-negative value as the section shows it.
void NumberDisplayFormat::Section::append(std::string& out, double magnitude) const {
    if (!prefix.empty())
        out += prefix;
    if (!hasDigits)
        return;
    const std::string& separator = platform::thousandsSeparator();
    // Both paths print such a number from its integer, not through the C library.
    const bool exactWhole = magnitude < kExactIntegerLimit && magnitude == std::floor(magnitude);
    if (exactWhole && decimals == 0 && separator.size() <= kMaxQuickSeparator) {
        appendWholeNumber(out, static_cast<std::uint64_t>(magnitude),
                          grouping ? std::string_view(separator) : std::string_view());
        if (!suffix.empty())
            out += suffix;
        return;
    }
    char buffer[400];
    std::string_view integerPart;
    std::string_view fraction;
    if (exactWhole && decimals <= kMaxExactDecimals) {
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
        // Taken apart by its digits, not at a ".": printf writes the locale's decimal
        // point, and a "," taken for the integer once wrote a percent twice ("8,75.8,75").
        const size_t integerDigits = static_cast<size_t>(
            std::find_if(number.begin(), number.end(), [](char c) { return c < '0' || c > '9'; }) -
            number.begin());
        integerPart = integerDigits == 0 ? number : number.substr(0, integerDigits);  // "inf"
        if (decimals > 0 && integerDigits > 0) {
            const size_t fractionStart = number.find_first_of("0123456789", integerDigits);
            if (fractionStart != std::string_view::npos)
                fraction = number.substr(fractionStart);
        }
    }
    if (grouping) {
        appendGrouped(out, integerPart, separator);
    } else {
        out.append(integerPart);
    }
    if (decimals > 0)
        out.append(platform::decimalSeparator()).append(fraction);
    out += suffix;
}

void NumberDisplayFormat::append(std::string& out, double value) const {
    if (empty_) {
        appendPlainNumber(out, value);
        return;
    }
    // Rounding decides the section, so that -0.4 shown without decimals is "0", not "-0".
    const double rounded = std::round(value);
    if (rounded == 0 && sectionCount_ >= 3) {
        sections_[2].append(out, 0);
        return;
    }
    if (value < 0 && rounded != 0) {
        if (sectionCount_ >= 2) {
            sections_[1].append(out, -value);
            return;
        }
        out.push_back('-');
        sections_[0].append(out, -value);
        return;
    }
    sections_[0].append(out, std::fabs(value));
}

void NumberDisplayFormat::Section::appendWhole(std::string& out, std::uint64_t magnitude) const {
    if (!prefix.empty())
        out += prefix;
    if (!hasDigits)
        return;
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    const std::string_view digits(buffer, static_cast<size_t>(end.ptr - buffer));
    if (grouping) {
        appendGrouped(out, digits, platform::thousandsSeparator());
    } else {
        out.append(digits);
    }
    if (decimals > 0)
        out.append(1, '.').append(static_cast<size_t>(decimals), '0');
    out += suffix;
}

void NumberDisplayFormat::append(std::string& out, std::int64_t value) const {
    // Up to 2^53 the double is the integer itself and shows as every other number does.
    constexpr std::int64_t kExactInDouble = std::int64_t{1} << 53;
    if (empty_ || (value >= -kExactInDouble && value <= kExactInDouble)) {
        append(out, static_cast<double>(value));
        return;
    }
    const std::uint64_t magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                              : static_cast<std::uint64_t>(value);
    if (value > 0) {
        sections_[0].appendWhole(out, magnitude);
    } else if (sectionCount_ >= 2) {
        sections_[1].appendWhole(out, magnitude);
    } else {
        out.push_back('-');
        sections_[0].appendWhole(out, magnitude);
    }
}

std::string formatFloat(const std::string& format, double value) {
    std::string text;
    appendFormattedFloat(text, format, value);
    return text;
}

void appendFormattedFloat(std::string& out, std::string_view format, double value) {
    NumberDisplayFormat(format).append(out, value);
}

}  // namespace grid
