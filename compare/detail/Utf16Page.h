#pragma once
// A page saved as UTF-16 turned into UTF-8 as it is read, in pieces of any size.

#include <string>
#include <string_view>

namespace compare::detail {

class Utf16ToUtf8 {
  public:
    explicit Utf16ToUtf8(bool bigEndian) : bigEndian_(bigEndian) {}
    // Appends the UTF-8 of the whole code units in `bytes` (and those held from before).
    void convert(std::string_view bytes, std::string& out);
    // Appends what the end of the text leaves: a half code unit or a lone high surrogate
    // each become U+FFFD.
    void finish(std::string& out);

  private:
    void takeUnit(char16_t unit, std::string& out);

    bool bigEndian_;
    bool haveByte_ = false;
    unsigned char heldByte_ = 0;
    char16_t highSurrogate_ = 0;  // 0: none waiting
};

}  // namespace compare::detail
