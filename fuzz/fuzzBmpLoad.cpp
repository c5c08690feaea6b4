// Feeds arbitrary bytes to the BMP reader and reads back what it made of them.
#include "image/bmpImage.h"

#include <algorithm>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader prints two lines per input; they would drown the fuzzer's own report.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        return 1;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CBmpImage image;
    image.loadFromMemory(data, size);
    // Whatever was kept must be readable: the first rows in full and the last pixel.
    if (image.pixels() != nullptr && image.width() > 0 && image.height() > 0) {
        const std::uint32_t rows =
            std::min<std::uint32_t>(image.height(), 4096 / image.width() + 1);
        for (std::uint32_t y = 0; y < rows; ++y) {
            for (std::uint32_t x = 0; x < image.width() && x < 4096; ++x) {
                image.getPixel(x, y);
            }
        }
        image.getPixel(image.width() - 1, image.height() - 1);
    }
    return 0;
}
