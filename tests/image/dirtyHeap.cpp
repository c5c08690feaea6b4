// The image tests run on a dirty heap: a block that is not asked for zeroed comes back full of
// non-zero bytes, as one handed back after use may in a long-running program, where a fresh test
// program would mostly get zeroed pages. A pixel that the reader should have cleared and did not
// then shows. This is the start of each image test program: it makes the heap dirty, proves it,
// and only then runs the tests. A heap it cannot make dirty fails the program with the reason,
// before any test runs.

#include "image/bmpImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

constexpr std::uint8_t fillByte = 0xA5;

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// The C library fills each block it hands out with the complement of the perturb byte, and each
// block it takes back with the byte itself; but not a block that passes through its per-thread
// cache, which comes back as its last user left it, but for its first 16 bytes: the address of
// the next cached block and 8 bytes the library zeroes. The cache serves small blocks, and since
// glibc 2.38 aligned ones too: there a 64-byte pixel block came back with zero bytes in it.
// With the cache off, every block goes through the filling paths. Both are settings the library
// reads only as a program starts, so the program starts itself once more with them.
constexpr const char* dirtyTunables = "glibc.malloc.tcache_count=0:glibc.malloc.perturb=90";
static_assert((90 ^ 0xFF) == fillByte);

// Returns only when the settings were not there and the program could not start itself anew.
void restartWithDirtyHeap(char** argv) {
    const char* const current = std::getenv("GLIBC_TUNABLES");
    if (current != nullptr && std::strstr(current, dirtyTunables) != nullptr) {
        return;
    }
    const std::string tunables =
        current != nullptr && *current != '\0' ? std::string(current) + ":" + dirtyTunables
                                               : std::string(dirtyTunables);
    ::setenv("GLIBC_TUNABLES", tunables.c_str(), 1);
    ::execv("/proc/self/exe", argv);
    // Where /proc is not mounted: the name it was started by is a path when ctest starts it.
    ::execv(argv[0], argv);
    std::perror("cannot start the test program again with a dirty heap");
}
#endif

struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};
using Block = std::unique_ptr<std::uint8_t[], FreeDeleter>;

Block allocate(bool aligned, std::size_t bytes) {
    return Block(static_cast<std::uint8_t*>(
        aligned ? std::aligned_alloc(CBmpImage::filledBlockAlignment, bytes) : std::malloc(bytes)));
}

// Zero bytes in a block, or -1 for a block that could not be had.
long zeroBytes(const Block& block, std::size_t bytes) {
    return block ? std::count(block.get(), block.get() + bytes, 0) : -1;
}

// Blocks of the sizes the tests leave unwritten, had fresh and had again just after a zeroed one
// of the same size went back, as malloc and new have them and as an unzeroed pixel block is had.
bool heapIsDirty() {
    bool dirty = true;
    for (const bool aligned : {false, true}) {
        for (const std::size_t bytes :
             {std::size_t{64}, std::size_t{4096}, std::size_t{5} << 20}) {
            Block block = allocate(aligned, bytes);
            const long fresh = zeroBytes(block, bytes);
            if (block) {
                std::memset(block.get(), 0, bytes);
            }
            block.reset();
            block = allocate(aligned, bytes);
            const long again = zeroBytes(block, bytes);
            if (fresh != 0 || again != 0) {
                std::fprintf(stderr,
                             "the heap is not dirty: %s block of %zu bytes holds %ld zero bytes "
                             "fresh and %ld after a zeroed one went back (-1: none was had)\n",
                             aligned ? "an aligned" : "a", bytes, fresh, again);
                dirty = false;
            }
        }
    }
    return dirty;
}

} // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    restartWithDirtyHeap(argv);
#endif
    if (!heapIsDirty()) {
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#if defined(__SANITIZE_ADDRESS__)
// How much of each block AddressSanitizer fills: more than any block a test leaves unwritten.
constexpr std::size_t sanitizerFillBytes = 64 << 20;

// Read by AddressSanitizer as the program starts; options in ASAN_OPTIONS come on top. It fills
// every block it hands out, from its own allocator, which has no cache that skips the filling.
extern "C" const char* __asan_default_options() {
    static_assert(fillByte == 165 && sanitizerFillBytes == 67108864);
    return "malloc_fill_byte=165:max_malloc_fill_size=67108864";
}
#endif
