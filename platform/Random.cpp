/*
 * Steps a 64-bit state and scrambles its old value into 32 bits; integer ranges, float ranges and
 * Value all draw from that one sequence, so an extra call anywhere shifts every later result.
 */
#include "platform/Random.h"

namespace zubo {

void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    increment_ = (0xda3e39cb94b95bdbULL << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined for this type, into 0 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: unbiased for every span.
    std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // Equals 2^32 mod span by unsigned wraparound: for span 6 it is 4, so low values 0 to 3
        // are redrawn.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(m >> 32u));
}

float Random::Value() { return static_cast<float>(NextU32() >> 8u) * (1.0f / 16777216.0f); }

float Random::Range(float minInclusive, float maxInclusive) {
    // Dividing by 2^24 - 1 lets the top draw reach maxInclusive.
    const float t = static_cast<float>(NextU32() >> 8u) * (1.0f / 16777215.0f);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace zubo
