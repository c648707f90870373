#pragma once
// The colour value that the system colours, the grid and the Qt edge share.

#include <cstdint>

namespace platform {

// 0x00BBGGRR (red in the lowest byte); a negative value names a system colour.
using TColor = std::int32_t;

constexpr TColor rgb(int red, int green, int blue) {
    return static_cast<TColor>(red | (green << 8) | (blue << 16));
}

}  // namespace platform
