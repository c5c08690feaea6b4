#include "image/nibbleExpansion.h"

#include <cstddef>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

void expandByte(std::uint8_t* row, const std::uint8_t* packed, std::size_t b) {
    const std::uint8_t byte = packed[b];
    row[2 * b] = byte >> 4;
    row[2 * b + 1] = byte & 0x0F;
}

#if defined(__x86_64__) || defined(__i386__)
// Each packed byte widened to a 16-bit word, whose low byte (the left pixel) is the high nibble
// and whose high byte is the low nibble.
__attribute__((target("avx2"))) __m256i widenGroup(const std::uint8_t* packed) {
    const __m256i words =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(packed)));
    const __m256i left = _mm256_srli_epi16(words, 4);
    const __m256i right = _mm256_slli_epi16(_mm256_and_si256(words, _mm256_set1_epi16(0x0F)), 8);
    return _mm256_or_si256(left, right);
}

// Streams whole groups where the row's pixels can be written in aligned 32-byte blocks: after a
// few single bytes when the row starts at an even distance from such a block, not at all when
// at an odd one. Returns the packed byte it stopped at.
__attribute__((target("avx2"))) std::size_t
streamGroups(std::uint8_t* row, const std::uint8_t* packed, std::size_t pairs) {
    const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(row) % 32;
    if (misalignment % 2 != 0) {
        return 0;
    }
    std::size_t b = 0;
    for (const std::size_t head = (32 - misalignment) % 32 / 2; b < head && b < pairs; ++b) {
        expandByte(row, packed, b);
    }
    for (; b + 16 <= pairs; b += 16) {
        _mm256_stream_si256(reinterpret_cast<__m256i*>(row + 2 * b), widenGroup(packed + b));
    }
    return b;
}

__attribute__((target("avx2"))) std::size_t
expandGroupsWide(std::uint8_t* row, const std::uint8_t* packed, std::size_t pairs, bool streaming) {
    std::size_t b = streaming ? streamGroups(row, packed, pairs) : 0;
    for (; b + 16 <= pairs; b += 16) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + 2 * b), widenGroup(packed + b));
    }
    return b;
}
#endif

// Expands whole groups of 16 packed bytes where the processor has 256-bit registers, and returns
// the packed byte it stopped at.
std::size_t expandGroups(std::uint8_t* row, const std::uint8_t* packed, std::size_t pairs,
                         bool streaming) {
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx2")) {
        return expandGroupsWide(row, packed, pairs, streaming);
    }
#endif
    (void)streaming;
    return 0;
}

} // namespace

// Whole groups first where the processor can, the rest one byte at a time.
void expandNibbles(std::uint8_t* row, const std::uint8_t* packed, std::uint32_t width,
                   bool streaming) {
    const std::size_t pairs = width / 2;
    for (std::size_t b = expandGroups(row, packed, pairs, streaming); b < pairs; ++b) {
        expandByte(row, packed, b);
    }
    // An odd width ends in a byte of its own, whose low nibble is unused.
    if (width % 2 != 0) {
        row[width - 1] = packed[pairs] >> 4;
    }
}


void finishStreaming() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_sfence();
#endif
}
