// Reading and writing 4096 x 4096 BMP pictures with the image module and, in the same loop, with
// two peers (stb_image / stb_image_write and QImage) and the floor: the file's bytes read into
// memory and the picture's pixel bytes copied once (for writing: the pixel bytes copied once and
// the file's bytes written). Every contender allocates its buffers per call, as a user's call
// would. The contenders take turns in a rotating order, and the counters give our time over
// each of theirs (vs_floor, vs_stb, vs_qt), so the ratios hold on a busy machine.
//
// Fresh memory is slow to touch the first time: first_touch_ms is what first touches cost for a
// block of the picture's pixel bytes (clearing fresh pages less clearing them again), and
// first_touch_vs_ours and first_touch_vs_floor that cost over our time and the floor's.

#include "image/bmpImage.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
// Private copies of the two peers, limited to BMP, so no other source of this program clashes.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#if __has_include(<QtGui/QImage>)
#include <QtGui/QImage>
#define IMAGE_BENCH_HAS_QT 1
#else
#define IMAGE_BENCH_HAS_QT 0
#endif

namespace {

constexpr std::uint32_t side = 4096;

using Stopwatch = std::chrono::steady_clock;

double secondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

double timeOf(const std::function<void()>& work) {
    const auto start = Stopwatch::now();
    work();
    return secondsSince(start);
}

// Our reader prints two lines per picture on standard output, which would bury the report.
class CQuietStdout {
  public:
    CQuietStdout() : saved_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        close(nowhere);
    }
    ~CQuietStdout() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    CQuietStdout(const CQuietStdout&) = delete;
    CQuietStdout& operator=(const CQuietStdout&) = delete;

  private:
    int saved_;
};

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void appendLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The three test pictures, written once into a folder of their own and removed at exit.
class CPictures {
  public:
    CPictures()
        : folder_(std::filesystem::temp_directory_path() /
                  ("borvane-image-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
        CQuietStdout quiet;
        CBmpImage picture;
        picture.create(24, side, side);
        for (std::uint32_t y = 0; y < side; ++y) {
            for (std::uint32_t x = 0; x < side; ++x) {
                picture.setPixel(x, y, (x & 0xFF) | (y & 0xFF) << 8 | ((x ^ y) & 0xFF) << 16);
            }
        }
        picture.save(path(24).c_str());
        picture.create(8, side, side);
        for (int k = 0; k < 256; ++k) {
            const auto b = static_cast<std::uint8_t>(k);
            picture.setPaletteEntry(k, Color24{b, static_cast<std::uint8_t>(255 - b), 128});
        }
        for (std::uint32_t y = 0; y < side; ++y) {
            for (std::uint32_t x = 0; x < side; ++x) {
                picture.setPixelIndex(x, y, static_cast<std::uint8_t>(x * 7 + y * 3));
            }
        }
        picture.save(path(8).c_str());
        writeFile(path(4), fourBitFile());
    }
    ~CPictures() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    CPictures(const CPictures&) = delete;
    CPictures& operator=(const CPictures&) = delete;

    std::string path(int bits) const {
        return (folder_ / ("picture-" + std::to_string(bits) + ".bmp")).string();
    }
    std::string output(const char* who) const {
        return (folder_ / (std::string("saved-by-") + who + ".bmp")).string();
    }

  private:
    // Our writer writes 24 and 8 bits only; the 4-bit picture is put together here.
    static std::vector<std::uint8_t> fourBitFile() {
        const std::uint32_t stride = side / 2; // a multiple of 4: no fill bytes
        const std::uint32_t offBits = 54 + 16 * 4;
        std::vector<std::uint8_t> out;
        out.reserve(offBits + stride * side);
        appendLe(out, 0x4D42, 2);                  // Type "BM"
        appendLe(out, offBits + stride * side, 4); // Size
        appendLe(out, 0, 4);                       // Reserved1, Reserved2
        appendLe(out, offBits, 4);                 // OffBits
        appendLe(out, 40, 4);                      // info header Size
        appendLe(out, side, 4);                    // Width
        appendLe(out, side, 4);                    // Height
        appendLe(out, 1, 2);                       // Planes
        appendLe(out, 4, 2);                       // BitCount
        appendLe(out, 0, 4);                       // Compression
        appendLe(out, stride * side, 4);           // SizeImage
        for (int field = 0; field < 4; ++field) {
            appendLe(out, 0, 4); // resolution and colour counts
        }
        for (std::uint32_t k = 0; k < 16; ++k) {
            appendLe(out, k * 16 | (255 - k * 16) << 8 | 64 << 16, 4); // blue, green, red, 0
        }
        for (std::uint32_t y = 0; y < side; ++y) {
            for (std::uint32_t b = 0; b < stride; ++b) {
                out.push_back(static_cast<std::uint8_t>((b + y) * 0x35));
            }
        }
        return out;
    }

    std::filesystem::path folder_;
};

const CPictures& pictures() {
    static const CPictures files;
    return files;
}

std::uint64_t fileLength(const std::string& path) {
    return std::filesystem::file_size(path);
}

// Fills destination with count bytes, copying source (of length sourceBytes) over and over.
void copyRepeated(std::uint8_t* destination, std::size_t count, const std::uint8_t* source,
                  std::size_t sourceBytes) {
    for (std::size_t done = 0; done < count;) {
        const std::size_t chunk = std::min(count - done, sourceBytes);
        std::memcpy(destination + done, source, chunk);
        done += chunk;
    }
}

// The floor of reading: the whole file into fresh memory, then the pixel bytes copied once.
void floorLoad(const std::string& path, std::size_t pixelBytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const std::size_t length = fileLength(path);
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[length]);
    const std::size_t got = std::fread(bytes.get(), 1, length, file);
    std::fclose(file);
    std::unique_ptr<std::uint8_t[]> pixels(new std::uint8_t[pixelBytes]);
    copyRepeated(pixels.get(), pixelBytes, bytes.get(), got);
    benchmark::DoNotOptimize(pixels.get());
    benchmark::ClobberMemory();
}

