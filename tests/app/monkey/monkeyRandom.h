#pragma once

#include <QString>

#include <cstdint>
#include <random>

// The monkey's dice: every random choice of a session comes from one seeded generator, so a seed
// replays the same session.
class CMonkeyRandom {
  public:
    explicit CMonkeyRandom(std::uint64_t seed) : generator_(seed) {}

    // 0 to count - 1.
    std::uint32_t below(std::uint32_t count);
    bool chance(std::uint32_t percent) { return below(100) < percent; }

    // Something a user might type into a field: numbers in and out of range, signs, decimal
    // points, exponents, letters, blanks, the empty text, very long numbers, texts of 300
    // characters, and text beyond ASCII.
    QString typedText();

    // A text that every field of its kind accepts.
    QString validCount();
    QString validCoordinate();
    QString validTypeText();

  private:
    std::mt19937_64 generator_;
};
