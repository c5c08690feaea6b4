#pragma once

#include "image/color.h"
#include "tools/canvas.h"

#include <string>
#include <vector>

// At most maxColours colours that stand for the canvas's colours, by median cut: the group of
// colours with the widest spread in one channel is split at its median until there are enough
// groups, and each group gives its mean.
std::vector<Color24> choosePalette(const CCanvas& canvas, std::size_t maxColours);

// Write a canvas as a BMP file of 24, 8 or 4 bits per pixel. Palette files get a palette chosen
// for the picture, each pixel taking its nearest palette colour.
bool writeTrueColour(const CCanvas& canvas, const std::string& path);
bool writePalette8(const CCanvas& canvas, const std::string& path);
bool writePalette4(const CCanvas& canvas, const std::string& path);
