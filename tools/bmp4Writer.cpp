#include "tools/bmp4Writer.h"

#include "image/bmpLayout.h"
#include "image/byteOrder.h"

#include <cstdint>
#include <fstream>
#include <vector>

using namespace bmpLayout;

namespace {

constexpr std::uint32_t paletteEntries = 16;
constexpr std::uint32_t pixelDataOffset = headersBytes + paletteEntries * paletteEntryBytes;

} // namespace

bool writeBmp4(const CBmpImage& picture, const std::string& path) {
    if (picture.bitCount() == 24 || picture.palette() == nullptr || picture.pixels() == nullptr ||
        picture.paletteSize() < paletteEntries) {
        return false;
    }
    const std::uint32_t width = picture.width(), height = picture.height();
    // Half a byte per pixel, each row padded to a multiple of 4 bytes.
    const auto stride = static_cast<std::uint32_t>(paddedRowBytes((width + 1) / 2));
    const std::uint32_t dataSize = stride * height;

    // Headers, palette and rows in one block; fields not set below stay 0: no reserved bytes, no
    // compression, resolution unknown, all palette entries important.
    std::vector<std::uint8_t> file(pixelDataOffset + dataSize, 0);
    writeLe16(file.data() + typeOffset, typeBm);
    writeLe32(file.data() + fileSizeOffset, pixelDataOffset + dataSize);
    writeLe32(file.data() + offBitsOffset, pixelDataOffset);
    writeLe32(file.data() + infoSizeOffset, infoHeaderBytes);
    writeLe32(file.data() + widthOffset, width);
    // Positive height: bottom row first.
    writeLe32(file.data() + heightOffset, height);
    writeLe16(file.data() + planesOffset, 1);
    writeLe16(file.data() + bitCountOffset, 4);
    // The image size here counts the fill bytes.
    writeLe32(file.data() + sizeImageOffset, dataSize);
    writeLe32(file.data() + colorsUsedOffset, paletteEntries);
    for (std::uint32_t entry = 0; entry < paletteEntries; ++entry) {
        const Color24 colour = picture.palette()[entry];
        std::uint8_t* bytes = file.data() + headersBytes + entry * paletteEntryBytes;
        bytes[0] = colour.blue;
        bytes[1] = colour.green;
        bytes[2] = colour.red;
    }
    for (std::uint32_t row = 0; row < height; ++row) {
        const std::uint8_t* indices = picture.rows()[height - 1 - row];
        std::uint8_t* packed = file.data() + pixelDataOffset + std::size_t{row} * stride;
        for (std::uint32_t column = 0; column < width; ++column) {
            const std::uint8_t nibble = indices[column] & 0x0F;
            packed[column / 2] |= column % 2 == 0 ? static_cast<std::uint8_t>(nibble << 4) : nibble;
        }
    }

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}
