#include "compare/detail/Utf8Check.h"

#include "platform/ByteScan.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace compare::detail {

namespace {

// Bytes the byte loop checks after the fast loop stops, before asking it again.
#if defined(__SSE2__)
// Bytes the fast loop checks at a step.
constexpr size_t kBlock = 16;
// The block it could not settle.
constexpr size_t kByByte = kBlock;
#else
// Where the processor has no blocks: the character at which the run of ASCII ended.
constexpr size_t kByByte = 1;
#endif

#if defined(__SSE2__)
// Whether the block holds only ASCII and whole two-byte characters, given whether the
// block before left one `open` (1: ended with a lead byte); if so, `open` becomes the
// block's own.
bool settleBlock(__m128i block, unsigned& open) {
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(block));
    if ((high | open) == 0)
        return true;
    // Each byte as a signed one, less 0x80: continuation bytes (0x80-0xBF) become
    // 0-0x3F, lead bytes of two (0xC2-0xDF) 0x42-0x5F, ASCII negative.
    const __m128i shifted = _mm_xor_si128(block, _mm_set1_epi8(static_cast<char>(0x80)));
    const auto inRange = [shifted](int first, int last) {
        return static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpgt_epi8(shifted, _mm_set1_epi8(static_cast<char>(first - 1))),
                          _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(last + 1))))));
    };
    const unsigned continuations = inRange(0x00, 0x3F);
    const unsigned leads = inRange(0x42, 0x5F);
    // Each continuation byte right after a lead byte, and no other high byte.
    if ((high & ~(continuations | leads)) != 0 || continuations != (((leads << 1) | open) & 0xFFFF))
        return false;
    open = leads >> (kBlock - 1);
    return true;
}
#endif

// From `from`, where no character is open, the end of the run of ASCII and two-byte
// characters that is surely valid: the text of a Latin or Cyrillic page, checked a block
// at a step. It ends where no character is open, before the block it cannot settle (one
// with a longer character, or a fault for the byte loop to find), or at the piece's end.
size_t endOfPlainRun(const char* bytes, size_t from, size_t size) {
#if defined(__SSE2__)
    const auto load = [bytes](size_t at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    };
    unsigned open = 0;  // 1: the block before ended with a lead byte
    // Two blocks at a step where both are ASCII, the most of a page.
    for (; size - from >= 2 * kBlock; from += 2 * kBlock) {
        const __m128i first = load(from);
        const __m128i second = load(from + kBlock);
        if ((static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(first, second))) | open) == 0)
            continue;
        if (!settleBlock(first, open))
            return from - open;
        if (!settleBlock(second, open))
            return from + kBlock - open;
    }
    if (size - from >= kBlock && settleBlock(load(from), open))
        from += kBlock;
    return from - open;
#else
    return platform::endOfAscii(bytes, from, size);
#endif
}

}  // namespace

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
    // Up to here the bytes are checked one at a time: a block the fast loop left.
    size_t byByteUntil = 0;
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
        if (at >= byByteUntil) {
            at = endOfPlainRun(data, at, size);
            byByteUntil = at + kByByte;
            continue;
        }
        ++at;
        if (byte < 0x80)
            continue;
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
