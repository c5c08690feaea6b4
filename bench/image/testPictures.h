#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The side of the square test pictures, in pixels.
inline constexpr std::uint32_t pictureSide = 4096;

// The three test pictures, of 24, 8 and 4 bits, written once into a folder of their own and
// removed at exit; the rows' output files go in the same folder.
class CPictures {
  public:
    CPictures();
    ~CPictures();
    CPictures(const CPictures&) = delete;
    CPictures& operator=(const CPictures&) = delete;

    std::string path(int bits) const;
    std::string output(const char* who) const;

  private:
    std::filesystem::path folder_;
};

// The pictures, made on the first call.
const CPictures& pictures();
