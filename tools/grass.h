#pragma once

#include "tools/canvas.h"

// The edge length of the square grass tile.
constexpr std::int32_t grassTileSize = 128;

// A square of grass that tiles without seams: every feature of it is periodic over the tile,
// and blades that cross an edge continue on the opposite side.
CCanvas drawGrassTile();

// Grass for the ground around a sprite, cut from the tile at an offset so that sprites do not
// all show the same patch.
CCanvas grassPatch(const CCanvas& tile, std::int32_t width, std::int32_t height,
                   std::int32_t offsetX, std::int32_t offsetY);
