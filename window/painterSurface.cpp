#include "window/painterSurface.h"

#include "platform/rgbBlock.h"
#include "window/render/pixelBuffer.h"

#include <QPainter>

CPainterSurface::CPainterSurface(QPainter& painter) : painter_(painter) {}

void CPainterSurface::copyBlock(std::int32_t destX, std::int32_t destY, std::int32_t width,
                                std::int32_t height, const CPixelBuffer& source,
                                std::int32_t sourceX, std::int32_t sourceY) {
    painter_.save();
    // A plain copy: no blending, and on a scaled display each pixel is repeated, not smoothed.
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    drawRgbBlock(painter_, destX, destY, width, height,
                 RgbPixels{source.bytes(), source.width(), source.height()}, sourceX, sourceY);
    painter_.restore();
}
