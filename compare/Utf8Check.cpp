#include "compare/detail/Utf8Check.h"

#include "platform/ByteScan.h"

namespace compare::detail {

void Utf8Check::feed(std::string_view bytes) {
    // The state in locals: written through `this`, it would be read again after every byte
    // (a char may alias it).
    const char* const data = bytes.data();
    const size_t size = bytes.size();
    int pending = pending_;
    unsigned char low = low_;
    unsigned char high = high_;
    bool failed = failed_;
    size_t at = 0;
    while (at < size && !failed) {
        const auto byte = static_cast<unsigned char>(data[at]);
        if (pending > 0) {
            failed = byte < low || byte > high;
            low = 0x80;
            high = 0xBF;
            --pending;
            ++at;
            continue;
        }
        if (byte < 0x80) {
            at = platform::endOfAscii(data, at, size);
            continue;
        }
        ++at;
        // The first continuation byte's range excludes overlong forms, surrogates and
        // code points past U+10FFFF.
        if (byte >= 0xC2 && byte <= 0xDF) {
            pending = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            pending = 2;
            low = byte == 0xE0 ? 0xA0 : 0x80;
            high = byte == 0xED ? 0x9F : 0xBF;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            pending = 3;
            low = byte == 0xF0 ? 0x90 : 0x80;
            high = byte == 0xF4 ? 0x8F : 0xBF;
        } else {
            failed = true;
        }
        // The character's continuation bytes, here while they lie in the piece: the loop's
        // first test is for one cut at a piece's end.
        for (; pending > 0 && at < size && !failed; --pending, ++at) {
            const auto next = static_cast<unsigned char>(data[at]);
            failed = next < low || next > high;
            low = 0x80;
            high = 0xBF;
        }
    }
    pending_ = pending;
    low_ = low;
    high_ = high;
    failed_ = failed;
}

}  // namespace compare::detail
