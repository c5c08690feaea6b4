#pragma once

#include <cstdint>

// A small deterministic random source of our own: the same seed gives the same pictures on
// every machine and compiler, which keeps the committed pictures reproducible.
class CRandomSource {
  public:
    explicit CRandomSource(std::uint32_t seed) : state_(seed) {}

    // Uniform in [0, 1).
    double next() {
        state_ = mixBits(state_ + 0x9E3779B9u);
        return state_ / 4294967296.0;
    }
    double between(double low, double high) { return low + (high - low) * next(); }

    // A well-spread hash of 32 bits, also used for lattice noise.
    static std::uint32_t mixBits(std::uint32_t value) {
        value ^= value >> 16;
        value *= 0x7FEB352Du;
        value ^= value >> 15;
        value *= 0x846CA68Bu;
        value ^= value >> 16;
        return value;
    }

  private:
    std::uint32_t state_;
};
