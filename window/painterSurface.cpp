#include "window/painterSurface.h"

#include "platform/rgbBlock.h"
#include "window/pixelBuffer.h"

#include <QPainter>

CPainterSurface::CPainterSurface(QPainter& painter) : painter(painter) {}

void CPainterSurface::copyBlock(std::int32_t destX, std::int32_t destY, std::int32_t width,
                                std::int32_t height, const CPixelBuffer& source,
                                std::int32_t sourceX, std::int32_t sourceY) {
    painter.save();
    // A plain copy: no blending, and on a scaled display each pixel is repeated, not smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    drawRgbBlock(painter, destX, destY, width, height,
                 RgbPixels{source.bytes(), source.width(), source.height()}, sourceX, sourceY);
    painter.restore();
}
