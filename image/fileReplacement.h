#pragma once

#include <string>
#include <sys/types.h>

// Where a file's new contents go while they are written. A regular file, or a name that holds no
// file yet, gets a new file beside it, which takes its name only once every byte is written and
// on the disk: a save that fails leaves an old file byte for byte as it was, one that succeeds
// replaces it whole. A symbolic link stays as it is and the file it leads to is replaced. A
// device or a pipe holds nothing to keep and takes the bytes in place, as they come.
class CFileReplacement {
  public:
    CFileReplacement() = default;
    // Removes a new file that never took its name.
    ~CFileReplacement();
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;

    // The descriptor to write the contents for path to, or -1 when nothing may be written there.
    int open(const char* path);
    // Closes the descriptor and, when everything was written, puts the new file in place. False
    // when anything failed; the old file is then as it was and the new one gone.
    bool finish(int descriptor, bool written);

  private:
    void removeNewFile();

    // The file that the new one replaces, and the new file's name while it is written; both
    // empty when the bytes go in place.
    std::string target_;
    std::string newName_;
    // The old file's permissions, set again once the bytes are written: a write by anyone but
    // the superuser clears the set-id bits.
    bool keepsMode_ = false;
    mode_t keptMode_ = 0;
};
