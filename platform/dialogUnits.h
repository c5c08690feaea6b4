#pragma once

#include "platform/dialogTemplate.h"

#include <QRect>

#include <cstdint>

// Every dialog uses fixed base units of 6 by 13 pixels: a horizontal dialog unit is a quarter
// of the base width, a vertical one an eighth of the base height. Fixed units keep a template's
// pixel places the same on every machine, so that pictures drawn at fixed pixels fit the
// frames laid out around them.
inline constexpr std::int32_t dialogBaseUnitX = 6;
inline constexpr std::int32_t dialogBaseUnitY = 13;

// The one conversion every dialog coordinate goes through. Integer division drops the
// fraction toward zero; template values stay far below the range where the product overflows.
constexpr std::int32_t scaleDialogUnits(std::int32_t units, std::int32_t baseUnit,
                                        std::int32_t unitsPerBase) {
    return units * baseUnit / unitsPerBase;
}

constexpr std::int32_t dialogUnitsToPixelsX(std::int32_t units) {
    return scaleDialogUnits(units, dialogBaseUnitX, 4);
}

constexpr std::int32_t dialogUnitsToPixelsY(std::int32_t units) {
    return scaleDialogUnits(units, dialogBaseUnitY, 8);
}

// Converts the four edges rather than the size, so rectangles that touch in dialog units
// touch in pixels too.
constexpr QRect dialogRectToPixels(const DialogRect& rect) {
    const std::int32_t left = dialogUnitsToPixelsX(rect.x);
    const std::int32_t top = dialogUnitsToPixelsY(rect.y);
    const std::int32_t right = dialogUnitsToPixelsX(rect.x + rect.width);
    const std::int32_t bottom = dialogUnitsToPixelsY(rect.y + rect.height);
    return QRect(left, top, right - left, bottom - top);
}
