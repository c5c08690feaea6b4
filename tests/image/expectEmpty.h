#pragma once

#include "image/bmpImage.h"

#include <gtest/gtest.h>

// An empty image: no size, no bit count and nothing allocated.
inline void expectEmpty(const CBmpImage& image) {
    EXPECT_EQ(image.width(), 0u);
    EXPECT_EQ(image.height(), 0u);
    EXPECT_EQ(image.bitCount(), 0);
    EXPECT_EQ(image.pixelDataSize(), 0u);
    EXPECT_EQ(image.pixels(), nullptr);
    EXPECT_EQ(image.rows(), nullptr);
    EXPECT_EQ(image.palette(), nullptr);
}
