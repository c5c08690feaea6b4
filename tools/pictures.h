#pragma once

#include "tools/canvas.h"

// The sprites of the battlefield, each standing on its own patch of grass cut from the tile, so
// that its rectangle blends into the field. Odd sizes put the centre pixel in the middle.
CCanvas drawAircraft(const CCanvas& grassTile);
CCanvas drawRadar(const CCanvas& grassTile);
CCanvas drawSaitSite(const CCanvas& grassTile);
CCanvas drawAirbase(const CCanvas& grassTile);
CCanvas drawStrategicObject(const CCanvas& grassTile);
