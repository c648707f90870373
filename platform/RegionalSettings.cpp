/*
 * Keeps the thousands separator and the locale's decimal point in two function-local statics, each
 * "." until set, and derives the decimal separator from both on every call.
 */
#include "platform/RegionalSettings.h"

namespace platform {
namespace {

std::string& separatorSlot() {
    static std::string separator = ".";
    return separator;
}

std::string& decimalPointSlot() {
    static std::string point = ".";
    return point;
}

}  // namespace

const std::string& thousandsSeparator() {
    return separatorSlot();
}

void setThousandsSeparator(std::string separator) {
    separatorSlot() = std::move(separator);
}

std::string_view decimalSeparatorBeside(std::string_view thousands, std::string_view decimalPoint) {
    // Thousands "." gives ","; thousands "," with an empty point or the point "," gives ".";
    // thousands " " with the point "," keeps ",".
    if (thousands == "." || decimalPoint.empty() || decimalPoint == thousands)
        return thousands == "," ? "." : ",";
    return decimalPoint;
}

std::string_view decimalSeparator() {
    return decimalSeparatorBeside(separatorSlot(), decimalPointSlot());
}

void setDecimalPoint(std::string point) {
    decimalPointSlot() = std::move(point);
}

}  // namespace platform
