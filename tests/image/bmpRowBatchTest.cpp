// The reader takes rows many at a time: 24 and 8-bit rows straight into the pixel block, 4-bit
// rows through a buffer from which they are expanded 16 bytes at a time, past the caches for
// large pictures. These cases cross the places where that can go wrong: the end of a batch of
// rows, the end of the 16-byte groups and an odd last pixel, rows that start at odd and even
// distances from an aligned block, and data that ends inside a later batch. A file and the same
// bytes in memory must give the same picture.

#include "bmpBytes.h"
#include "image/bmpImage.h"
#include "tempFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using bmpBytes::BmpFile;
using bmpBytes::makeBmp;

struct Case {
    std::uint16_t bitCount;
    std::int32_t width;
    std::int32_t height;
};

std::size_t fileRowBytes(const Case& c) {
    const auto width = static_cast<std::size_t>(c.width);
    return c.bitCount == 4 ? (width + 1) / 2 : width * (c.bitCount / 8);
}

// Rows of bytes that differ from row to row and byte to byte, bottom row first.
BmpFile pictureFile(const Case& c) {
    BmpFile file{.width = c.width, .height = c.height, .bitCount = c.bitCount};
    if (c.bitCount != 24) {
        file.palette.assign(std::size_t{1} << c.bitCount, bmpBytes::FileEntry{1, 2, 3, 0});
    }
    for (std::int32_t r = 0; r < c.height; ++r) {
        std::vector<std::uint8_t> row(fileRowBytes(c));
        for (std::size_t b = 0; b < row.size(); ++b) {
            row[b] = static_cast<std::uint8_t>(b * 37 + static_cast<std::size_t>(r) * 11 + 5);
        }
        file.rows.push_back(row);
    }
    return file;
}

// The pixel block, top row first, decoded byte by byte from the file: a byte past the file's end
// reads as 0.
std::vector<std::uint8_t> expectedPixels(const Case& c, const std::vector<std::uint8_t>& bytes,
                                         std::size_t offBits) {
    const std::size_t stride = (fileRowBytes(c) + 3) / 4 * 4;
    auto at = [&](std::size_t position) { return position < bytes.size() ? bytes[position] : 0; };
    std::vector<std::uint8_t> pixels;
    for (std::int32_t y = 0; y < c.height; ++y) {
        const std::size_t row = offBits + static_cast<std::size_t>(c.height - 1 - y) * stride;
        for (std::size_t x = 0; x < static_cast<std::size_t>(c.width); ++x) {
            if (c.bitCount == 4) {
                const std::uint8_t byte = at(row + x / 2);
                pixels.push_back(x % 2 == 0 ? byte >> 4 : byte & 0x0F);
            } else {
                for (std::size_t k = 0; k < c.bitCount / 8u; ++k) {
                    pixels.push_back(at(row + x * (c.bitCount / 8u) + k));
                }
            }
        }
    }
    return pixels;
}

std::vector<std::uint8_t> pixelBytes(const CBmpImage& image) {
    return std::vector<std::uint8_t>(image.pixels(), image.pixels() + image.pixelDataSize());
}

TEST(BmpRowBatches, FileAndMemoryGiveEveryPixelAcrossBatchesGroupsAndShortData) {
    const Case cases[] = {
        // 4 bits: below, at and past one 16-byte group (32 pixels) and two, even and odd.
        {4, 1, 3},
        {4, 2, 3},
        {4, 31, 3},
        {4, 32, 3},
        {4, 33, 3},
        {4, 34, 3},
        {4, 35, 3},
        {4, 63, 3},
        {4, 64, 3},
        {4, 65, 3},
        {4, 66, 3},
        {4, 67, 3},
        // More rows than one batch: one span a row, two with fill bytes, and for 4 bits rows so
        // long that the batch is cut by its size.
        {4, 8, 1100},
        {4, 9, 600},
        {4, 4097, 300},
        // 4 bits, a pixel block large enough to be written past the caches, with an odd width.
        {4, 4097, 1100},
        {8, 8, 1100},
        {8, 5, 600},
        {24, 3, 600},
        {24, 4, 1100},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> whole = makeBmp(pictureFile(c));
        const std::size_t offBits = whole.size() - c.height * ((fileRowBytes(c) + 3) / 4 * 4);
        // Whole, and cut three fifths into the data, mostly inside a row: what lies past the cut
        // reads as 0.
        const std::size_t cut = offBits + (whole.size() - offBits) * 3 / 5 + 1;
        for (const std::size_t length : {whole.size(), cut}) {
            SCOPED_TRACE(std::to_string(c.bitCount) + " bits, " + std::to_string(c.width) + " x " +
                         std::to_string(c.height) + ", " + std::to_string(length) + " bytes");
            const std::vector<std::uint8_t> bytes(whole.begin(), whole.begin() + length);
            const std::vector<std::uint8_t> expected = expectedPixels(c, bytes, offBits);
            const CTempFile path("row-batches.bmp");
            path.write(bytes);

            CBmpImage fromFile;
            CBmpImage fromMemory;
            testing::internal::CaptureStdout();
            const int fileResult = fromFile.load(path.path().c_str());
            const int memoryResult = fromMemory.loadFromMemory(bytes.data(), bytes.size());
            testing::internal::GetCapturedStdout();
            ASSERT_EQ(fileResult, 1);
            ASSERT_EQ(memoryResult, 1);
            EXPECT_EQ(pixelBytes(fromFile), expected);
            EXPECT_EQ(pixelBytes(fromMemory), expected);
        }
    }
}

} // namespace
