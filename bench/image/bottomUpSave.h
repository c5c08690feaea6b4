#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CBmpImage;

// The image's file written from its block: the headers, then the rows straight from its pixel
// block, bottom row first, in gathered calls of as many pieces as one call takes, into a new file
// that replaces the one at path in the floor's steps (replacingSave.h). Not a floor:
// it shows what writing the rows against their order in memory costs, which the file's rows
// (bottom row first) and the image's block (top row first) impose on any writer of this image.
void bottomUpSave(const std::string& path, const std::vector<std::uint8_t>& headers,
                  const CBmpImage& image);
