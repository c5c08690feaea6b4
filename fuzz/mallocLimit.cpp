// Prints the largest allocation the BMP reader's fuzzer allows, in libFuzzer's whole MiB
// (-malloc_limit_mb), from the image module's cap on one block, so that the cap has one home.
// libFuzzer fails an allocation of the limit itself, so the limit is the cap plus one: a block of
// exactly the cap is allowed, one larger is not.
#include "image/bmpImage.h"

#include <cstdint>
#include <cstdio>

int main() {
    constexpr std::uint64_t mib = std::uint64_t{1} << 20;
    static_assert(CBmpImage::maxPixelBlockBytes % mib == 0, "the cap is a whole number of MiB");
    std::printf("%llu\n", static_cast<unsigned long long>(CBmpImage::maxPixelBlockBytes / mib + 1));
    return 0;
}
