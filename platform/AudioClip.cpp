#include "platform/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace zubo {

// The samples are a cache of the source: reading or freeing them does not change what the clip plays.
bool AudioClip::EnsureSamples() const {
    auto& cache = const_cast<std::vector<std::int16_t>&>(samples);
    if (cache.empty() && sampleSource_ && !sampleSource_(cache)) cache.clear();
    return !cache.empty();
}

void AudioClip::ReleaseSamples() const {
    if (sampleSource_) std::vector<std::int16_t>().swap(const_cast<std::vector<std::int16_t>&>(samples));
}

std::int16_t AudioClip::ToSample(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace zubo
