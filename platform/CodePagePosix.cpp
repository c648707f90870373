/*
 * Implements the system converter with iconv, opening a new converter for each call and closing it
 * through IconvHandle. Decoding converts the whole byte string to little-endian UTF-16 in one call
 * and reports failure to the caller. Encoding feeds one UTF-16 unit at a time and writes '?' for
 * each unit that fails.
 */
#include <iconv.h>

#include "platform/detail/SystemCodePage.h"

namespace platform::detail {
namespace {

// Other numbers are passed as "CP" plus the number, so 1250 gives "CP1250".
std::string iconvName(unsigned codePage) {
    switch (codePage) {
        case 65001:
            return "UTF-8";
        case 20127:
            return "ASCII";
        case 28591:
            return "ISO-8859-1";
        default:
            return "CP" + std::to_string(codePage);
    }
}

// iconv_open's failure value is (iconv_t)-1 by its interface.
bool iconvFailed(iconv_t cd) {
    return cd == reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
}

struct IconvHandle {
    iconv_t cd;
    explicit IconvHandle(iconv_t h) : cd(h) {}
    ~IconvHandle() {
        if (!iconvFailed(cd))
            iconv_close(cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool valid() const { return !iconvFailed(cd); }
};

}  // namespace

bool systemToWide(unsigned codePage, std::string_view bytes, std::u16string& out) {
    IconvHandle h(iconv_open("UTF-16LE", iconvName(codePage).c_str()));
    if (!h.valid())
        return false;
    // iconv takes non-const pointers, so the input is copied.
    std::string src(bytes);
    // Room for four output bytes (two UTF-16 units) per input byte, plus slack.
    std::string dst(src.size() * 4 + 8, '\0');
    char* inPtr = src.data();
    size_t inLeft = src.size();
    char* outPtr = dst.data();
    size_t outLeft = dst.size();
    // An invalid or incomplete sequence, or output that runs out of room, returns false with out
    // untouched, which sends the caller to its fallback.
    if (iconv(h.cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
        return false;
    const size_t produced = dst.size() - outLeft;
    out.clear();
    // Byte pairs are joined low byte first: 34 12 gives 0x1234.
    for (size_t i = 0; i + 1 < produced; i += 2) {
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(dst[i]) |
                                            (static_cast<unsigned char>(dst[i + 1]) << 8)));
    }
    return true;
}

std::string systemFromWide(unsigned codePage, std::u16string_view text) {
    IconvHandle h(iconv_open(iconvName(codePage).c_str(), "UTF-16LE"));
    if (!h.valid())
        return std::string(text.size(), '?');
    std::string out;
    for (char16_t unit : text) {
        char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
        char buf[8];
        char* inPtr = in;
        size_t inLeft = 2;
        char* outPtr = buf;
        size_t outLeft = sizeof buf;
        if (iconv(h.cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            // Resets the converter's state so the next unit starts clean.
            iconv(h.cd, nullptr, nullptr, nullptr, nullptr);
            out.push_back('?');
        } else {
            out.append(buf, sizeof buf - outLeft);
        }
    }
    return out;
}

}  // namespace platform::detail
