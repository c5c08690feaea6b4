#pragma once

#include <cstdint>

// Pixels 2b and 2b + 1 of a 4-bit row come from its file byte b, the high nibble on the left; an
// odd width leaves the low nibble of the last byte unused.

// Expands a row from its file bytes elsewhere. Streaming writes the pixels past the caches where
// the processor can: for blocks too large to stay there, whose cached lines would only be read
// from memory to be overwritten. Returns whether any pixels were streamed, which finishStreaming
// must then order.
bool expandNibbles(std::uint8_t* row, const std::uint8_t* packed, std::uint32_t width,
                   bool streaming);

// Orders the streamed pixels before whatever the caller writes next; once after many rows, since
// it waits for them to reach memory, and only where expandNibbles streamed some: elsewhere the
// processor may lack the instruction.
void finishStreaming();
