#pragma once

#include "image/color.h"

#include <cstdint>

// A picture through which one pixel can be read.
class CImageBase {
  public:
    virtual ~CImageBase();
    virtual Color24 getPixel(std::uint32_t x, std::uint32_t y) const = 0;
};
