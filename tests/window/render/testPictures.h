#pragma once

#include "image/color.h"
#include "window/render/pixelBuffer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// A fresh temporary folder made the working directory for the life of the object, so that the
// renderer reads the pictures a test writes there by their bare names.
class CScopedWorkingFolder {
  public:
    CScopedWorkingFolder();
    ~CScopedWorkingFolder();
    CScopedWorkingFolder(const CScopedWorkingFolder&) = delete;
    CScopedWorkingFolder& operator=(const CScopedWorkingFolder&) = delete;

    const std::filesystem::path& path() const { return folder_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

// Makes an existing folder the working directory for the life of the object.
class CScopedCurrentPath {
  public:
    explicit CScopedCurrentPath(const std::filesystem::path& folder);
    ~CScopedCurrentPath();
    CScopedCurrentPath(const CScopedCurrentPath&) = delete;
    CScopedCurrentPath& operator=(const CScopedCurrentPath&) = delete;

  private:
    std::filesystem::path previous_;
};

using PixelRule = std::function<Color24(std::uint32_t x, std::uint32_t y)>;

// A colour that tells the pixel it was taken from, for pictures up to 4096 pixels on a side.
Color24 codedColour(std::uint32_t x, std::uint32_t y);

// Writes a 24-bit BMP file with our own image module; false if it cannot be written.
bool writePicture(const std::string& path, std::uint32_t width, std::uint32_t height,
                  const PixelRule& colourAt);
bool writeSolidPicture(const std::string& path, std::uint32_t width, std::uint32_t height,
                       Color24 colour);

PackedColor packed(Color24 colour);
void fillBuffer(CPixelBuffer& buffer, Color24 colour);
