#pragma once

#include "image/channelPlane.h"
#include "image/color.h"
#include "image/imageBase.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CByteSource;

// An in-memory raster picture: true colour (24 bits per pixel, stored blue, green, red) or
// palette indices (one byte per pixel whatever the bit count). Rows run top to bottom, packed
// without gaps in one pixel block; a row table points at each row. Operations that can fail
// return 1 for success and 0 for failure. A failed pixel, palette or channel operation leaves the
// image as it was; create and load start by emptying it, and what they leave when they fail is
// told with each.
class CBmpImage final : public CImageBase {
  public:
    // The largest pixel block a file may ask for; larger headers are refused before anything is
    // allocated, so a few bytes of hostile header cannot claim gigabytes. The row table obeys
    // the same cap.
    static constexpr std::uint64_t maxPixelBlockBytes = std::uint64_t{256} << 20;
    // A pixel block that a load fills whole starts at a cache line of this many bytes, so that
    // rows written past the caches share no line with a neighbour when their length is a whole
    // number of lines; a line one row streams and its neighbour writes through the caches costs
    // a trip to memory.
    static constexpr std::size_t filledBlockAlignment = 64;
    // 4-bit rows are read, many at a time, into a buffer of at most this many bytes, small enough
    // to stay in the cache, and expanded from there.
    static constexpr std::size_t nibbleStagingBytes = 128 * 1024;

    CBmpImage() = default;
    ~CBmpImage() override;
    CBmpImage(const CBmpImage&) = delete;
    CBmpImage& operator=(const CBmpImage&) = delete;

    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    std::uint16_t bitCount() const { return bitCount_; }
    std::uint32_t pixelDataSize() const { return pixelDataSize_; }
    const Color24* palette() const { return palette_.get(); }
    const std::uint8_t* pixels() const { return pixels_.get(); }
    const std::uint8_t* const* rows() const { return rows_.get(); }

    // No range check: the caller passes x < width and y < height of an image that holds pixels.
    Color24 getPixel(std::uint32_t x, std::uint32_t y) const override {
        const std::size_t index = static_cast<std::size_t>(width_) * y + x;
        if (bitCount_ == 24) {
            const std::uint8_t* pixel = pixels_.get() + 3 * index;
            return Color24{pixel[2], pixel[1], pixel[0]};
        }
        return palette_[pixels_.get()[index]];
    }
    int setPixel(std::uint32_t x, std::uint32_t y, PackedColor colour);
    // Takes the three values in stored order, blue first: f[k] goes to stored byte k.
    int setPixelFloat(std::uint32_t x, std::uint32_t y, const float f[3]);
    int setPixelIndex(std::uint32_t x, std::uint32_t y, std::uint8_t index);

    // A bit count of 24 makes a true-colour image; any other an 8-bit one with 256 palette
    // entries. Pixels and palette start zeroed. Empties the image first: a failed create leaves
    // it empty.
    int create(std::uint16_t bits, std::uint32_t w, std::uint32_t h);
    int reset();

    std::uint16_t paletteSize() const;
    int setPaletteEntry(int index, Color24 colour);
    int setPalette(const Color24* entries, int count);
    int copyPaletteFrom(const CBmpImage& other);

    // Channel c is the stored byte position at which each row starts: value j of a row is byte
    // c + 3j, for every j with c + 3j < 3 * width. True-colour images only.
    ChannelPlane extractChannel(std::uint16_t channel) const;
    int writeChannelPlane(const std::uint8_t* plane, int length, std::uint16_t channel);
    int writeChannelRows(const std::uint8_t* const* rowPointers, std::uint32_t w, std::uint32_t h,
                         std::uint16_t channel);
    int fillChannel(std::uint8_t value, std::uint16_t channel);

    // Reads a BMP file; prints its bit count and the length of its pixel data on standard
    // output for every file that opens. A file that does not open leaves the image as it was;
    // one that opens empties it first. A failed load leaves it empty, but for a compressed
    // palette file, whose size, bit count and palette stay with every pixel at index 0.
    int load(const char* path);
    // The same reader over a file's bytes held in memory.
    int loadFromMemory(const std::uint8_t* data, std::size_t size);
    // Writes a 24-bit or 8-bit image as an uncompressed BMP file. The file is written whole under
    // a new name in the same folder and then takes the path's name, with the old file's
    // permissions and, where the system allows, its owner; through a symbolic link, the file the
    // link leads to is replaced. A save that succeeds is on the disk, the file and its name. A
    // failed save leaves a file that was at the path byte for byte as it was, and no new file
    // behind, unless all that failed was syncing the folder after the new file took the name; where
    // the folder takes no new file or cannot be read (to sync it), or the file may not be written,
    // the save fails, as it does when memory runs out. A device or a pipe is written to directly.
    int save(const char* path) const;

  private:
    // A pixel block that is to be filled completely need not be cleared first.
    enum class Clearing { zeroed, filledByCaller };
    bool allocate(std::uint16_t bits, std::uint32_t w, std::uint32_t h,
                  std::uint32_t paletteEntries, Clearing clearing);
    int readFrom(CByteSource& source);
    // Reads the pixel rows into the allocated block; a block that was not cleared first gets
    // the rows the data does not reach cleared. False when a buffer cannot be had.
    bool readRows(CByteSource& source, Clearing clearing);
    bool isTrueColourAt(std::uint32_t x, std::uint32_t y) const;
    std::size_t channelValuesPerRow(std::uint16_t channel) const;

    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::unique_ptr<Color24[]> palette_;
    struct FreeDeleter {
        void operator()(std::uint8_t* block) const;
    };
    // From calloc or aligned_alloc: a large zeroed block then comes as fresh pages the system
    // has already cleared, so rows that a short file never reaches cost nothing to clear.
    std::unique_ptr<std::uint8_t[], FreeDeleter> pixels_;
    std::unique_ptr<std::uint8_t*[]> rows_;
    std::uint16_t bitCount_ = 0;
    std::uint32_t pixelDataSize_ = 0;
};
