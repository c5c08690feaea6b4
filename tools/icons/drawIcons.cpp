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

QImage iconOfSize(int size) {
    if (size == smallIconSize || size == largeIconSize) {
        return appIconImage(size);
    }
    // Nearest-neighbour: every pixel takes the colour of one source pixel, so nothing blurs. At
    // 48 pixels, 1.5 times 32, some source pixels are drawn two pixels wide instead of one.
    return appIconImage(largeIconSize)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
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
