#include "window/pixelBuffer.h"

#include <algorithm>
#include <cstring>

namespace {

// Narrows one axis of a block copy to the part that lies inside both the destination and the
// source. Works in 64 bits so that coordinates near the 32-bit limits cannot overflow.
void clipAxis(std::int64_t& dest, std::int64_t& source, std::int64_t& length,
              std::int64_t destLimit, std::int64_t sourceLimit) {
    const std::int64_t skip = std::max({std::int64_t{0}, -dest, -source});
    dest += skip;
    source += skip;
    length -= skip;
    length = std::min({length, destLimit - dest, sourceLimit - source});
}

} // namespace

CPixelBuffer::CPixelBuffer(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    width_ = width;
    height_ = height;
    bytes_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
}

Color24 CPixelBuffer::pixelAt(std::int32_t x, std::int32_t y) const {
    if (!contains(x, y)) {
        return Color24{};
    }
    const std::uint8_t* pixel = bytes_.data() + offsetOf(x, y);
    return Color24{pixel[0], pixel[1], pixel[2]};
}

void CPixelBuffer::setPixel(std::int32_t x, std::int32_t y, PackedColor colour) {
    if (!contains(x, y)) {
        return;
    }
    std::uint8_t* pixel = bytes_.data() + offsetOf(x, y);
    pixel[0] = static_cast<std::uint8_t>(colour & 0xFF);
    pixel[1] = static_cast<std::uint8_t>((colour >> 8) & 0xFF);
    pixel[2] = static_cast<std::uint8_t>((colour >> 16) & 0xFF);
}

void CPixelBuffer::copyBlock(std::int32_t destX, std::int32_t destY, std::int32_t width,
                             std::int32_t height, const CPixelBuffer& source, std::int32_t sourceX,
                             std::int32_t sourceY) {
    std::int64_t toX = destX, toY = destY, fromX = sourceX, fromY = sourceY;
    std::int64_t columns = width, rows = height;
    clipAxis(toX, fromX, columns, width_, source.width_);
    clipAxis(toY, fromY, rows, height_, source.height_);
    if (columns <= 0 || rows <= 0) {
        return;
    }

    const auto rowBytes = static_cast<std::size_t>(columns) * 3;
    auto copyRow = [&](std::int64_t row) {
        // memmove, since a buffer may copy a block onto an overlapping part of itself.
        std::memmove(bytes_.data() + offsetOf(static_cast<std::int32_t>(toX),
                                              static_cast<std::int32_t>(toY + row)),
                     source.bytes_.data() + source.offsetOf(static_cast<std::int32_t>(fromX),
                                                            static_cast<std::int32_t>(fromY + row)),
                     rowBytes);
    };
    // Within one buffer, moving a block down must start with its bottom row, or the rows it
    // still has to read would already be overwritten.
    if (&source == this && toY > fromY) {
        for (std::int64_t row = rows - 1; row >= 0; --row) {
            copyRow(row);
        }
    } else {
        for (std::int64_t row = 0; row < rows; ++row) {
            copyRow(row);
        }
    }
}
