#pragma once

#include "image/bmpImage.h"

#include <string>

// Writes a palette picture as an uncompressed BMP file of 4 bits per pixel, two pixels to a
// byte with the left one in the high nibble. The image module writes 24 and 8 bits only. The
// picture must hold palette indices below 16; its first 16 palette entries are written.
bool writeBmp4(const CBmpImage& picture, const std::string& path);
