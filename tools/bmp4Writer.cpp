#include "tools/bmp4Writer.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPaletteEntries = 16;
constexpr std::uint32_t kPixelDataOffset = kFileHeaderSize + kInfoHeaderSize + kPaletteEntries * 4;

void appendLe16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void appendLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

} // namespace

bool writeBmp4(const CBmpImage& picture, const std::string& path) {
    if (picture.bitCount() == 24 || picture.palette() == nullptr || picture.pixels() == nullptr ||
        picture.paletteSize() < kPaletteEntries) {
        return false;
    }
    const std::uint32_t width = picture.width(), height = picture.height();
    // Half a byte per pixel, each row padded to a multiple of 4 bytes.
    const std::uint32_t stride = ((width + 1) / 2 + 3) / 4 * 4;
    const std::uint32_t dataSize = stride * height;

    std::vector<std::uint8_t> file;
    file.reserve(kPixelDataOffset + dataSize);
    appendLe16(file, 0x4D42);                      // "BM"
    appendLe32(file, kPixelDataOffset + dataSize); // file size
    appendLe16(file, 0);                           // reserved
    appendLe16(file, 0);                           // reserved
    appendLe32(file, kPixelDataOffset);            // offset of the pixel data
    appendLe32(file, kInfoHeaderSize);             // info header size
    appendLe32(file, width);                       // width
    appendLe32(file, height);                      // height, positive: bottom row first
    appendLe16(file, 1);                           // planes
    appendLe16(file, 4);                           // bits per pixel
    appendLe32(file, 0);                           // no compression
    appendLe32(file, dataSize);                    // pixel data size with padding
    appendLe32(file, 0);                           // horizontal resolution, unknown
    appendLe32(file, 0);                           // vertical resolution, unknown
    appendLe32(file, kPaletteEntries);             // palette entries used
    appendLe32(file, 0);                           // all of them important
    for (std::uint32_t entry = 0; entry < kPaletteEntries; ++entry) {
        const Color24 colour = picture.palette()[entry];
        file.insert(file.end(), {colour.blue, colour.green, colour.red, 0});
    }
    for (std::uint32_t row = height; row-- > 0;) {
        const std::uint8_t* indices = picture.pixels() + static_cast<std::size_t>(row) * width;
        std::vector<std::uint8_t> packed(stride, 0);
        for (std::uint32_t column = 0; column < width; ++column) {
            const std::uint8_t nibble = indices[column] & 0x0F;
            packed[column / 2] |= column % 2 == 0 ? static_cast<std::uint8_t>(nibble << 4) : nibble;
        }
        file.insert(file.end(), packed.begin(), packed.end());
    }

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}
