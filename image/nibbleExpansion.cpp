#include "image/nibbleExpansion.h"

#include <cstddef>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

// Pixels are written front to back, 16 packed bytes at a time, each group taken out before its
// pixels are written. Once a group that ends at packed byte e is written, the pixels reach byte
// 2e of the row and the next packed byte lies at width / 2 + e, which is no smaller: no packed
// byte is overwritten before it is taken.

namespace {

#if defined(__x86_64__) || defined(__i386__)
// With 256-bit registers: each packed byte widened to a 16-bit word, whose low byte (the left
// pixel) is the high nibble and whose high byte is the low nibble.
__attribute__((target("avx2"))) std::size_t expandGroupsWide(std::uint8_t* row, std::size_t pairs) {
    const std::uint8_t* packed = row + pairs;
    const __m256i lowNibbles = _mm256_set1_epi16(0x0F);
    std::size_t b = 0;
    for (; b + 16 <= pairs; b += 16) {
        const __m256i words =
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(packed + b)));
        const __m256i left = _mm256_srli_epi16(words, 4);
        const __m256i right = _mm256_slli_epi16(_mm256_and_si256(words, lowNibbles), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + 2 * b), _mm256_or_si256(left, right));
    }
    return b;
}
#endif

// Expands whole groups of 16 packed bytes where the processor has 256-bit registers, and returns
// the packed byte it stopped at.
std::size_t expandGroups(std::uint8_t* row, std::size_t pairs) {
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx2")) {
        return expandGroupsWide(row, pairs);
    }
#endif
    return 0;
}

} // namespace

void expandNibblesInPlace(std::uint8_t* row, std::uint32_t width) {
    const std::size_t pairs = width / 2;
    const std::uint8_t* packed = row + pairs;
    // The rest one byte at a time; each byte is read before the two pixels it makes are written.
    for (std::size_t b = expandGroups(row, pairs); b < pairs; ++b) {
        const std::uint8_t byte = packed[b];
        row[2 * b] = byte >> 4;
        row[2 * b + 1] = byte & 0x0F;
    }
    // An odd width ends in a byte of its own, the row's last, whose low nibble is unused.
    if (width % 2 != 0) {
        row[width - 1] >>= 4;
    }
}
