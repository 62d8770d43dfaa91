#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zubo {

// A sound: mono 16-bit samples, the form the sound card plays (half the memory of floats).
// Headless clips may carry only their length.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    float length = 0.0f;  // seconds
    std::vector<std::int16_t> samples;

    static std::int16_t ToSample(float value);  // -1..1 to full scale; out of range clamps, NaN is silence
    static float ToFloat(std::int16_t sample) { return static_cast<float>(sample) / 32767.0f; }
};

}  // namespace zubo
