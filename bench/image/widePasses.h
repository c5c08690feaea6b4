#pragma once

#include <cstddef>
#include <cstdint>

// Passes over memory in the widest loads and stores the processor has: what the floors do with
// bytes, since no narrower access could do it in fewer instructions.

// The byte streamFill writes. Not zero: a picture's pixels are not all zero, and some
// processors stream zeros to memory much faster than any other value (in about 0.6 of the
// time), which would put the floor below what any reader of a real picture can reach.
inline constexpr std::uint8_t fillByte = 0x35;

// Writes fillByte over a block past the caches: nothing of the block need be read from memory
// first, as it would be for cached writes. fenceStreams() then waits for the stores.
void streamFill(std::uint8_t* block, std::size_t bytes);

// Waits until every streamed store has reached memory, as a reader must before its caller uses
// the block.
void fenceStreams();

// Loads every byte once and folds them into one value, so that no load can be left out: the
// least a reader does with the file's bytes once they are in its buffer.
std::uint64_t foldBytes(const std::uint8_t* bytes, std::size_t count);
