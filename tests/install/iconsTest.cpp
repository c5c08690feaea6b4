// The icons the build draws for the hicolor theme: each of its size, and crisp. 16 and 32 are
// the program's own pictures; the larger ones take every pixel from the 32-pixel picture, so
// they hold no colour that scaling with smoothing would blend.
#include "app/resources/appIcon.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The sizes the build installs, as it hands them over.
constexpr int installedSizes[] = {BORVANE_ICON_SIZES};

QImage installedIcon(int size) {
    return QImage(QStringLiteral(BORVANE_ICON_ROOT "/%1x%1/apps/borvane.png").arg(size))
        .convertToFormat(QImage::Format_ARGB32);
}

bool isPaletteColourOrClear(QRgb pixel) {
    if (qAlpha(pixel) == 0) {
        return true;
    }
    const auto palette = appIconPalette();
    return qAlpha(pixel) == 255 &&
           std::find(palette.begin(), palette.end(),
                     qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel))) != palette.end();
}

class Icon : public testing::TestWithParam<int> {};

TEST_P(Icon, HasItsSizeAndOnlyThePicturesColours) {
    const int size = GetParam();
    const QImage icon = installedIcon(size);
    ASSERT_FALSE(icon.isNull());
    ASSERT_EQ(icon.size(), QSize(size, size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            ASSERT_TRUE(isPaletteColourOrClear(icon.pixel(x, y))) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, Icon, testing::ValuesIn(installedSizes));

// The two pictures drawn by hand are installed as they are.
TEST(IconPictures, SixteenAndThirtyTwoAreTheProgramsOwn) {
    for (int size : {smallIconSize, largeIconSize}) {
        EXPECT_EQ(installedIcon(size), appIconImage(size).convertToFormat(QImage::Format_ARGB32))
            << size;
    }
}

// At a whole multiple of the large picture's size, every source pixel becomes a square block of
// its colour.
TEST(IconPictures, WholeMultiplesRepeatEachPixelAsASquare) {
    const QImage source = appIconImage(largeIconSize).convertToFormat(QImage::Format_ARGB32);
    int multiples = 0;
    for (int size : installedSizes) {
        if (size <= largeIconSize || size % largeIconSize != 0) {
            continue;
        }
        ++multiples;
        const int factor = size / largeIconSize;
        const QImage icon = installedIcon(size);
        ASSERT_FALSE(icon.isNull()) << factor;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                ASSERT_EQ(icon.pixel(x, y), source.pixel(x / factor, y / factor))
                    << "factor " << factor << " at " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(multiples, 0) << "no installed size is a whole multiple of the large picture";
}

} // namespace
