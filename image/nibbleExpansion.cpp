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

struct GroupsDone {
    std::size_t next = 0;  // the packed byte it stopped at
    bool streamed = false; // whether any group went past the caches
};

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
// at an odd one. Returns the packed byte it stopped at; past the single bytes, every group was
// streamed.
__attribute__((target("avx2"))) std::size_t
streamGroups(std::uint8_t* row, const std::uint8_t* packed, std::size_t pairs,
             std::size_t& streamedFrom) {
    const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(row) % 32;
    if (misalignment % 2 != 0) {
        return 0;
    }
    std::size_t b = 0;
    for (const std::size_t head = (32 - misalignment) % 32 / 2; b < head && b < pairs; ++b) {
        expandByte(row, packed, b);
    }
    streamedFrom = b;
    for (; b + 16 <= pairs; b += 16) {
        _mm256_stream_si256(reinterpret_cast<__m256i*>(row + 2 * b), widenGroup(packed + b));
    }
    return b;
}

__attribute__((target("avx2"))) GroupsDone
expandGroupsWide(std::uint8_t* row, const std::uint8_t* packed, std::size_t pairs, bool streaming) {
    GroupsDone done;
    if (streaming) {
        std::size_t streamedFrom = 0;
        done.next = streamGroups(row, packed, pairs, streamedFrom);
        done.streamed = done.next > streamedFrom;
    }
    for (; done.next + 16 <= pairs; done.next += 16) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + 2 * done.next),
                            widenGroup(packed + done.next));
    }
    return done;
}
#endif

// Expands whole groups of 16 packed bytes where the processor has 256-bit registers.
GroupsDone expandGroups(std::uint8_t* row, const std::uint8_t* packed, std::size_t pairs,
                        bool streaming) {
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx2")) {
        return expandGroupsWide(row, packed, pairs, streaming);
    }
#endif
    // Elsewhere every byte is expanded one at a time.
    (void)row, (void)packed, (void)pairs, (void)streaming;
    return {};
}

} // namespace

// Whole groups first where the processor can, the rest one byte at a time.
bool expandNibbles(std::uint8_t* row, const std::uint8_t* packed, std::uint32_t width,
                   bool streaming) {
    const std::size_t pairs = width / 2;
    const GroupsDone done = expandGroups(row, packed, pairs, streaming);
    for (std::size_t b = done.next; b < pairs; ++b) {
        expandByte(row, packed, b);
    }
    // An odd width ends in a byte of its own, whose low nibble is unused.
    if (width % 2 != 0) {
        row[width - 1] = packed[pairs] >> 4;
    }
    return done.streamed;
}

#if defined(__x86_64__) || defined(__i386__)
// Built for SSE alone, which a 32-bit build may not assume: it runs only after streaming stores,
// so only on a processor that has AVX2, and with it SSE.
__attribute__((target("sse"))) void finishStreaming() {
    _mm_sfence();
}
#else
void finishStreaming() {}
#endif
