#pragma once

#include "base/fileCloser.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

// The bytes a picture is read from: a file or a block in memory. Reads past the end deliver
// fewer bytes than asked for, never an error, so that a short file reads as far as it goes.
class CByteSource {
  public:
    virtual ~CByteSource();
    // Total length of the source in bytes.
    virtual std::uint64_t length() const = 0;
    // Moves to an absolute offset; an offset past the end leaves nothing more to read.
    virtual void seek(std::uint64_t offset) = 0;
    // Copies up to count bytes to destination and returns how many it copied.
    virtual std::size_t read(std::uint8_t* destination, std::size_t count) = 0;
};

class CMemoryByteSource final : public CByteSource {
  public:
    CMemoryByteSource(const std::uint8_t* data, std::size_t size);
    std::uint64_t length() const override;
    void seek(std::uint64_t offset) override;
    std::size_t read(std::uint8_t* destination, std::size_t count) override;

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::uint64_t position_ = 0;
};

// A file opened for reading in binary mode, read through a large buffer so that reading a
// picture row by row costs one system call per buffer, not one per row.
class CFileByteSource final : public CByteSource {
  public:
    explicit CFileByteSource(const char* path);
    bool isOpen() const { return file_ != nullptr; }
    std::uint64_t length() const override { return length_; }
    void seek(std::uint64_t offset) override;
    std::size_t read(std::uint8_t* destination, std::size_t count) override;

  private:
    static constexpr std::size_t bufferBytes = 256 * 1024;

    // Declared before the file so that the file is closed before its buffer is released.
    std::unique_ptr<char[]> buffer_;
    FilePtr file_;
    std::uint64_t length_ = 0;
};
