#pragma once
// Byte loops over names, cells and lines that take eight bytes at a step (sixteen where
// SSE2 is there): each text is short, but a page holds a million of them.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

inline constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// The first byte at or after `from` whose value is `even` or `even` + 1 (`even` even), or
// `size`.
inline std::size_t findEitherOfTwo(const char* bytes, std::size_t from, std::size_t size,
                                   unsigned char even) {
    if constexpr (std::endian::native == std::endian::little) {
        for (; size - from >= 8; from += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, bytes + from, 8);
            // Zero exactly in the bytes sought; the lowest zero byte is found exactly.
            const std::uint64_t other = (eight & ~kEveryByte) ^ (even * kEveryByte);
            const std::uint64_t zero = (other - kEveryByte) & ~other & kHighBits;
            if (zero != 0)
                return from + static_cast<std::size_t>(std::countr_zero(zero)) / 8;
        }
    }
    while (from < size && (static_cast<unsigned char>(bytes[from]) & 0xFE) != even)
        ++from;
    return from;
}

// The first `byte` at or after `from` (at most `size`), or `size`. Inline: the lines and cells
// searched are a few dozen bytes, where a call to memchr costs more than the search.
inline std::size_t findByte(const char* bytes, std::size_t from, std::size_t size, char byte) {
#if defined(__SSE2__)
    const __m128i sought = _mm_set1_epi8(byte);
    const auto matches = [bytes, sought](std::size_t at) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, sought)));
    };
    for (; size - from >= 16; from += 16) {
        const unsigned found = matches(from);
        if (found != 0)
            return from + static_cast<std::size_t>(std::countr_zero(found));
    }
    if (from < size && size >= 16) {
        // The last sixteen bytes of the range, without those before `from`: no byte loop.
        const std::size_t last = size - 16;
        const unsigned found = matches(last) >> (from - last) << (from - last);
        return found != 0 ? last + static_cast<std::size_t>(std::countr_zero(found)) : size;
    }
    while (from < size && bytes[from] != byte)
        ++from;
    return from;
#else
    const void* found = from < size ? std::memchr(bytes + from, byte, size - from) : nullptr;
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes) : size;
#endif
}

// The end of the run of ASCII bytes (below 0x80) that starts at `from`.
inline std::size_t endOfAscii(const char* bytes, std::size_t from, std::size_t size) {
#if defined(__SSE2__)
    // Where the processor has them, 32 and then 16 bytes at a step: the runs of a page's
    // lines are long. Each byte's high bit is the bit of the mask.
    const auto load16 = [bytes](std::size_t at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    };
    const auto highBits = [&load16](std::size_t at) {
        return static_cast<unsigned>(_mm_movemask_epi8(load16(at)));
    };
    for (; size - from >= 32; from += 32) {
        if (_mm_movemask_epi8(_mm_or_si128(load16(from), load16(from + 16))) != 0) {
            const unsigned high = highBits(from) | highBits(from + 16) << 16;
            return from + static_cast<std::size_t>(std::countr_zero(high));
        }
    }
    if (size - from >= 16) {
        const unsigned high = highBits(from);
        if (high != 0)
            return from + static_cast<std::size_t>(std::countr_zero(high));
        from += 16;
    }
#endif
    for (; size - from >= 8; from += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, bytes + from, 8);
        if ((eight & kHighBits) != 0)
            break;
    }
    while (from < size && static_cast<unsigned char>(bytes[from]) < 0x80)
        ++from;
    return from;
}

// a-z become A-Z; every other byte stays.
inline void upperCaseAscii(char* bytes, std::size_t size) {
    std::size_t at = 0;
    for (; size - at >= 8; at += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, bytes + at, 8);
        // Each byte's low seven bits, so that the sums below carry into no other byte.
        const std::uint64_t low = eight & ~kHighBits;
        const std::uint64_t fromA = low + (0x80 - 'a') * kEveryByte;      // high bit: >= 'a'
        const std::uint64_t pastZ = low + (0x80 - 'z' - 1) * kEveryByte;  // high bit: > 'z'
        const std::uint64_t lower = fromA & ~pastZ & ~eight & kHighBits;
        eight ^= lower >> 2;  // 0x20 in each lower-case letter
        std::memcpy(bytes + at, &eight, 8);
    }
    for (; at < size; ++at) {
        const char c = bytes[at];
        if (c >= 'a' && c <= 'z')
            bytes[at] = static_cast<char>(c - 'a' + 'A');
    }
}

}  // namespace platform
