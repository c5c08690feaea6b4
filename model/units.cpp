#include "model/units.h"

#include <cstring>

std::unique_ptr<char[]> copyName(std::string_view text) {
    // Every byte is written below, so the buffer need not be zeroed first.
    auto copy = std::make_unique_for_overwrite<char[]>(text.size() + 1);
    if (!text.empty()) {
        std::memcpy(copy.get(), text.data(), text.size());
    }
    copy[text.size()] = '\0';
    return copy;
}
