#pragma once
// The strict UTF-8 check of a whole page, fed as the page is read.

#include <cstddef>
#include <string_view>

namespace compare::detail {

// Tells whether bytes fed in pieces of any size are, together, strictly valid UTF-8 (no
// overlong forms, surrogates or code points past U+10FFFF; none cut at the end).
class Utf8Check {
  public:
    void feed(std::string_view bytes);
    bool valid() const { return !failed_ && pending_ == 0; }

  private:
    bool failed_ = false;
    int pending_ = 0;           // continuation bytes still due
    unsigned char low_ = 0x80;  // the range of the next continuation byte
    unsigned char high_ = 0xBF;
};

}  // namespace compare::detail
