#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/RegionalSettings.h"
#include "platform/detail/SystemCodePage.h"

namespace platform {
namespace {

TEST(CodePage, MapsEveryWindows1250Byte) {
    EXPECT_EQ(cp1250ToUtf8("\x8a\x8e\x9a\x9e\xc6\xc8\xd0\xe6\xe8\xf0"), "ŠŽšžĆČĐćčđ");
    EXPECT_EQ(cp1250ToUtf8("\x80\xa0"), "€\u00a0");
    // The five bytes the code page leaves undefined keep their value, as the system does.
    EXPECT_EQ(multiByteToWide(1250, "\x81\x83\x88\x90\x98"), u"\u0081\u0083\u0088\u0090\u0098");
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(utf8ToCp1250(cp1250ToUtf8(all)), all);
    // The one-pass converter gives what the UTF-16 round trip gives.
    EXPECT_EQ(cp1250ToUtf8(all), utf16ToUtf8(multiByteToWide(kAnsiCodePage, all)));
    std::string appended = "x";
    appendCp1250AsUtf8(appended, "a\x8a");
    EXPECT_EQ(appended, "xaŠ");
}

// The program's own code page is known without the system converter, and agrees with it
// on every byte the system defines.
TEST(CodePage, KnowsWindows1250AsTheSystemDoes) {
    std::u16string letter;
    if (!detail::systemToWide(kAnsiCodePage, "A", letter))
        GTEST_SKIP() << "this system's converter has no Windows-1250";
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        std::u16string system;
        if (!detail::systemToWide(kAnsiCodePage, byte, system))
            system = std::u16string(1, static_cast<char16_t>(b));  // undefined: kept
        EXPECT_EQ(multiByteToWide(kAnsiCodePage, byte), system) << "byte " << b;
    }
}

// One byte above ASCII at every place of texts of 1 to 17 bytes, each side of an
// eight-byte step, converts as the UTF-16 round trip does.
TEST(CodePage, ConvertsAByteAboveAsciiWhereverItStands) {
    for (size_t length = 1; length <= 17; ++length) {
        for (size_t place = 0; place < length; ++place) {
            for (const char high : {'\x80', '\x8a', '\xff'}) {
                std::string text(length, 'a');
                text[place] = high;
                std::string converted;
                appendCp1250AsUtf8(converted, text);
                ASSERT_EQ(converted, utf16ToUtf8(multiByteToWide(kAnsiCodePage, text)))
                    << "length " << length << " place " << place;
            }
        }
    }
}

TEST(CodePage, ReplacesWhatCannotBeConverted) {
    EXPECT_EQ(utf8ToCp1250("ж"), "?");
    EXPECT_EQ(utf8ToUtf16("\xff"
                          "a\xc3"),
              u"\uFFFDa\uFFFD");
    EXPECT_EQ(utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace platform
