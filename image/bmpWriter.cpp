#include "image/bmpImage.h"

#include "image/bmpLayout.h"
#include "image/byteOrder.h"
#include "image/fileCloser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

using namespace bmpLayout;

namespace {

// Written through a buffer of this size, so that a large picture goes out in a few large writes
// rather than one per row.
constexpr std::size_t writeBufferBytes = 256 * 1024;

bool writeHeaders(std::FILE* file, const CBmpImage& image, std::uint32_t offBits,
                  std::size_t stride) {
    std::uint8_t bytes[headersBytes] = {};
    const std::uint64_t fileBytes = offBits + std::uint64_t{stride} * image.height();
    writeLe16(bytes + typeOffset, typeBm);
    writeLe32(bytes + fileSizeOffset, static_cast<std::uint32_t>(fileBytes));
    writeLe32(bytes + offBitsOffset, offBits);
    writeLe32(bytes + infoSizeOffset, infoHeaderBytes);
    writeLe32(bytes + widthOffset, image.width());
    // Positive height: rows are stored bottom row first.
    writeLe32(bytes + heightOffset, image.height());
    writeLe16(bytes + planesOffset, 1);
    writeLe16(bytes + bitCountOffset, image.bitCount());
    // Compression, resolution and colour counts stay 0; the image size leaves out fill bytes.
    writeLe32(bytes + sizeImageOffset, image.pixelDataSize());
    return std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
}

// All 256 entries as blue, green, red and a 0 byte.
bool writePalette(std::FILE* file, const Color24* palette) {
    std::uint8_t bytes[maxPaletteEntries * paletteEntryBytes] = {};
    for (std::size_t k = 0; k < maxPaletteEntries; ++k) {
        std::uint8_t* entry = bytes + k * paletteEntryBytes;
        entry[0] = palette[k].blue;
        entry[1] = palette[k].green;
        entry[2] = palette[k].red;
    }
    return std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
}

// Bottom row first, each row as stored followed by zero bytes up to stride.
bool writeRows(std::FILE* file, const std::uint8_t* const* rows, std::uint32_t height,
               std::size_t rowBytes, std::size_t stride) {
    const std::uint8_t zeros[4] = {};
    const std::size_t fillBytes = stride - rowBytes;
    for (std::uint32_t i = height; i-- > 0;) {
        if (std::fwrite(rows[i], 1, rowBytes, file) != rowBytes ||
            std::fwrite(zeros, 1, fillBytes, file) != fillBytes) {
            return false;
        }
    }
    return true;
}

} // namespace

int CBmpImage::save(const char* path) const {
    // Palette pictures of fewer bits and the empty image are refused before the file is touched.
    if ((bitCount_ != 24 && bitCount_ != 8) || path == nullptr) {
        return 0;
    }
    // Declared before the file so that the file is closed before its buffer is released.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[writeBufferBytes]);
    FilePtr file(std::fopen(path, "wb"));
    if (!file) {
        return 0;
    }
    if (buffer) {
        std::setvbuf(file.get(), buffer.get(), _IOFBF, writeBufferBytes);
    }
    const bool trueColour = bitCount_ == 24;
    const std::size_t rowBytes = (trueColour ? 3 : 1) * static_cast<std::size_t>(width_);
    const std::size_t stride = paddedRowBytes(rowBytes);
    const auto offBits = static_cast<std::uint32_t>(
        headersBytes + (trueColour ? 0 : maxPaletteEntries * paletteEntryBytes));

    bool written = writeHeaders(file.get(), *this, offBits, stride);
    if (!trueColour) {
        written = written && writePalette(file.get(), palette_.get());
    }
    written = written && writeRows(file.get(), rows_.get(), height_, rowBytes, stride);
    // Closing flushes what is still buffered, so its failure is a failed write too.
    const bool closed = std::fclose(file.release()) == 0;
    return written && closed ? 1 : 0;
}
