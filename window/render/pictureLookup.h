#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where the renderer reads a picture from: its bare name in the working directory first, so that
// pictures put beside the program's working folder replace the installed ones, else the
// program's picture folder. The first file
// that opens is taken; whether it then reads well is the loader's concern, so a corrupt file in
// the working directory is not passed over for the one in the picture folder.

// The path to load fileName from, or nothing when it opens in neither place. An empty
// pictureFolder means the working directory only.
std::optional<std::string> locatePicture(const std::string& fileName,
                                         const std::filesystem::path& pictureFolder);

// One line on standard error naming the picture and every folder it was looked for in.
void reportMissingPicture(const std::string& fileName, const std::filesystem::path& pictureFolder);
