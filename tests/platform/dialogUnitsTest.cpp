#include "platform/dialogUnits.h"

#include <gtest/gtest.h>

namespace {

struct UnitsCase {
    DialogRect units;
    QRect pixels;
};

TEST(DialogUnits, EdgesScaleBySixQuartersAndThirteenEighthsDroppingFractions) {
    const UnitsCase cases[] = {
        {{0, 0, 4, 8}, QRect(0, 0, 6, 13)},
        // 5 * 6 / 4 = 7.5 and 100 * 13 / 8 = 162.5 both drop to the pixel below.
        {{5, 100, 505, 275}, QRect(7, 162, 758, 447)},
        // Sizes come from the edges, not from scaling the size: 1 unit wide may be 1 or 2 pixels.
        {{1, 1, 1, 1}, QRect(1, 1, 2, 2)},
        {{2, 2, 1, 1}, QRect(3, 3, 1, 1)},
    };
    for (const UnitsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.units.x << "," << c.units.y << "," << c.units.width
                                        << "," << c.units.height);
        EXPECT_EQ(dialogRectToPixels(c.units), c.pixels);
    }
}

TEST(DialogUnits, RectanglesThatTouchInDialogUnitsTouchInPixels) {
    for (int x = 0; x < 40; ++x) {
        const QRect left = dialogRectToPixels({x, x, 7, 5});
        const QRect right = dialogRectToPixels({x + 7, x + 5, 3, 3});
        EXPECT_EQ(left.right() + 1, right.left()) << x;
        EXPECT_EQ(left.bottom() + 1, right.top()) << x;
    }
}

} // namespace