// The floor of writing: the pixel bytes copied once into fresh memory of the file's size, and
// the file's bytes written in one call.
void floorSave(const std::string& path, const CBmpImage& image, std::size_t fileBytes) {
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[fileBytes]);
    const std::size_t headers = fileBytes - image.pixelDataSize();
    std::memset(bytes.get(), 0, headers);
    std::memcpy(bytes.get() + headers, image.pixels(), image.pixelDataSize());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.get(), 1, fileBytes, file);
    std::fclose(file);
}

// Clearing a block of fresh pages straight from the system, less clearing the same block once
// its pages are there: what first touches cost for a block of that size. (Blocks from malloc
// may come back warm from an earlier call, so they do not show it reliably.)
double firstTouchSeconds(std::size_t bytes) {
    double fresh = 0;
    double touched = 0;
    constexpr int rounds = 5;
    for (int i = 0; i < rounds; ++i) {
        void* block =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) {
            return 0;
        }
        fresh += timeOf([&] {
            std::memset(block, 1, bytes);
            benchmark::ClobberMemory();
        });
        touched += timeOf([&] {
            std::memset(block, 2, bytes);
            benchmark::ClobberMemory();
        });
        munmap(block, bytes);
    }
    return std::max(0.0, fresh - touched) / rounds;
}

struct Contender {
    const char* name;
    std::function<void()> run;
    double seconds = 0;
};

// Runs every contender once per iteration, each iteration starting with the next one, and
// reports our time (the first contender) as the iteration's time and the ratios as counters.
void race(benchmark::State& state, std::vector<Contender>& contenders, std::size_t pixelBytes) {
    std::size_t turn = 0;
    for (auto _ : state) {
        double ours = 0;
        for (std::size_t k = 0; k < contenders.size(); ++k) {
            Contender& contender = contenders[(turn + k) % contenders.size()];
            const double seconds = timeOf(contender.run);
            contender.seconds += seconds;
            if (&contender == &contenders.front()) {
                ours = seconds;
            }
        }
        state.SetIterationTime(ours);
        ++turn;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double ours = contenders.front().seconds;
    for (const Contender& contender : contenders) {
        state.counters[std::string(contender.name) + "_ms"] =
            1000.0 * contender.seconds / iterations;
        if (&contender != &contenders.front()) {
            state.counters[std::string("vs_") + contender.name] = ours / contender.seconds;
        }
    }
    const double touch = firstTouchSeconds(pixelBytes);
    state.counters["first_touch_ms"] = 1000.0 * touch;
    state.counters["first_touch_vs_ours"] = touch / (ours / iterations);
    state.counters["first_touch_vs_floor"] = touch / (contenders[1].seconds / iterations);
}

void BM_ImageLoad(benchmark::State& state) {
    const int bits = static_cast<int>(state.range(0));
    const std::string path = pictures().path(bits);
    const std::size_t pixelBytes = std::size_t{side} * side * (bits == 24 ? 3 : 1);
    CQuietStdout quiet;
    std::vector<Contender> contenders = {
        {"ours",
         [&] {
             CBmpImage image;
             if (image.load(path.c_str()) != 1 || image.pixelDataSize() != pixelBytes) {
                 state.SkipWithError("our reader failed");
             }
             benchmark::DoNotOptimize(image.pixels());
         }},
        {"floor", [&] { floorLoad(path, pixelBytes); }},
        {"stb",
         [&] {
             int w = 0, h = 0, channels = 0;
             stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 0);
             if (pixels == nullptr) {
                 state.SkipWithError("stb_image failed");
             }
             benchmark::DoNotOptimize(pixels);
             stbi_image_free(pixels);
         }},
#if IMAGE_BENCH_HAS_QT
        {"qt",
         [&] {
             QImage image(QString::fromStdString(path), "BMP");
             if (image.isNull()) {
                 state.SkipWithError("QImage failed");
             }
             benchmark::DoNotOptimize(image.constBits());
         }},
#endif
    };
    race(state, contenders, pixelBytes);
}
BENCHMARK(BM_ImageLoad)
    ->Arg(24)
    ->Arg(8)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);

void BM_ImageSave(benchmark::State& state) {
    const int bits = static_cast<int>(state.range(0));
    const CPictures& files = pictures();
    CBmpImage image;
    {
        CQuietStdout quiet;
        image.load(files.path(bits).c_str());
    }
    const std::size_t fileBytes = fileLength(files.path(bits));
    std::vector<Contender> contenders = {
        {"ours",
         [&] {
             if (image.save(files.output("ours").c_str()) != 1) {
                 state.SkipWithError("our writer failed");
             }
         }},
        {"floor", [&] { floorSave(files.output("floor"), image, fileBytes); }},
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
        contenders.push_back(
            {"stb", [&] {
                 if (stbi_write_bmp(files.output("stb").c_str(), side, side, 3, rgb.data()) == 0) {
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
    race(state, contenders, image.pixelDataSize());
}
BENCHMARK(BM_ImageSave)
    ->Arg(24)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);

} // namespace
