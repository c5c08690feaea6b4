// Reading and writing 4096 x 4096 BMP pictures with the image module and, in the same loop, with
// two peers (stb_image / stb_image_write and QImage) and the floor: the least work that any
// reader or writer of that file must do.
// - Reading: the headers into a small buffer, then one read of the pixel data into a fresh block
//   of the picture's size. For 4 bits, where the pixel block is twice the file's pixel data, the
//   file's bytes passed once through a buffer that stays in the caches and each loaded from there
//   once, and one pass writing a fresh block of the picture's size past the caches, in the
//   widest stores the processor has, with a byte that is not zero, each buffer's share written
//   before the next is read.
// - Writing: one write of the file's bytes, already in memory, to a new file.
// Every contender allocates its buffers per call, as a user's call would; the floor's blocks, like
// our reader's pixel block, get their pages in one call when they have none yet. Each writing
// round starts from no file: the files of the round before are removed outside the timed part.
// A row of its own writes over the file of the round before, whose floor is one write over it.
// The writing rows also measure bottom_up (see bottomUpSave): the file written from the image's
// block in gathered calls, which shows what the rows' order costs.
//
// The contenders take turns in an order in which each follows every other one equally often,
// once untimed, then timed. A turn's time is the processor time of the calling thread, in the
// system on its behalf included, so that the machine's other work does not count; the counters
// give each contender's median time and our median over each of theirs (vs_floor, vs_bottom_up,
// vs_stb, vs_qt).
//
// Fresh memory is slow to touch the first time: first_touch_ms is what first touches cost for a
// block of the picture's pixel bytes (clearing fresh pages less clearing them again), and
// first_touch_vs_ours and first_touch_vs_floor that cost over our time and the floor's.

#include "image/bmpImage.h"
#include "image/freshPages.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/uio.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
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

// The processor time this thread has used, in the system on its behalf included. Every
// contender works in the calling thread on files the system holds in memory, so this is all
// of its work.
double threadSeconds() {
    timespec now = {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double timeOf(const std::function<void()>& work) {
    const double start = threadSeconds();
    work();
    return threadSeconds() - start;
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

struct FreeDeleter {
    void operator()(std::uint8_t* block) const { std::free(block); }
};
using Block = std::unique_ptr<std::uint8_t[], FreeDeleter>;

// A fresh block from the allocator, asked for as our reader asks for its pixel block (the same
// size, starting at a cache line) and given its pages in one call when it has none yet: the
// least work to have it. Blocks of the same size also leave the allocator in the same state for
// whoever comes next.
Block freshBlock(std::size_t bytes) {
    constexpr std::size_t line = CBmpImage::filledBlockAlignment;
    Block block(
        static_cast<std::uint8_t*>(std::aligned_alloc(line, (bytes + line - 1) / line * line)));
    populateFreshPages(block.get(), bytes);
    return block;
}

// Reads count bytes at the file's position into bytes; one call delivers them from a regular
// file, the loop only guards against a short read.
void readFully(int file, std::uint8_t* bytes, std::size_t count) {
    for (std::size_t done = 0; done < count;) {
        const ssize_t got = read(file, bytes + done, count - done);
        if (got <= 0) {
            return;
        }
        done += static_cast<std::size_t>(got);
    }
}

// The byte the floor writes over a 4-bit picture's block. Not zero: a picture's pixels are not
// all zero, and some processors stream zeros to memory faster than any other value (the AMD EPYC
// these figures were first taken on, in about 0.6 of the time).
constexpr std::uint8_t fillByte = 0x35;

#if defined(__x86_64__)
// A value streamed over a span that starts aligned to the store's width and holds whole stores.
__attribute__((target("avx512f"))) void streamFill64(std::uint8_t* span, std::size_t bytes) {
    const __m512i value = _mm512_set1_epi8(static_cast<char>(fillByte));
    for (std::size_t done = 0; done < bytes; done += 64) {
        _mm512_stream_si512(reinterpret_cast<__m512i*>(span + done), value);
    }
}

__attribute__((target("avx2"))) void streamFill32(std::uint8_t* span, std::size_t bytes) {
    const __m256i value = _mm256_set1_epi8(static_cast<char>(fillByte));
    for (std::size_t done = 0; done < bytes; done += 32) {
        _mm256_stream_si256(reinterpret_cast<__m256i*>(span + done), value);
    }
}

void streamFill16(std::uint8_t* span, std::size_t bytes) {
    const __m128i value = _mm_set1_epi8(static_cast<char>(fillByte));
    for (std::size_t done = 0; done < bytes; done += 16) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(span + done), value);
    }
}
#endif

// Writes fillByte over a block past the caches, in the widest stores the processor has: nothing
// of the block need be read from memory first, as it would be for cached writes, and no narrower
// store could do it in fewer instructions. fenceStreams() then waits for the stores.
void streamFill(std::uint8_t* block, std::size_t bytes) {
#if defined(__x86_64__)
    const bool has512 = __builtin_cpu_supports("avx512f");
    const bool has256 = __builtin_cpu_supports("avx2");
    const std::size_t width = has512 ? 64 : has256 ? 32 : 16;
    const std::size_t head =
        std::min(bytes, (width - reinterpret_cast<std::uintptr_t>(block) % width) % width);
    const std::size_t body = (bytes - head) / width * width;
    std::uint8_t* span = block + head;
    std::memset(block, fillByte, head);
    if (has512) {
        streamFill64(span, body);
    } else if (has256) {
        streamFill32(span, body);
    } else {
        streamFill16(span, body);
    }
    std::memset(span + body, fillByte, bytes - head - body);
#else
    std::memset(block, fillByte, bytes);
#endif
}

// Waits until every streamed store has reached memory, as a reader must before its caller uses
// the block.
void fenceStreams() {
#if defined(__x86_64__)
    _mm_sfence();
#endif
}

// The floor of reading a 24-bit or 8-bit picture whose rows need no fill bytes: the headers
// and the palette into a small buffer, then the pixel data in one read into a fresh block.
void floorLoad(const std::string& path, std::size_t pixelBytes) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::uint8_t headers[54 + 256 * 4];
    readFully(file, headers, std::min(sizeof headers, fileLength(path) - pixelBytes));
    const Block pixels = freshBlock(pixelBytes);
    readFully(file, pixels.get(), pixelBytes);
    close(file);
    benchmark::DoNotOptimize(headers);
    benchmark::DoNotOptimize(pixels.get());
    benchmark::ClobberMemory();
}

