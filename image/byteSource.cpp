#include "image/byteSource.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

CByteSource::~CByteSource() = default;

CMemoryByteSource::CMemoryByteSource(const std::uint8_t* data, std::size_t size)
    : data_(data), size_(size) {}

std::uint64_t CMemoryByteSource::length() const {
    return size_;
}

void CMemoryByteSource::seek(std::uint64_t offset) {
    position_ = offset;
}

std::size_t CMemoryByteSource::read(std::uint8_t* destination, std::size_t count) {
    if (position_ >= size_) {
        return 0;
    }
    const std::size_t delivered = std::min<std::uint64_t>(count, size_ - position_);
    if (delivered > 0) {
        std::memcpy(destination, data_ + position_, delivered);
    }
    position_ += delivered;
    return delivered;
}

CFileByteSource::CFileByteSource(const char* path) {
    if (path == nullptr) {
        return;
    }
    file_.reset(std::fopen(path, "rb"));
    if (!file_) {
        return;
    }
    // Without its own buffer the stream reads a row of several kilobytes straight from the
    // file, one system call per row; with a large one, a call fills many rows at once.
    buffer_.reset(new (std::nothrow) char[bufferBytes]);
    if (buffer_) {
        std::setvbuf(file_.get(), buffer_.get(), _IOFBF, bufferBytes);
    }
    if (std::fseek(file_.get(), 0, SEEK_END) == 0) {
        const long end = std::ftell(file_.get());
        length_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    }
    std::fseek(file_.get(), 0, SEEK_SET);
}

void CFileByteSource::seek(std::uint64_t offset) {
    // A stream can seek beyond its end; reads from there deliver nothing, as they should.
    const auto farthest = static_cast<std::uint64_t>(std::numeric_limits<long>::max());
    std::fseek(file_.get(), static_cast<long>(std::min(offset, farthest)), SEEK_SET);
}

std::size_t CFileByteSource::read(std::uint8_t* destination, std::size_t count) {
    return std::fread(destination, 1, count, file_.get());
}
