#pragma once
// The one encoder of the file formats' little-endian fields: stores into a byte buffer
// at a position, or appends to a byte vector, least significant byte first.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace cx::detail {

template <std::size_t Bytes, typename Unsigned>
inline void PutLittleEndian(std::uint8_t* p, Unsigned v) {
    static_assert(sizeof(Unsigned) == Bytes);
    for (std::size_t i = 0; i < Bytes; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void PutU16(std::uint8_t* p, std::uint16_t v) {
    PutLittleEndian<2>(p, v);
}
inline void PutU32(std::uint8_t* p, std::uint32_t v) {
    PutLittleEndian<4>(p, v);
}
inline void PutU64(std::uint8_t* p, std::uint64_t v) {
    PutLittleEndian<8>(p, v);
}

// UTF-16 code units, two bytes each.
inline void PutUtf16(std::uint8_t* p, std::u16string_view text) {
    for (char16_t unit : text) {
        PutU16(p, unit);
        p += 2;
    }
}

inline void AppendU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.resize(out.size() + 2);
    PutU16(out.data() + out.size() - 2, v);
}

inline void AppendUtf16(std::vector<std::uint8_t>& out, std::u16string_view text) {
    out.resize(out.size() + 2 * text.size());
    PutUtf16(out.data() + out.size() - 2 * text.size(), text);
}

}  // namespace cx::detail