// Loads every byte once, in the widest loads the processor has: the least a reader does with the
// file's bytes once they are in its buffer.
__attribute__((target_clones("avx512f", "avx2", "default"))) std::uint64_t
foldBytes(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t folded = 0;
    std::size_t k = 0;
    for (; k + sizeof folded <= count; k += sizeof folded) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + k, sizeof word);
        folded |= word;
    }
    for (; k < count; ++k) {
        folded |= bytes[k];
    }
    return folded;
}

// The floor of reading a 4-bit picture, held at one byte a pixel, twice its file's pixel data:
// the file's bytes need not land in memory of their own, only pass through a buffer that stays in
// the caches, where each is loaded once; and the block is written once, past the caches, each
// buffer's share of it before the next buffer is read, as a reader that expands what it has just
// read must.
void floorLoadExpanded(const std::string& path, std::size_t expandedBytes) {
    constexpr std::size_t bufferBytes = 128 * 1024;
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(bufferBytes);
    const Block pixels = freshBlock(expandedBytes);
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::uint64_t folded = 0;
    std::size_t written = 0;
    for (ssize_t got = 0; (got = read(file, buffer.get(), bufferBytes)) > 0;) {
        folded |= foldBytes(buffer.get(), static_cast<std::size_t>(got));
        // Two pixels a byte; the headers at the file's start are counted too, so the last buffer
        // has less to write.
        const std::size_t share =
            std::min(2 * static_cast<std::size_t>(got), expandedBytes - written);
        streamFill(pixels.get() + written, share);
        written += share;
    }
    close(file);
    fenceStreams();
    benchmark::DoNotOptimize(folded);
    benchmark::DoNotOptimize(pixels.get());
    benchmark::ClobberMemory();
}

// The floor of writing: the file's bytes, already in memory, in one write to the file: a new
// file, or one of the same length written over in place.
void floorSave(const std::string& path, const std::vector<std::uint8_t>& fileBytes) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    const std::size_t length = fileBytes.size();
    for (std::size_t done = 0; done < length;) {
        const ssize_t put = write(file, fileBytes.data() + done, length - done);
        if (put <= 0) {
            break;
        }
        done += static_cast<std::size_t>(put);
    }
    close(file);
}

