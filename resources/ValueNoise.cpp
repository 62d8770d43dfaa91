/*
 * Repeatable noise computed from hashed lattice corners: At blends the four Hash values around a
 * point, and Fractal adds At over doubling frequencies. Nothing is stored, so a result depends on
 * the arguments alone.
 */
#include "resources/ValueNoise.h"

#include <cmath>

namespace zubo {

float ValueNoise::Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

float ValueNoise::At(float x, float y, std::uint32_t seed) {
    // Floor, not a plain cast, keeps negative cells right: -0.25 lies in cell -1 at offset 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Smoothstep has zero slope at both ends, so neighbouring cells meet without a crease; 0.25
    // becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float ValueNoise::Fractal(float x, float y, std::uint32_t seed, int octaves) {
    float sum = 0, weight = 0, amp = 1, freq = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += At(x * freq, y * freq, seed + static_cast<std::uint32_t>(i) * 101u) * amp;
        weight += amp;
        amp *= 0.5f;
        freq *= 2.0f;
    }
    // Dividing by the summed amplitudes restores 0..1: three octaves weigh 1 + 0.5 + 0.25 = 1.75.
    // Zero octaves give 0.
    return weight > 0 ? sum / weight : 0.0f;
}

}  // namespace zubo
