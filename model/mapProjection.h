#pragma once

#include "model/point3.h"
#include "model/unitList.h"

#include <cstdint>

// A logarithmic scale on each of the four half-axes, so that the installations a few units from
// the origin stand apart while the airbases hundreds of units away still fit on the field.
// World +x is drawn to the left of the origin and world +y above it.
struct MapProjection {
    std::int32_t originX = 0; // pixel column of the world origin
    std::int32_t originY = 0; // pixel row of the world origin
    double scalePosX = 0;     // pixels per unit of ln, for world x of 1 and above
    double scaleNegX = 0;     // for world x below 1
    double scalePosY = 0;     // for world y of 1 and above
    double scaleNegY = 0;     // for world y below 1

    bool operator==(const MapProjection&) const = default;
};

// A pixel of the field: x to the right, y downwards, (0, 0) at the top left.
struct FieldPixel {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const FieldPixel&) const = default;
};

// Fits the projection to the ground installations of list (aircraft are left out), so that each
// of them maps inside a field of fieldWidth by fieldHeight pixels.
MapProjection fitProjection(const UnitList& list, std::int32_t fieldWidth,
                            std::int32_t fieldHeight);

// The pixel that position maps to; only x and y count, each truncated to a whole number first.
// Any position maps to some pixel, however large, infinite or NaN its coordinates.
FieldPixel mapToField(const MapProjection& projection, const Point3& position);
