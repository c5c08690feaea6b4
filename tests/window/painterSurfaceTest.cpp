// The window surface: a block copy draws the buffer's pixels unchanged, clipped, and on a
// scaled display repeats each pixel instead of smoothing it.
#include "window/painterSurface.h"

#include "window/render/pixelBuffer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr QRgb background = qRgb(1, 2, 3);

// A 4 by 3 buffer whose pixels all differ, with sharp steps between neighbours.
CPixelBuffer checkerBuffer() {
    CPixelBuffer buffer(4, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool dark = (x + y) % 2 == 0;
            const PackedColor colour = dark ? 0x000000u | static_cast<PackedColor>(x * 10 + y)
                                            : 0xFFFFFFu - static_cast<PackedColor>(x * 10 + y);
            buffer.setPixel(x, y, colour);
        }
    }
    return buffer;
}

QRgb expectedAt(const CPixelBuffer& buffer, int x, int y) {
    const Color24 colour = buffer.pixelAt(x, y);
    return qRgb(colour.red, colour.green, colour.blue);
}

// Copies the whole buffer to (destX, destY) of an image of the given logical size and scale.
QImage copiedOnto(const CPixelBuffer& buffer, int width, int height, int scale, int destX,
                  int destY) {
    QImage target(width * scale, height * scale, QImage::Format_RGB32);
    target.setDevicePixelRatio(scale);
    target.fill(background);
    QPainter painter(&target);
    CPainterSurface surface(painter);
    surface.copyBlock(destX, destY, buffer.width(), buffer.height(), buffer, 0, 0);
    painter.end();
    return target;
}

TEST(PainterSurface, CopiesEveryPixelUnchangedAtTheDestination) {
    const CPixelBuffer buffer = checkerBuffer();
    const QImage shown = copiedOnto(buffer, 10, 8, 1, 3, 2);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 3 && x < 7 && y >= 2 && y < 5;
            const QRgb expected = inside ? expectedAt(buffer, x - 3, y - 2) : background;
            EXPECT_EQ(shown.pixel(x, y), expected) << x << ", " << y;
        }
    }
}

TEST(PainterSurface, ClipsABlockThatReachesPastTheSurface) {
    const CPixelBuffer buffer = checkerBuffer();
    const QImage shown = copiedOnto(buffer, 5, 4, 1, -2, 2);
    EXPECT_EQ(shown.pixel(0, 2), expectedAt(buffer, 2, 0));
    EXPECT_EQ(shown.pixel(1, 3), expectedAt(buffer, 3, 1));
    EXPECT_EQ(shown.pixel(2, 2), background);
}

TEST(PainterSurface, ScaledDisplayRepeatsPixelsWithoutSmoothing) {
    const CPixelBuffer buffer = checkerBuffer();
    const QImage shown = copiedOnto(buffer, 4, 3, 2, 0, 0);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(shown.pixel(x, y), expectedAt(buffer, x / 2, y / 2)) << x << ", " << y;
        }
    }
}

} // namespace