// The same bytes written from the image: the headers, then the rows straight from its pixel
// block, bottom row first, in gathered calls of as many pieces as one call takes. Not a floor:
// it shows what writing the rows against their order in memory costs, which the file's rows
// (bottom row first) and the image's block (top row first) impose on any writer of this image.
void bottomUpSave(const std::string& path, const std::vector<std::uint8_t>& headers,
                  const CBmpImage& image) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    const std::size_t rowBytes = image.pixelDataSize() / image.height();
    constexpr std::size_t piecesPerCall = 1024;
    std::vector<iovec> pieces;
    pieces.push_back(iovec{const_cast<std::uint8_t*>(headers.data()), headers.size()});
    for (std::uint32_t y = image.height(); y-- > 0;) {
        pieces.push_back(iovec{const_cast<std::uint8_t*>(image.rows()[y]), rowBytes});
    }
    for (std::size_t first = 0; first < pieces.size(); first += piecesPerCall) {
        const std::size_t count = std::min(piecesPerCall, pieces.size() - first);
        std::size_t expected = 0;
        for (std::size_t k = first; k < first + count; ++k) {
            expected += pieces[k].iov_len;
        }
        // A regular file takes a whole call; a short one ends the turn.
        if (writev(file, pieces.data() + first, static_cast<int>(count)) !=
            static_cast<ssize_t>(expected)) {
            break;
        }
    }
    close(file);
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
    // Runs before each turn, outside the timed part.
    std::function<void()> prepare = [] {};
    std::vector<double> seconds = {};
};

// The middle of a contender's times: a turn that the machine's other work interrupts moves it
// little, where it would move a mean a lot.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// An order of turns that, read as a cycle, lets every contender follow every other one exactly
// once: what one contender leaves in the caches and the allocator then falls on all alike. It is
// a round trip through the n(n - 1) ordered pairs, each contender taking n - 1 turns; the edges
// of contender v lead to v + 1, ..., v + n - 1 (mod n), and Hierholzer's walk joins them.
std::vector<std::size_t> balancedTurns(std::size_t n) {
    if (n < 2) {
        return std::vector<std::size_t>(n, 0);
    }
    std::vector<std::size_t> nextStep(n, 1);
    std::vector<std::size_t> path = {0};
    std::vector<std::size_t> circuit;
    while (!path.empty()) {
        const std::size_t at = path.back();
        if (nextStep[at] < n) {
            path.push_back((at + nextStep[at]++) % n);
        } else {
            circuit.push_back(at);
            path.pop_back();
        }
    }
    // The walk comes back to where it started; as a cycle, the last step leads to the first.
    circuit.pop_back();
    std::reverse(circuit.begin(), circuit.end());
    return circuit;
}

// Freed memory stays with the process, and blocks up to the largest size the allocator allows
// come from its heap, not from fresh mappings: a contender then finds its blocks with their pages
// whoever ran before it, where otherwise the sizes and order of the blocks freed before decide
// whether the allocator hands pages back to the system and the next contender pays to fetch them
// again. Larger blocks, as the 24-bit picture's, always come fresh.
void keepFreedMemory() {
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        return true;
    }();
    (void)kept;
}

// Each iteration runs the balanced cycle of turns once; our time (the first contender's) per
// turn is the iteration's time. The counters give every contender's median time and our median
// over each of theirs.
void race(benchmark::State& state, std::vector<Contender>& contenders, std::size_t pixelBytes) {
    keepFreedMemory();
    const std::vector<std::size_t> turns = balancedTurns(contenders.size());
    // One untimed cycle first: the allocator then holds the blocks a steady stream of calls
    // finds, for every contender alike, and the first timed turn follows the one it follows in
    // every later cycle.
    for (const std::size_t index : turns) {
        contenders[index].prepare();
        contenders[index].run();
    }
    for (auto _ : state) {
        double ourSeconds = 0;
        int ourTurns = 0;
        for (const std::size_t index : turns) {
            Contender& contender = contenders[index];
            contender.prepare();
            contender.seconds.push_back(timeOf(contender.run));
            if (index == 0) {
                ourSeconds += contender.seconds.back();
                ++ourTurns;
            }
        }
        state.SetIterationTime(ourSeconds / ourTurns);
    }
    const double ours = median(contenders.front().seconds);
    for (const Contender& contender : contenders) {
        const double theirs = median(contender.seconds);
        state.counters[std::string(contender.name) + "_ms"] = 1000.0 * theirs;
        if (&contender != &contenders.front()) {
            state.counters[std::string("vs_") + contender.name] = ours / theirs;
        }
    }
    const double touch = firstTouchSeconds(pixelBytes);
    state.counters["first_touch_ms"] = 1000.0 * touch;
    state.counters["first_touch_vs_ours"] = touch / ours;
    state.counters["first_touch_vs_floor"] = touch / median(contenders[1].seconds);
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
        {"floor",
         [&] { bits == 4 ? floorLoadExpanded(path, pixelBytes) : floorLoad(path, pixelBytes); }},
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
    ->Iterations(6);

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes(fileLength(path));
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
