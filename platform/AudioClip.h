#pragma once

#include <string>
#include <vector>

namespace zubo {

// A sound: mono samples in -1..1. Headless clips may carry only their length.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    float length = 0.0f;  // seconds
    std::vector<float> samples;
};

}  // namespace zubo
