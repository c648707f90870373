/*
 * Builds tagged export values: each factory sets the type tag and one payload field (integer,
 * real, text, wide text or time stamp). It also converts time stamps and decimal text into the
 * number forms writers use. TimeStampToDateTime gives days since 30 December 1899, with the time
 * of day as the fraction. BcdToCurrency gives an integer scaled by 10,000 and BcdToDouble a
 * double; both refuse any text that parseDecimal rejects.
 */
#include "export/cxExportValue.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace cx {

TcxExportValue TcxExportValue::Null() {
    TcxExportValue v;
    v.type_ = TcxVarType::Null;
    return v;
}

// The error code is kept in the integer payload.
TcxExportValue TcxExportValue::ErrorCode(std::int32_t code) {
    TcxExportValue v;
    v.type_ = TcxVarType::Error;
    v.integer_ = code;
    return v;
}

// Each integer factory widens its argument to 64 bits in integer_, under the tag of the same name.
// Unsigned arguments keep their value, since every one fits.
#define CX_INTEGER_VALUE(Name, CType)                  \
    TcxExportValue TcxExportValue::Name(CType value) { \
        TcxExportValue v;                              \
        v.type_ = TcxVarType::Name;                    \
        v.integer_ = static_cast<std::int64_t>(value); \
        return v;                                      \
    }

CX_INTEGER_VALUE(SmallInt, std::int16_t)
CX_INTEGER_VALUE(Integer, std::int32_t)
CX_INTEGER_VALUE(ShortInt, std::int8_t)  // NOLINT(bugprone-signed-char-misuse): a signed value
CX_INTEGER_VALUE(Byte, std::uint8_t)
CX_INTEGER_VALUE(Word, std::uint16_t)
CX_INTEGER_VALUE(LongWord, std::uint32_t)
CX_INTEGER_VALUE(Int64, std::int64_t)
CX_INTEGER_VALUE(Currency, std::int64_t)
#undef CX_INTEGER_VALUE

TcxExportValue TcxExportValue::Single(float value) {
    TcxExportValue v;
    v.type_ = TcxVarType::Single;
    v.real_ = static_cast<double>(value);
    return v;
}

TcxExportValue TcxExportValue::Double(double value) {
    TcxExportValue v;
    v.type_ = TcxVarType::Double;
    v.real_ = value;
    return v;
}

TcxExportValue TcxExportValue::Date(double dateTime) {
    TcxExportValue v;
    v.type_ = TcxVarType::Date;
    v.real_ = dateTime;
    return v;
}

TcxExportValue TcxExportValue::Boolean(bool value) {
    TcxExportValue v;
    v.type_ = TcxVarType::Boolean;
    // Stored as 1 or 0 in the integer payload.
    v.integer_ = value ? 1 : 0;
    return v;
}

TcxExportValue TcxExportValue::String(std::string_view bytes) {
    TcxExportValue v;
    v.type_ = TcxVarType::String;
    v.text_ = bytes;
    return v;
}

TcxExportValue TcxExportValue::StringRef(const std::string& bytes) {
    TcxExportValue v;
    v.type_ = TcxVarType::String;
    // Keeps only the address of `bytes`, which must outlive this value.
    v.borrowedText_ = &bytes;
    return v;
}

TcxExportValue TcxExportValue::OleStr(std::u16string_view text) {
    TcxExportValue v;
    v.type_ = TcxVarType::OleStr;
    v.wide_ = text;
    return v;
}

TcxExportValue TcxExportValue::TimeStamp(const TcxTimeStamp& stamp) {
    TcxExportValue v;
    v.type_ = TcxVarType::TimeStamp;
    v.stamp_ = stamp;
    return v;
}

TcxExportValue TcxExportValue::Bcd(std::string_view decimal) {
    TcxExportValue v;
    v.type_ = TcxVarType::Bcd;
    // The text is stored unchecked; BcdToCurrency and BcdToDouble parse it.
    v.text_ = decimal;
    return v;
}

