#include "window/render/fieldDrawing.h"

#include <algorithm>
#include <cstdint>

bool holdsPixels(const CBmpImage& picture) {
    if (picture.width() == 0 || picture.height() == 0 || picture.pixels() == nullptr) {
        return false;
    }
    // A palette picture is read through its palette, so it needs one.
    return picture.bitCount() == 24 || picture.palette() != nullptr;
}

void tileGrass(CPixelBuffer& buffer, const CBmpImage& grass) {
    if (!holdsPixels(grass)) {
        return;
    }
    // Row by row, so that the writes run along the buffer's memory.
    for (std::int32_t y = 0; y < buffer.height(); ++y) {
        const std::uint32_t grassY = static_cast<std::uint32_t>(y) % grass.height();
        for (std::int32_t x = 0; x < buffer.width(); ++x) {
            const std::uint32_t grassX = static_cast<std::uint32_t>(x) % grass.width();
            buffer.setPixel(x, y, packColour(grass.getPixel(grassX, grassY)));
        }
    }
}

void drawSpriteCentred(CPixelBuffer& buffer, const CBmpImage& sprite, FieldPixel centre) {
    if (!holdsPixels(sprite)) {
        return;
    }
    // 64 bits: a centre near the 32-bit limits must not overflow when the half size is taken off.
    const std::int64_t left = std::int64_t{centre.x} - sprite.width() / 2;
    const std::int64_t top = std::int64_t{centre.y} - sprite.height() / 2;

    // Only the part of the sprite that lands inside the buffer is visited.
    const std::int64_t firstColumn = std::max<std::int64_t>(0, -left);
    const std::int64_t endColumn = std::min<std::int64_t>(sprite.width(), buffer.width() - left);
    const std::int64_t firstRow = std::max<std::int64_t>(0, -top);
    const std::int64_t endRow = std::min<std::int64_t>(sprite.height(), buffer.height() - top);

    for (std::int64_t row = firstRow; row < endRow; ++row) {
        for (std::int64_t column = firstColumn; column < endColumn; ++column) {
            const Color24 colour = sprite.getPixel(static_cast<std::uint32_t>(column),
                                                   static_cast<std::uint32_t>(row));
            buffer.setPixel(static_cast<std::int32_t>(left + column),
                            static_cast<std::int32_t>(top + row), packColour(colour));
        }
    }
}
