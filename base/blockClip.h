#pragma once

#include <algorithm>
#include <cstdint>

// One axis of a block copy: where the block starts in the destination and in the source, and
// how long it is. Kept in 64 bits, so that no edge computed from 32-bit arguments can overflow.
struct ClippedSpan {
    std::int64_t dest;
    std::int64_t source;
    std::int64_t length; // 0 or less: nothing to copy
};

// Narrows one axis of a block copy to the part that lies inside both the destination,
// [0, destLimit), and the source, [0, sourceLimit).
inline ClippedSpan clipSpan(std::int64_t dest, std::int64_t source, std::int64_t length,
                            std::int64_t destLimit, std::int64_t sourceLimit) {
    const std::int64_t skip = std::max({std::int64_t{0}, -dest, -source});
    dest += skip;
    source += skip;
    length -= skip;
    length = std::min({length, destLimit - dest, sourceLimit - source});
    return {dest, source, length};
}

// The same for a block bounded by its source alone, where the destination clips by itself.
inline ClippedSpan clipSpanToSource(std::int64_t source, std::int64_t length,
                                    std::int64_t sourceLimit) {
    return clipSpan(source, source, length, sourceLimit, sourceLimit);
}
