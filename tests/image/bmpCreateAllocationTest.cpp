// A size too large for create must be refused before any pixel block is asked for: a size whose
// byte count wraps round to a small number must not reach an allocator at all, even where some
// later request of the same create would fail anyway. Refused by the allocator instead, it would
// first have claimed gigabytes on a machine that has them.
//
// This program is linked with the C allocators that give pixel blocks wrapped
// (-Wl,--wrap=calloc,--wrap=aligned_alloc). While a test watches, the wrappers note the size of
// every block asked for, and may refuse it; otherwise they only pass each request through.

#include "image/bmpImage.h"
#include "tests/image/createSizes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// A fixed log: noting must not allocate.
constexpr std::size_t logCapacity = 8;
std::uint64_t requested[logCapacity];
std::size_t requestCount = 0;
bool watching = false;
// A create that asked for a block it should have refused goes no further than that request:
// given the block, it would go on to fill a row table of gigabytes.
bool refusing = false;

void noteRequest(std::size_t count, std::size_t size) {
    if (!watching) {
        return;
    }
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        bytes = std::numeric_limits<std::size_t>::max();
    }
    if (requestCount < logCapacity) {
        requested[requestCount] = bytes;
    }
    ++requestCount;
}

} // namespace

extern "C" void* __real_calloc(std::size_t count, std::size_t size);
extern "C" void* __real_aligned_alloc(std::size_t alignment, std::size_t size);

extern "C" void* __wrap_calloc(std::size_t count, std::size_t size) {
    noteRequest(count, size);
    return watching && refusing ? nullptr : __real_calloc(count, size);
}

extern "C" void* __wrap_aligned_alloc(std::size_t alignment, std::size_t size) {
    noteRequest(1, size);
    return watching && refusing ? nullptr : __real_aligned_alloc(alignment, size);
}

namespace {

enum class Requests { granted, refused };

int watchedCreate(CBmpImage& image, const createSizes::Case& c, Requests requests) {
    requestCount = 0;
    refusing = requests == Requests::refused;
    watching = true;
    const int created = image.create(c.bits, c.w, c.h);
    watching = false;
    return created;
}

TEST(BmpCreateAllocation, SizesPastTheLimitAreRefusedBeforeAnyBlockIsAskedFor) {
    for (const createSizes::Case& c : createSizes::cases) {
        if (c.withinLimit) {
            continue;
        }
        SCOPED_TRACE(c.what);
        CBmpImage image;
        EXPECT_EQ(watchedCreate(image, c, Requests::refused), 0);
        EXPECT_EQ(requestCount, 0u);
    }
}

// The check is no stricter than the limit: a block of exactly the limit is asked for, whether or
// not the allocator can give it (a 32-bit process cannot hold one).
TEST(BmpCreateAllocation, ABlockOfExactlyTheLimitIsAskedFor) {
    for (const createSizes::Case& c : createSizes::cases) {
        if (!c.withinLimit) {
            continue;
        }
        SCOPED_TRACE(c.what);
        CBmpImage image;
        const int created = watchedCreate(image, c, Requests::granted);
        EXPECT_EQ(created, createSizes::limitBlockFitsAddressSpace ? 1 : 0);
        ASSERT_EQ(requestCount, 1u);
        EXPECT_EQ(requested[0], createSizes::limitBytes);
    }
}

} // namespace
