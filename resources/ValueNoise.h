#pragma once

#include <cstdint>

namespace zubo {

// Smooth lattice noise from an integer hash: the grain of wood, leather and brushed metal. The same
// seed always gives the same pattern, so pictures are identical from run to run.
class ValueNoise {
public:
    static float At(float x, float y, std::uint32_t seed);                    // 0..1
    static float Fractal(float x, float y, std::uint32_t seed, int octaves);  // 0..1
    static float Hash(int x, int y, std::uint32_t seed);                      // 0..1
};

}  // namespace zubo
