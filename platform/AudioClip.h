#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zubo {

// A sound: mono 16-bit samples, the form the sound card plays (half the memory of floats).
// Headless clips may carry only their length. A clip from the asset archive reads its samples when
// a sound card first wants them (EnsureSamples) and lets them go once the card holds its own copy
// (ReleaseSamples), to be read anew if asked.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    float length = 0.0f;  // seconds
    std::vector<std::int16_t> samples;

    using SampleSource = std::function<bool(std::vector<std::int16_t>& samples)>;
    void SetSampleSource(SampleSource source) { sampleSource_ = std::move(source); }
    // Reads the samples from the source if they are not here; false when there are none to play.
    bool EnsureSamples() const;
    // Frees the samples of a clip that can read them again.
    void ReleaseSamples() const;

    static std::int16_t ToSample(float value);  // -1..1 to full scale; out of range clamps, NaN is silence
    static float ToFloat(std::int16_t sample) { return static_cast<float>(sample) / 32767.0f; }

private:
    SampleSource sampleSource_;
};

}  // namespace zubo
