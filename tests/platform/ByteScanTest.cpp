#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/ByteScan.h"

namespace platform {
namespace {

// Every byte value, at every place of an eight-byte step and in the tail after the steps,
// is upper-cased as one byte at a time would be.
TEST(ByteScan, UpperCasesOnlyAsciiLettersWhereverTheyStand) {
    for (size_t length : {size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{17}}) {
        for (size_t place = 0; place < length; ++place) {
            for (int value = 0; value < 256; ++value) {
                std::string text(length, '\xE1');  // a letter above ASCII around it
                text[place] = static_cast<char>(value);
                std::string expected = text;
                for (char& c : expected) {
                    if (c >= 'a' && c <= 'z')
                        c = static_cast<char>(c - 'a' + 'A');
                }
                upperCaseAscii(text.data(), text.size());
                ASSERT_EQ(text, expected)
                    << "length " << length << " place " << place << " value " << value;
            }
        }
    }
}

// The first of two byte values is found from any start, among random bytes that hold
// them rarely or often.
TEST(ByteScan, FindsTheFirstOfTwoValuesFromAnyStart) {
    std::mt19937 random(2026);
    for (int round = 0; round < 2000; ++round) {
        const size_t length = random() % 40;
        const bool often = round % 2 == 0;
        std::string text(length, '\0');
        for (char& c : text) {
            const auto pick = random() % (often ? 4 : 64);
            c = static_cast<char>(pick == 0 ? 0xC4 : pick == 1 ? 0xC5 : random() % 256);
        }
        for (size_t from = 0; from <= length; ++from) {
            size_t expected = from;
            while (expected < length && text[expected] != '\xC4' && text[expected] != '\xC5')
                ++expected;
            ASSERT_EQ(findEitherOfTwo(text.data(), from, length, 0xC4), expected)
                << "round " << round << " from " << from;
        }
    }
}

// The first of one byte value is found from any start, in texts long enough for the wide
// steps, with the value rare or often; the value also stands right after the text, where
// the search must not look.
TEST(ByteScan, FindsTheFirstOfOneValueFromAnyStartWithinTheText) {
    std::mt19937 random(2030);
    for (int round = 0; round < 2000; ++round) {
        const size_t length = random() % 70;
        const bool often = round % 2 == 0;
        std::string text(length + 16, '<');
        for (size_t i = 0; i < length; ++i)
            text[i] =
                random() % (often ? 6 : 90) == 0 ? '<' : static_cast<char>('a' + random() % 26);
        for (size_t from = 0; from <= length; ++from) {
            size_t expected = from;
            while (expected < length && text[expected] != '<')
                ++expected;
            ASSERT_EQ(findByte(text.data(), from, length, '<'), expected)
                << "round " << round << " from " << from;
        }
    }
}

// The end of an ASCII run is found from any start, in texts long enough for the wide
// steps, with bytes above ASCII rare or often.
TEST(ByteScan, FindsTheEndOfAsciiFromAnyStart) {
    std::mt19937 random(2028);
    for (int round = 0; round < 2000; ++round) {
        const size_t length = random() % 100;
        const bool often = round % 2 == 0;
        std::string text(length, '\0');
        for (char& c : text) {
            const auto value = random() % 256;
            c = static_cast<char>(random() % (often ? 8 : 128) == 0 ? value | 0x80 : value & 0x7F);
        }
        for (size_t from = 0; from <= length; ++from) {
            size_t expected = from;
            while (expected < length && static_cast<unsigned char>(text[expected]) < 0x80)
                ++expected;
            ASSERT_EQ(endOfAscii(text.data(), from, length), expected)
                << "round " << round << " from " << from;
        }
    }
}

}  // namespace
}  // namespace platform
