#include "platform/rgbBlock.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <limits>

void drawRgbBlock(QPainter& painter, std::int32_t destX, std::int32_t destY, std::int32_t width,
                  std::int32_t height, const RgbPixels& source, std::int32_t sourceX,
                  std::int32_t sourceY) {
    if (source.bytes == nullptr || source.width <= 0 || source.height <= 0 ||
        source.width > std::numeric_limits<std::int32_t>::max() / 3) {
        return;
    }
    // Clip in 64 bits, so no edge computed from the arguments can overflow.
    const std::int64_t left = std::max<std::int64_t>(sourceX, 0);
    const std::int64_t top = std::max<std::int64_t>(sourceY, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{sourceX} + width, source.width);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t{sourceY} + height, source.height);
    if (left >= right || top >= bottom) {
        return;
    }
    const QImage image(source.bytes, source.width, source.height, 3 * source.width,
                       QImage::Format_RGB888);
    const QPoint target(static_cast<int>(destX + (left - sourceX)),
                        static_cast<int>(destY + (top - sourceY)));
    painter.drawImage(target, image,
                      QRect(static_cast<int>(left), static_cast<int>(top),
                            static_cast<int>(right - left), static_cast<int>(bottom - top)));
}
