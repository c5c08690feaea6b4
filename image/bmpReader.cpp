#include "image/bmpImage.h"

#include "image/bmpLayout.h"
#include "image/byteOrder.h"
#include "image/byteSource.h"

#include <cstdio>
#include <cstring>
#include <new>

using namespace bmpLayout;

namespace {

// The header fields the reader uses.
struct BmpHeaders {
    std::uint32_t offBits = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
};

// Reads both headers in one piece and decodes the fields. Fields that a short file does not
// deliver read as 0; the result says whether all the header bytes were there.
bool readHeaders(CByteSource& source, BmpHeaders& headers) {
    std::uint8_t bytes[headersBytes] = {};
    const bool complete = source.read(bytes, headersBytes) == headersBytes;
    // The type, the file size, the reserved fields, the info header's size, the planes and the
    // later counts are never looked at: any file is read as a BMP file.
    headers.offBits = readLe32(bytes + offBitsOffset);
    headers.width = static_cast<std::int32_t>(readLe32(bytes + widthOffset));
    headers.height = static_cast<std::int32_t>(readLe32(bytes + heightOffset));
    headers.bitCount = readLe16(bytes + bitCountOffset);
    headers.compression = readLe32(bytes + compressionOffset);
    return complete;
}

// Whether the picture the headers describe can be held: a bit count of 1 to 8 or 24, sizes that
// are not negative, and a pixel block and row table within the cap. Checked in 64 bits before
// anything is allocated.
bool isReadable(const BmpHeaders& headers) {
    const bool palettePicture = headers.bitCount >= 1 && headers.bitCount <= 8;
    if ((!palettePicture && headers.bitCount != 24) || headers.width < 0 || headers.height < 0) {
        return false;
    }
    const std::uint64_t bytesPerPixel = headers.bitCount == 24 ? 3 : 1;
    const std::uint64_t pixelBytes = bytesPerPixel * static_cast<std::uint64_t>(headers.width) *
                                     static_cast<std::uint64_t>(headers.height);
    const std::uint64_t rowTableBytes =
        sizeof(std::uint8_t*) * static_cast<std::uint64_t>(headers.height);
    return pixelBytes <= CBmpImage::maxPixelBlockBytes &&
           rowTableBytes <= CBmpImage::maxPixelBlockBytes;
}

// Reads entries of blue, green, red and an unused byte. Entries a short file does not deliver
// stay black.
void readPalette(CByteSource& source, Color24* palette, std::size_t entries) {
    std::uint8_t workArea[maxPaletteEntries * paletteEntryBytes] = {};
    source.read(workArea, entries * paletteEntryBytes);
    for (std::size_t k = 0; k < entries; ++k) {
        const std::uint8_t* entry = workArea + k * paletteEntryBytes;
        palette[k] = Color24{entry[2], entry[1], entry[0]};
    }
}

// The reading stages below fill rows of a zeroed pixel block and stop where the data ends: what
// the data does not reach stays 0.

// Rows of whole bytes per pixel (24 and 8 bits), bottom row first, each followed by fill bytes.
// The bytes are copied as they are.
void readByteRows(CByteSource& source, std::uint8_t* const* rows, std::uint32_t height,
                  std::size_t rowBytes) {
    if (rowBytes == 0) {
        return;
    }
    std::uint8_t fill[4];
    const std::size_t fillBytes = paddedRowBytes(rowBytes) - rowBytes;
    for (std::uint32_t i = height; i-- > 0;) {
        if (source.read(rows[i], rowBytes) < rowBytes) {
            return;
        }
        source.read(fill, fillBytes);
    }
}

// Rows of two pixels per byte, the high nibble on the left, bottom row first.
bool readNibbleRows(CByteSource& source, std::uint8_t* const* rows, std::uint32_t width,
                    std::uint32_t height) {
    // No row to fill, no buffer: the width alone is not bounded by the pixel block cap.
    const std::size_t packedBytes = (static_cast<std::size_t>(width) + 1) / 2;
    if (packedBytes == 0 || height == 0) {
        return true;
    }
    std::unique_ptr<std::uint8_t[]> packed(new (std::nothrow) std::uint8_t[packedBytes]);
    if (!packed) {
        return false;
    }
    std::uint8_t fill[4];
    const std::size_t fillBytes = paddedRowBytes(packedBytes) - packedBytes;
    for (std::uint32_t i = height; i-- > 0;) {
        const std::size_t delivered = source.read(packed.get(), packedBytes);
        if (delivered == 0) {
            return true;
        }
        // A row the data ends in is unpacked with its missing bytes as 0.
        std::memset(packed.get() + delivered, 0, packedBytes - delivered);
        std::uint8_t* row = rows[i];
        for (std::size_t b = 0; b < width / 2; ++b) {
            row[2 * b] = packed[b] >> 4;
            row[2 * b + 1] = packed[b] & 0x0F;
        }
        // An odd width leaves the low nibble of the row's last byte unused.
        if (width % 2 != 0) {
            row[width - 1] = packed[width / 2] >> 4;
        }
        source.read(fill, fillBytes);
    }
    return true;
}

} // namespace

int CBmpImage::readFrom(CByteSource& source) {
    reset();
    BmpHeaders headers;
    const bool complete = readHeaders(source, headers);
    // The length of the pixel data as a signed 32-bit count: wraps for offsets past the end.
    const auto dataBytes =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(source.length() - headers.offBits));
    std::printf("IHdr.BitCount : %d\n", headers.bitCount);
    std::printf("TempNumBytes : %d\n", dataBytes);
    if (!complete || !isReadable(headers)) {
        return 0;
    }
    const auto w = static_cast<std::uint32_t>(headers.width);
    const auto h = static_cast<std::uint32_t>(headers.height);

    if (headers.bitCount == 24) {
        // The compression field is not looked at: true-colour data is always read as plain rows.
        if (!allocate(24, w, h, 0)) {
            return 0;
        }
        source.seek(headers.offBits);
        readByteRows(source, rows_.get(), h, 3 * static_cast<std::size_t>(w));
        return 1;
    }

    if (dataBytes < 0 || !allocate(headers.bitCount, w, h, 1u << headers.bitCount)) {
        return 0;
    }
    source.seek(headersBytes);
    readPalette(source, palette_.get(), paletteSize());
    // Compressed data is not unpacked: such a file keeps its size and palette with every pixel
    // at index 0, and fails. Depths other than 8 and 4 bits give index 0 everywhere.
    if (headers.compression != 0 || (bitCount_ != 8 && bitCount_ != 4)) {
        return headers.compression == 0 ? 1 : 0;
    }
    source.seek(headers.offBits);
    if (bitCount_ == 8) {
        readByteRows(source, rows_.get(), h, w);
    } else if (!readNibbleRows(source, rows_.get(), w, h)) {
        reset();
        return 0;
    }
    return 1;
}

int CBmpImage::load(const char* path) {
    CFileByteSource file(path);
    if (!file.isOpen()) {
        return 0;
    }
    return readFrom(file);
}

int CBmpImage::loadFromMemory(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr && size > 0) {
        return 0;
    }
    CMemoryByteSource memory(data, size);
    return readFrom(memory);
}
