#pragma once

#include "image/color.h"
#include "window/render/renderTarget.h"

#include <cstdint>
#include <vector>

// A plain 24-bit off-screen picture: three bytes per pixel in the order red, green, blue, rows
// from top to bottom without gaps, so a toolkit image of 3 × width bytes per line can wrap the
// bytes as they are. It is also a render target, so a buffer can stand in for a window.
class CPixelBuffer : public CRenderTarget {
  public:
    // Zero-filled (black). A negative size gives an empty buffer of 0 by 0.
    CPixelBuffer(std::int32_t width, std::int32_t height);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    const std::uint8_t* bytes() const { return bytes_.data(); }
    std::uint8_t* bytes() { return bytes_.data(); }

    // Black for a point outside the buffer.
    Color24 pixelAt(std::int32_t x, std::int32_t y) const;

    // Sets one pixel from a packed colour (red in bits 0-7, green 8-15, blue 16-23). A point
    // outside the buffer is ignored, so callers may draw past the edges.
    void setPixel(std::int32_t x, std::int32_t y, PackedColor colour);

    void copyBlock(std::int32_t destX, std::int32_t destY, std::int32_t width, std::int32_t height,
                   const CPixelBuffer& source, std::int32_t sourceX, std::int32_t sourceY) override;

  private:
    bool contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    std::size_t offsetOf(std::int32_t x, std::int32_t y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)) *
               3;
    }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint8_t> bytes_;
};
