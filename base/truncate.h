#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Converts a double to a 32-bit integer by dropping the fraction, towards zero.
// A plain cast is undefined for NaN and for values outside the 32-bit range, and
// positions come from user input, so this one saturates at the limits and maps NaN to 0.
inline std::int32_t truncateToInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}
