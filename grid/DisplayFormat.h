#pragma once
// Number display formats of the kind ",0;-,0": sections for positive, negative and
// zero values separated by ";", "," asking for thousands grouping, "0" and "#" digits,
// and any other characters copied as they stand.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace grid {

// Formats `value` (rounded half away from zero to the format's decimals) with the
// thousands separator of the regional settings. An empty format gives plain digits.
std::string formatFloat(const std::string& format, double value);
// The same, appended to `out`.
void appendFormattedFloat(std::string& out, std::string_view format, double value);

// A format read once, for the many cells of a column: formats exactly as formatFloat.
class NumberDisplayFormat {
  public:
    explicit NumberDisplayFormat(std::string_view format);
    void append(std::string& out, double value) const;
    // The same for an integer, exact past 2^53 too, where a double no longer holds every
    // integer (a difference of two holdings).
    void append(std::string& out, std::int64_t value) const;

  private:
    // One section, taken apart: the text before its first digit character, the text
    // after its last, and what lies between asks for.
    struct Section {
        bool hasDigits = false;
        std::string prefix;  // the whole section when it has no digit characters
        std::string suffix;
        bool grouping = false;
        int decimals = 0;
        void append(std::string& out, double magnitude) const;
        void appendWhole(std::string& out, std::uint64_t magnitude) const;
    };

    bool empty_ = true;
    size_t sectionCount_ = 0;
    std::array<Section, 3> sections_;
};

}  // namespace grid
