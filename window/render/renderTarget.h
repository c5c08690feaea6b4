#pragma once

#include <cstdint>

class CPixelBuffer;

// A surface that a block of pixels can be copied onto: the window's client area, or a plain
// pixel buffer standing in for it. The copy is one for one, without blending or stretching,
// and clipped to the destination and to the source.
class CRenderTarget {
  public:
    virtual ~CRenderTarget();

    virtual void copyBlock(std::int32_t destX, std::int32_t destY, std::int32_t width,
                           std::int32_t height, const CPixelBuffer& source, std::int32_t sourceX,
                           std::int32_t sourceY) = 0;
};
