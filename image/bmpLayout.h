#pragma once

#include <cstddef>
#include <cstdint>

// Byte layout of a BMP file as this module reads and writes it: a 14-byte file header, a
// 40-byte info header, then (palette files) 4 bytes per palette entry.
namespace bmpLayout {

inline constexpr std::size_t fileHeaderBytes = 14;
inline constexpr std::size_t infoHeaderBytes = 40;
// Where the palette starts, whatever size the info header claims for itself.
inline constexpr std::size_t headersBytes = fileHeaderBytes + infoHeaderBytes;
inline constexpr std::size_t paletteEntryBytes = 4;
inline constexpr std::size_t maxPaletteEntries = 256;

// Offsets of the fields within the file.
inline constexpr std::size_t typeOffset = 0;
inline constexpr std::size_t fileSizeOffset = 2;
inline constexpr std::size_t offBitsOffset = 10;
inline constexpr std::size_t infoSizeOffset = 14;
inline constexpr std::size_t widthOffset = 18;
inline constexpr std::size_t heightOffset = 22;
inline constexpr std::size_t planesOffset = 26;
inline constexpr std::size_t bitCountOffset = 28;
inline constexpr std::size_t compressionOffset = 30;
inline constexpr std::size_t sizeImageOffset = 34;
inline constexpr std::size_t colorsUsedOffset = 46;

inline constexpr std::uint16_t typeBm = 0x4D42; // "BM" read as a little-endian 16-bit number

// Rows in the file are extended with fill bytes to a multiple of 4 bytes.
inline constexpr std::size_t paddedRowBytes(std::size_t rowBytes) {
    return (rowBytes + 3) & ~std::size_t{3};
}

} // namespace bmpLayout
