#include "resources/NoiseSource.h"

namespace zubo {

// A zero state would stay zero for ever; any other seed walks the full cycle.
NoiseSource::NoiseSource(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (state_ == 0) state_ = 0x2545F4914F6CDD1Dull;
}

float NoiseSource::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t bits = (state_ * 0x2545F4914F6CDD1Dull) >> 40;  // 24 bits
    return static_cast<float>(bits) / static_cast<float>(1u << 23) - 1.0f;
}

}  // namespace zubo
