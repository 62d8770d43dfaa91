#pragma once

#include <cstdint>

namespace zubo {

// The game's one random source (PCG32). Its own integer mapping keeps a seed's sequence
// the same on every standard library, native and browser alike.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1).
    float Value();
    std::uint32_t NextU32();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace zubo
