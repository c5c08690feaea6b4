#pragma once

#include <cstdint>

// A colour as three bytes, red first; palette entries have exactly this layout.
struct Color24 {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Color24&) const = default;
};

// A colour packed into 32 bits: red in bits 0-7, green in 8-15, blue in 16-23; bits 24-31 are
// ignored.
using PackedColor = std::uint32_t;

constexpr PackedColor packColour(Color24 colour) {
    return static_cast<PackedColor>(colour.red) | static_cast<PackedColor>(colour.green) << 8 |
           static_cast<PackedColor>(colour.blue) << 16;
}

// The reverse of packColour; bits 24-31 are dropped.
constexpr Color24 unpackColour(PackedColor colour) {
    return Color24{static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                   static_cast<std::uint8_t>(colour >> 16)};
}
