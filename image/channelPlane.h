#pragma once

#include <cstdint>
#include <memory>

// One channel of a 24-bit picture taken out as a plane of one byte per pixel, with a table of
// pointers to its rows. It owns both; a default-constructed plane holds nothing and tests false.
struct ChannelPlane {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::unique_ptr<std::uint8_t[]> bytes;
    std::unique_ptr<std::uint8_t*[]> rows;

    explicit operator bool() const { return rows != nullptr; }
};
