#pragma once

#include <cstdint>

class QPainter;

// Pixels as the renderer keeps them: three bytes red, green, blue per pixel, rows top to
// bottom without gaps.
struct RgbPixels {
    const std::uint8_t* bytes = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Copies the block of width by height pixels at (sourceX, sourceY) of source to
// (destX, destY) of the painter's device. The block is clipped to the source; the painter
// clips to its device. The bytes are drawn in place, without a copy.
void drawRgbBlock(QPainter& painter, std::int32_t destX, std::int32_t destY, std::int32_t width,
                  std::int32_t height, const RgbPixels& source, std::int32_t sourceX,
                  std::int32_t sourceY);