namespace {

// Days from 1 January 1970 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Counts years from March, so February's leap day ends a year. Example, 1970-01-01: y becomes
    // 1969, era 4, yoe 369, doy 306, doe 135080, and 4*146097 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr std::int64_t kDaysFrom1899To1970 = 25569;  // 30 Dec 1899 .. 1 Jan 1970
constexpr double kMillisecondsPerDay = 86400000.0;

// Splits a decimal text into its sign, integer digits and fraction digits.
struct Decimal {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
};

// Accepts an optional sign, then digits, then an optional "." with digits, and nothing else; at
// least one digit must appear. "5." and ".5" pass, while "", "-" and "." fail.
bool parseDecimal(std::string_view text, Decimal& out) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        out.negative = text[i] == '-';
        ++i;
    }
    const std::size_t wholeStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    out.whole = text.substr(wholeStart, i - wholeStart);
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t fractionStart = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        out.fraction = text.substr(fractionStart, i - fractionStart);
    }
    return i == text.size() && (!out.whole.empty() || !out.fraction.empty());
}

}  // namespace

double TimeStampToDateTime(const TcxTimeStamp& s) {
    const double date =
        static_cast<double>(daysFromCivil(s.Year, s.Month, s.Day) + kDaysFrom1899To1970);
    const double time = (((s.Hour * 60.0 + s.Minute) * 60.0 + s.Second) * 1000.0 + s.Millisecond) /
                        kMillisecondsPerDay;
    // Before the base day the day count is negative, and the time of day moves the value further
    // from zero. Example: 29 December 1899 12:00 gives -1 and 0.5, so -1.5.
    return date < 0 ? date - time : date + time;
}

// Example: "-12.5" pushes 1, 2, 5, 0, 0, 0, giving 125000 and then -125000. Trailing fraction
// zeros are dropped first, so "1.50000" passes, but more than four remaining fraction digits fail.
bool BcdToCurrency(std::string_view decimal, std::int64_t& scaled) {
    Decimal d;
    if (!parseDecimal(decimal, d))
        return false;
    while (!d.fraction.empty() && d.fraction.back() == '0')
        d.fraction.remove_suffix(1);
    if (d.fraction.size() > 4)
        return false;
    while (d.whole.size() > 1 && d.whole.front() == '0')
        d.whole.remove_prefix(1);
    // The magnitude in units of 1/10,000, accumulated as unsigned to reach -2^63.
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
    auto push = [&](char digit) {
        const std::uint64_t v = static_cast<std::uint64_t>(digit - '0');
        // Refuses any digit that would take the magnitude past 2^63, the size of the most negative
        // value.
        if (magnitude > (kLimit - v) / 10)
            return false;
        magnitude = magnitude * 10 + v;
        return true;
    };
    for (char c : d.whole) {
        if (!push(c))
            return false;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        if (!push(k < d.fraction.size() ? d.fraction[k] : '0'))
            return false;
    }
    // 2^63 fits only as a negative value.
    if (!d.negative && magnitude == kLimit)
        return false;
    scaled = d.negative ? static_cast<std::int64_t>(0 - magnitude)
                        : static_cast<std::int64_t>(magnitude);
    return true;
}

bool BcdToDouble(std::string_view decimal, double& value) {
    Decimal d;
    if (!parseDecimal(decimal, d))
        return false;
    std::string normalized;
    normalized.reserve(decimal.size() + 2);
    // A missing whole part becomes "0", so ".5" reads as "0.5"; the sign is applied after parsing.
    normalized += d.whole.empty() ? std::string_view("0") : d.whole;
    if (!d.fraction.empty()) {
        normalized += '.';
        normalized += d.fraction;
    }
    // A stream in the classic locale reads "." whatever the program's locale, rounds
    // correctly as from_chars does, and exists in every C++ library we build with.
    std::istringstream in(normalized);
    in.imbue(std::locale::classic());
    double parsed = 0;
    in >> parsed;
    // Fails when no number was read or any character is left after it.
    if (in.fail() || in.peek() != std::char_traits<char>::eof())
        return false;
    value = d.negative ? -parsed : parsed;
    // A result that is infinite or NaN returns false.
    return std::isfinite(value);
}

}  // namespace cx
