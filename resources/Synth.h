#pragma once

#include "platform/AudioClip.h"
#include "resources/Biquad.h"
#include "resources/Envelope.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zubo {

// One sound being built: notes and noise bursts mixed into a mono buffer, then finished into a clip
// that is free of DC, starts and ends at silence and peaks at a chosen level.
class Synth {
public:
    enum class Wave { Sine, Triangle, SoftSquare };

    struct Tone {
        float start = 0.0f;  // seconds into the clip
        float length = 0.1f;
        float fromHz = 440.0f;
        float toHz = 440.0f;  // glides exponentially from fromHz
        float amplitude = 1.0f;
        Envelope envelope = Envelope::Hit(0.002f, 0.05f);
        Wave wave = Wave::Sine;
        float vibratoHz = 0.0f;
        float vibratoDepth = 0.0f;  // fraction of the frequency
    };

    struct Noise {
        float start = 0.0f;
        float length = 0.1f;
        float amplitude = 1.0f;
        Envelope envelope = Envelope::Hit(0.001f, 0.02f);
        Biquad::Kind filter = Biquad::Kind::BandPass;
        float fromHz = 1000.0f;
        float toHz = 1000.0f;  // the filter's corner glides exponentially
        float q = 1.0f;
        std::uint64_t seed = 1;
    };

    static constexpr int kSampleRate = 44100;

    explicit Synth(float seconds, int sampleRate = kSampleRate);

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    // A bell-like note: the tone with a few quieter, quicker-fading partials above it.
    void AddChime(float start, float hz, float amplitude, float tau, float length);

    // Soft-clips loud overlaps, removes DC, fades the edges and scales the loudest sample to `peak`.
    std::shared_ptr<const AudioClip> Finish(std::string name, float peak = 0.8f);

    float seconds() const { return static_cast<float>(buffer_.size()) / static_cast<float>(sampleRate_); }

private:
    std::size_t FirstSample(float start) const;
    std::size_t SampleCount(float length) const;
    void BlockDc();
    void SoftClip();
    void FadeEdges();
    void Normalize(float peak);

    int sampleRate_;
    std::vector<float> buffer_;
};

}  // namespace zubo
