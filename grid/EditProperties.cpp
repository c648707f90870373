/*
 * Turns a field value (a 64-bit integer, a double or a string) into display text and appends it to
 * a string. Integers are printed exactly and doubles as plain numbers; string text is copied
 * unchanged, and any other kind of value adds nothing. Numeric edit properties format numbers
 * through their DisplayFormat instead. The parsed format is cached and parsed again only when the
 * DisplayFormat text changes.
 */
#include "grid/EditProperties.h"

#include <charconv>

#include "grid/DisplayFormat.h"

namespace grid {

std::string fieldText(const FieldValue& value) {
    std::string text;
    appendFieldText(value, text);
    return text;
}

void appendFieldText(const FieldValue& value, std::string& out) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        char digits[24];
        // 24 characters hold any 64-bit integer, which has at most 19 digits and a sign.
        const auto end = std::to_chars(digits, digits + sizeof digits, *i);
        out.append(digits, end.ptr);
    } else if (const auto* d = std::get_if<double>(&value)) {
        // An empty format takes the plain path: up to 15 significant digits.
        appendFormattedFloat(out, {}, *d);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        out += *s;
    }
}

std::string TcxCustomEditProperties::DisplayText(const FieldValue& value) const {
    std::string text;
    AppendDisplayText(value, text);
    return text;
}

void TcxCustomEditProperties::AppendDisplayText(const FieldValue& value, std::string& out) const {
    appendFieldText(value, out);
}

void TcxCustomNumberEditProperties::AppendDisplayText(const FieldValue& value,
                                                      std::string& out) const {
    const auto* integer = std::get_if<std::int64_t>(&value);
    const auto* number = std::get_if<double>(&value);
    // Strings, and numbers when no format is set, show exactly as the base properties show them.
    if (DisplayFormat.empty() || (!integer && !number)) {
        appendFieldText(value, out);
        return;
    }
    if (integer) {
        ReadFormat().append(out, *integer);
    } else {
        ReadFormat().append(out, *number);
    }
}

const NumberDisplayFormat& TcxCustomNumberEditProperties::ReadFormat() const {
    // Comparing with the text last parsed lets an edited DisplayFormat apply on the next call
    // without parsing again for every cell.
    if (readFormatText_ != DisplayFormat) {
        readFormat_ = NumberDisplayFormat(DisplayFormat);
        readFormatText_ = DisplayFormat;
    }
    return readFormat_;
}

}  // namespace grid
