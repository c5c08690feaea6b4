#include "bench/image/replacingSave.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

// Each contender saves to a path of its own, and its new file of the turn before took that
// path's name: one fixed name is free on every turn.
std::string newNameFor(const std::string& path) {
    return path + ".new";
}

} // namespace

int openBeside(const std::string& path) {
    return open(newNameFor(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

void replaceWith(int file, const std::string& path) {
    const bool synced = fsync(file) == 0;
    close(file);
    if (!synced || std::rename(newNameFor(path).c_str(), path.c_str()) != 0) {
        return;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int folderFile =
        open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFile >= 0) {
        fsync(folderFile);
        close(folderFile);
    }
}
