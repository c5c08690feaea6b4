#pragma once

#include <cstdint>

// Expands a row of 4-bit pixels in place. The row's file bytes lie at its back, from byte
// width / 2 on; pixels 2b and 2b + 1 come from packed byte b, the high nibble on the left. An odd
// width leaves the low nibble of the last byte unused.
void expandNibblesInPlace(std::uint8_t* row, std::uint32_t width);
