// The image tests run on a dirty heap: a block that is not asked for zeroed comes back full of
// non-zero bytes, as one handed back after use may in a long-running program, where a fresh test
// program would mostly get zeroed pages. A pixel that the reader should have cleared and did not
// then shows. Linked into each image test program; it holds no test of its own.

#include "image/bmpImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr std::uint8_t fillByte = 0xA5;

struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};

class CDirtyHeap : public testing::Environment {
  public:
    void SetUp() override {
#if defined(__GLIBC__)
        // The C library fills each block it hands out with the complement of this byte, and
        // each block it takes back with the byte itself. AddressSanitizer has its own setting,
        // below, and ignores this one.
        mallopt(M_PERTURB, fillByte ^ 0xFF);
#endif
        // Blocks of the sizes the tests leave unwritten, had as an unzeroed pixel block is.
        for (const std::size_t bytes : {std::size_t{64}, std::size_t{4096}, std::size_t{5} << 20}) {
            const std::unique_ptr<std::uint8_t[], FreeDeleter> block(static_cast<std::uint8_t*>(
                std::aligned_alloc(CBmpImage::filledBlockAlignment, bytes)));
            ASSERT_NE(block, nullptr);
            ASSERT_EQ(std::count(block.get(), block.get() + bytes, 0), 0)
                << "a fresh block of " << bytes << " bytes holds zero bytes: the heap is not dirty";
        }
    }
};

const testing::Environment* const dirtyHeap =
    testing::AddGlobalTestEnvironment(std::make_unique<CDirtyHeap>().release());

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// How much of each block AddressSanitizer fills: more than any block a test leaves unwritten.
constexpr std::size_t sanitizerFillBytes = 64 << 20;

// Read by AddressSanitizer as the program starts; options in ASAN_OPTIONS come on top.
extern "C" const char* __asan_default_options() {
    static_assert(fillByte == 165 && sanitizerFillBytes == 67108864);
    return "malloc_fill_byte=165:max_malloc_fill_size=67108864";
}
#endif
