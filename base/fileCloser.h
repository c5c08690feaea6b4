#pragma once

#include <cstdio>
#include <memory>

// Owns a stream opened with std::fopen and closes it on every path out.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
