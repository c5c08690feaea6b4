// Writes the program's icon for the hicolor theme: `borvane_draw_icons <folder>` makes
// <folder>/<n>x<n>/apps/borvane.png for every installed size. 16 and 32 are the icon's own
// pictures; the larger ones are the 32-pixel picture scaled by whole pixels, so that the pixel
// art stays crisp instead of being blurred.
#include "app/resources/appIcon.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

constexpr int installedSizes[] = {16, 32, 48, 64, 128, 256};

// Nearest-neighbour scaling: every pixel of the result takes the colour of one source pixel.
// At 48 pixels, 1.5 times 32, every other source pixel is drawn two pixels wide instead of one.
QImage scaledByWholePixels(const QImage& source, int size) {
    QImage scaled(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            scaled.setPixel(x, y,
                            source.pixel(x * source.width() / size, y * source.height() / size));
        }
    }
    return scaled;
}

QImage iconOfSize(int size) {
    if (size == smallIconSize || size == largeIconSize) {
        return appIconImage(size);
    }
    return scaledByWholePixels(appIconImage(largeIconSize), size);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: borvane_draw_icons <folder>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (int size : installedSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = root.filePath(folder + QStringLiteral("/borvane.png"));
        if (!root.mkpath(folder) || !iconOfSize(size).save(path, "PNG")) {
            std::fprintf(stderr, "borvane_draw_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
