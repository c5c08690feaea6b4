#pragma once

#include <cstdint>

// Sizes for create at and around the largest pixel block it makes: 2^32 - 1 bytes, 3 × w × h
// for 24 bits and w × h otherwise. In 64 bits 3 × w × h can pass 2^64 and wrap round to under
// the limit; those sizes must be refused like any other too large.
namespace createSizes {

inline constexpr std::uint32_t most = 0xFFFFFFFF;
inline constexpr std::uint64_t limitBytes = most;

struct Case {
    const char* what;
    std::uint16_t bits;
    std::uint32_t w;
    std::uint32_t h;
    bool withinLimit;
};

inline constexpr Case cases[] = {
    {"24 bits, wraps once to 2^32 - 2", 24, most, 1431655766, false},
    {"24 bits, the same with width and height swapped", 24, 1431655766, most, false},
    {"24 bits, wraps once to 41258", 24, 1431693603, 4294853786, false},
    {"24 bits, wraps twice to 41704", 24, 2863365041, 4294887032, false},
    {"24 bits, the largest sizes", 24, most, most, false},
    {"24 bits, one byte past the limit", 24, 1431655766, 1, false},
    {"24 bits, exactly the limit", 24, 1431655765, 1, true},
    {"8 bits, the largest sizes", 8, most, most, false},
    {"8 bits, one byte past the limit", 8, 65536, 65536, false},
    {"8 bits, exactly the limit", 8, most, 1, true},
    {"other bit counts make 8 bits: one byte past the limit", 4, 65536, 65536, false},
};

// A 32-bit process has 2^32 bytes of address space in all, its own code, libraries and stack
// among them, so no allocator there can give a block of the limit's size.
inline constexpr bool limitBlockFitsAddressSpace = sizeof(void*) > 4;

} // namespace createSizes
