#pragma once

#include "window/render/renderTarget.h"

class QPainter;

// The window's drawing surface during a paint: a block copy draws the buffer's bytes as they
// are, wrapped in an image without converting them pixel by pixel. Scaled displays enlarge
// the picture by repeating pixels, so it stays crisp.
class CPainterSurface : public CRenderTarget {
  public:
    explicit CPainterSurface(QPainter& painter);

    void copyBlock(std::int32_t destX, std::int32_t destY, std::int32_t width, std::int32_t height,
                   const CPixelBuffer& source, std::int32_t sourceX, std::int32_t sourceY) override;

  private:
    QPainter& painter_;
};
