#pragma once

#include <cstdint>

namespace zubo {

// White noise from a fixed seed, so every build and every run synthesizes the same sounds.
class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed);
    // Uniform in -1..1.
    float Next();

private:
    std::uint64_t state_;
};

}  // namespace zubo
