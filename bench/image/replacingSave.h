#pragma once

#include <string>

// The file steps of a save as our writer takes them, each with the least work, for the floor and
// bottom_up: the two then differ only in how the bytes are handed over, so that the gap between
// them is what the file's row order costs. Each step is part of the least work of a save that
// leaves the file at path whole when it fails, and that succeeds only once the new file is whole
// and on the disk. A name that holds no file yet takes the same steps: it then holds nothing or
// the whole file, even after a crash, as our writer promises.

// A new file for the bytes that path is to hold; -1 when it cannot be made. A new file, since the
// old one's bytes must stay until the last new byte is written, and writing over them would
// destroy it part-way; in path's folder, since a rename moves a file only within its file system.
int openBeside(const std::string& path);

// Syncs the file from openBeside, closes it and gives it path's name, over the file there if any.
// The sync comes first: without it a crash after the rename can leave path empty or short on
// file systems that write a file's blocks later than its name, and a saved file is expected to be
// on the disk. The rename puts the whole new file in the old one's place in one step, and lets
// the old one go. Then path's folder is synced: until it is, a crash can take the rename back,
// and a save that succeeded would be undone.
void replaceWith(int file, const std::string& path);
