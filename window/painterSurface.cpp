#include "window/painterSurface.h"

#include "window/pixelBuffer.h"

#include <QImage>
#include <QPainter>

CPainterSurface::CPainterSurface(QPainter& painter) : painter(painter) {}

void CPainterSurface::copyBlock(std::int32_t destX, std::int32_t destY, std::int32_t width,
                                std::int32_t height, const CPixelBuffer& source,
                                std::int32_t sourceX, std::int32_t sourceY) {
    if (source.width() <= 0 || source.height() <= 0 || width <= 0 || height <= 0) {
        return;
    }
    // The image only borrows the buffer's bytes for the length of this call.
    const QImage image(source.bytes(), source.width(), source.height(), 3 * source.width(),
                       QImage::Format_RGB888);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // drawImage clips the source rectangle to the image and the painter clips to the window.
    painter.drawImage(QPoint(destX, destY), image, QRect(sourceX, sourceY, width, height));
    painter.restore();
}
