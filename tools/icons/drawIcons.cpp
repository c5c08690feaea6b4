// Writes the program's icon for the hicolor theme: `borvane_draw_icons <folder> <size>...` makes
// <folder>/<n>x<n>/apps/borvane.png for every size given; the build passes the installed sizes.
// 16 and 32 are the icon's own pictures. Every other size takes each of its pixels from the
// 32-pixel picture, nearest first, so that the pixel art stays crisp instead of being blurred;
// at whole multiples each source pixel becomes a square, at 48 (1.5 times) some become two
// pixels wide or high and others one.
#include "app/resources/appIcon.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

QImage iconOfSize(int size) {
    if (size == smallIconSize || size == largeIconSize) {
        return appIconImage(size);
    }
    return appIconImage(largeIconSize)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// A size as a positive whole number of pixels; 0 for anything else.
int sizeFrom(const char* text) {
    bool ok = false;
    const int size = QString::fromLocal8Bit(text).toInt(&ok);
    return ok && size > 0 ? size : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: borvane_draw_icons <folder> <size>...\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const int size = sizeFrom(argv[i]);
        if (size == 0) {
            std::fprintf(stderr, "borvane_draw_icons: %s is not a size in pixels\n", argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = root.filePath(folder + QStringLiteral("/borvane.png"));
        if (!root.mkpath(folder) || !iconOfSize(size).save(path, "PNG")) {
            std::fprintf(stderr, "borvane_draw_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
