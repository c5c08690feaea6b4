// Writing 4096 x 4096 BMP pictures of 24 and 8 bits with the image module and, in turns with it,
// with the floor (floors.h), bottom_up (bottomUpSave.h) and two peers, stb_image_write (24 bits
// only) and QImage. BM_ImageSave starts each turn from no file: each contender's file of the
// turn before is removed outside the timed part. BM_ImageSaveOver writes over it; there our
// writer, the floor and bottom_up put a new file in its place, and the old one is let go within
// the turn.

#include "bench/image/bottomUpSave.h"
#include "bench/image/floors.h"
#include "bench/image/qtPeer.h"
#include "bench/image/race.h"
#include "bench/image/testPictures.h"
#include "bench/support/quietStdout.h"
#include "image/bmpImage.h"

#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Each contender writes its own file: removed before each turn for a new file, or left from the
// turn before to be written over.
enum class Target { newFile, existingFile };

void saveRace(benchmark::State& state, Target target) {
    const int bits = static_cast<int>(state.range(0));
    const CPictures& files = pictures();
    CBmpImage image;
    {
        CQuietStdout quiet;
        image.load(files.path(bits).c_str());
    }
    // What our writer writes, so that the floor writes the same bytes.
    const std::vector<std::uint8_t> ourBytes = [&] {
        image.save(files.output("reference").c_str());
        return fileBytes(files.output("reference"));
    }();
    // The rows need no fill bytes, so all before the pixel data is headers and palette.
    const std::vector<std::uint8_t> headerBytes(ourBytes.begin(),
                                                ourBytes.end() - image.pixelDataSize());
    std::vector<Contender> contenders = {
        {"ours",
         [&] {
             if (image.save(files.output("ours").c_str()) != 1) {
                 state.SkipWithError("our writer failed");
             }
         }},
        {"floor", [&] { floorSave(files.output("floor"), ourBytes); }},
        {"bottom_up", [&] { bottomUpSave(files.output("bottom_up"), headerBytes, image); }},
    };
    // stb_image_write writes 24 bits only, from red, green, blue rows top to bottom.
    std::vector<std::uint8_t> rgb;
    if (bits == 24) {
        rgb.resize(image.pixelDataSize());
        for (std::size_t i = 0; i < rgb.size(); i += 3) {
            rgb[i] = image.pixels()[i + 2];
            rgb[i + 1] = image.pixels()[i + 1];
            rgb[i + 2] = image.pixels()[i];
        }
        contenders.push_back({"stb", [&] {
                                  if (stbi_write_bmp(files.output("stb").c_str(), pictureSide,
                                                     pictureSide, 3, rgb.data()) == 0) {
                                      state.SkipWithError("stb_image_write failed");
                                  }
                              }});
    }
#if IMAGE_BENCH_HAS_QT
    const QImage qtImage(QString::fromStdString(files.path(bits)), "BMP");
    contenders.push_back(
        {"qt", [&] {
             if (!qtImage.save(QString::fromStdString(files.output("qt")), "BMP")) {
                 state.SkipWithError("QImage failed");
             }
         }});
#endif
    for (Contender& contender : contenders) {
        const std::string output = files.output(contender.name);
        if (target == Target::newFile) {
            contender.prepare = [output] { std::filesystem::remove(output); };
        }
    }
    race(state, contenders, image.pixelDataSize());
}

void BM_ImageSave(benchmark::State& state) {
    saveRace(state, Target::newFile);
}
BENCHMARK(BM_ImageSave)
    ->Arg(24)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

void BM_ImageSaveOver(benchmark::State& state) {
    saveRace(state, Target::existingFile);
}
BENCHMARK(BM_ImageSaveOver)
    ->Arg(24)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

} // namespace
