#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The floors: the least work that any reader or writer of a picture's file must do, timed in
// turn with the other contenders. Like every contender, a floor allocates its blocks per call,
// as a user's call would; its blocks, like our reader's pixel block, get their pages in one call
// when they have none yet.

// Reading a 24-bit or 8-bit picture whose rows need no fill bytes: the headers and the palette
// into a small buffer, then the pixel data in one read into a fresh block.
void floorLoad(const std::string& path, std::size_t pixelBytes);

// Reading a 4-bit picture, held at one byte a pixel, twice its file's pixel data: the file's
// bytes need not land in memory of their own, only pass through a buffer that stays in the
// caches, where each is loaded once; and the block is written once, past the caches, with a
// byte that is not zero, each buffer's share of it before the next buffer is read, as a reader
// that expands what it has just read must.
void floorLoadExpanded(const std::string& path, std::size_t expandedBytes);

// Writing: the file's bytes, already in memory, in one write to a new file beside path, which is
// synced and renamed to path, over the file there if any, and the folder synced after the rename
// (replacingSave.h says why each step is part of the least work). A new name and a name that holds
// a file take the same steps.
void floorSave(const std::string& path, const std::vector<std::uint8_t>& fileBytes);
