#include "window/render/battlefieldView.h"

#include "tests/window/render/testPictures.h"
#include "window/render/pictureNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

const std::filesystem::path assetsFolder = BORVANE_ASSETS_DIR;
const std::filesystem::path goldenFolder =
    std::filesystem::path(BORVANE_GOLDEN_DIR) / "defaultBattlefield.bmp";

std::string assetPath(const char* name) {
    return (assetsFolder / name).string();
}

TEST(ShippedPictures, SpritesLoadInFittingSizesAndUseEveryPaletteDepth) {
    std::set<std::uint16_t> bitCounts;
    for (const char* name : {pictureFile::aircraft, pictureFile::radar, pictureFile::saitSite,
                             pictureFile::airbase, pictureFile::strategicObject}) {
        SCOPED_TRACE(name);
        CBmpImage sprite;
        ASSERT_EQ(sprite.load(assetPath(name).c_str()), 1);
        EXPECT_GE(sprite.width(), 16u);
        EXPECT_LE(sprite.width(), 40u);
        EXPECT_GE(sprite.height(), 16u);
        EXPECT_LE(sprite.height(), 40u);
        bitCounts.insert(sprite.bitCount());
    }
    EXPECT_TRUE(bitCounts.count(4) == 1 && bitCounts.count(8) == 1);
}

// Mean difference of all three channels between two columns (or, transposed, two rows).
double meanDifference(const CBmpImage& picture, std::uint32_t a, std::uint32_t b, bool columns) {
    const std::uint32_t length = columns ? picture.height() : picture.width();
    double sum = 0;
    for (std::uint32_t i = 0; i < length; ++i) {
        const Color24 p = columns ? picture.getPixel(a, i) : picture.getPixel(i, a);
        const Color24 q = columns ? picture.getPixel(b, i) : picture.getPixel(i, b);
        sum += std::abs(p.red - q.red) + std::abs(p.green - q.green) + std::abs(p.blue - q.blue);
    }
    return sum / length;
}

// Where the grass meets its own copy, neighbouring columns and rows differ no more than they
// do inside the tile; a seam would stand out as a line every tile.
TEST(ShippedPictures, GrassTilesWithoutAVisibleSeam) {
    CBmpImage grass;
    ASSERT_EQ(grass.load(assetPath(pictureFile::grass).c_str()), 1);
    ASSERT_EQ(grass.bitCount(), 24);
    ASSERT_GE(grass.width(), 32u);
    ASSERT_GE(grass.height(), 32u);

    for (bool columns : {true, false}) {
        SCOPED_TRACE(columns ? "columns" : "rows");
        const std::uint32_t size = columns ? grass.width() : grass.height();
        double inside = 0, largestInside = 0;
        for (std::uint32_t i = 0; i + 1 < size; ++i) {
            const double difference = meanDifference(grass, i, i + 1, columns);
            inside += difference;
            largestInside = std::max(largestInside, difference);
        }
        inside /= size - 1;
        const double seam = meanDifference(grass, size - 1, 0, columns);
        EXPECT_LE(seam, largestInside);
        EXPECT_LE(seam, 1.5 * inside);
    }
}

// The default battlefield composed from the shipped pictures, pixel for pixel as the reference.
// BORVANE_UPDATE_GOLDEN=1 writes the reference anew instead of comparing with it.
TEST(ShippedPictures, DefaultBattlefieldMatchesTheReferencePicture) {
    CBattlefieldView view;
    CBattlefieldModel model;
    {
        CScopedCurrentPath inAssets(assetsFolder);
        view.initBattlefieldView();
    }
    model.buildScenario(BattleSettings{});
    model.fitProjection(view.fieldWidth(), view.fieldHeight());
    // Only the composed field is compared: the surface it is copied to need only hold it where
    // the window puts it.
    CPixelBuffer surface(view.fieldLeft() + view.fieldWidth(), view.fieldTop() + view.fieldHeight());
    StatusTally tally;
    view.drawBattlefield(model, tally, surface);
    const CPixelBuffer& field = view.compositionBuffer();

    if (std::getenv("BORVANE_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(writePicture(
            goldenFolder.string(), static_cast<std::uint32_t>(field.width()),
            static_cast<std::uint32_t>(field.height()), [&field](std::uint32_t x, std::uint32_t y) {
                return field.pixelAt(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
            }));
        GTEST_SKIP() << "wrote " << goldenFolder;
    }

    CBmpImage golden;
    ASSERT_EQ(golden.load(goldenFolder.string().c_str()), 1);
    ASSERT_EQ(golden.bitCount(), 24);
    ASSERT_EQ(golden.width(), 752u);
    ASSERT_EQ(golden.height(), 442u);
    int mismatches = 0;
    for (std::int32_t y = 0; y < field.height(); ++y) {
        for (std::int32_t x = 0; x < field.width(); ++x) {
            const Color24 expected =
                golden.getPixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            if (field.pixelAt(x, y) != expected && ++mismatches <= 5) {
                ADD_FAILURE() << "pixel " << x << ", " << y << " differs from the reference";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
