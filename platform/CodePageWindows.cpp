/*
 * Implements the system converter with the Win32 conversion calls: it measures and then fills when
 * decoding, and converts one UTF-16 unit at a time when encoding.
 */
#include <windows.h>

#include "platform/detail/SystemCodePage.h"

namespace platform::detail {

bool systemToWide(unsigned codePage, std::string_view bytes, std::u16string& out) {
    out.clear();
    // A zero length makes the Win32 call fail, so empty input succeeds exactly when the code page
    // is installed.
    if (bytes.empty())
        return IsValidCodePage(codePage) != 0;
    const int inLength = static_cast<int>(bytes.size());
    // MB_ERR_INVALID_CHARS makes an invalid sequence fail instead of being replaced, which sends
    // the caller to its byte-by-byte fallback.
    const int length =
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), inLength, nullptr, 0);
    if (length <= 0)
        return false;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), inLength, wide.data(),
                        length);
    // wchar_t is 16 bits on Windows, so each unit copies over unchanged.
    out.assign(wide.begin(), wide.end());
    return true;
}

std::string systemFromWide(unsigned codePage, std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t unit : text) {
        const wchar_t in = static_cast<wchar_t>(unit);
        char buf[8];
        BOOL usedDefault = FALSE;
        // No "best fit": a letter the code page lacks becomes '?', never a look-alike.
        const int length = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &in, 1, buf,
                                               sizeof buf, "?", &usedDefault);
        if (length <= 0 || usedDefault) {
            out.push_back('?');
        } else {
            out.append(buf, static_cast<size_t>(length));
        }
    }
    return out;
}

}  // namespace platform::detail
