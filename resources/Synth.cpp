/*
 * Builds a sound sample by sample in one float buffer and turns it into a finished clip. Tones,
 * filtered noise and chimes are each added on top of what the buffer already holds, so layers may
 * overlap and come in any order. Finish then runs that shared buffer through DC removal, soft
 * clipping, edge fades and scaling, converts it to clip samples and empties it, which makes it the
 * last call on an object.
 */
#include "resources/Synth.h"

#include "resources/NoiseSource.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zubo {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kFadeIn = 0.002f;   // seconds
constexpr float kFadeOut = 0.006f;  // seconds
constexpr int kRetuneEvery = 32;    // samples between filter retunings of a sweep

// Equal steps of x multiply the pitch by equal ratios: 400 to 1600 Hz passes 800 Hz at x = 0.5,
// not 1000. A zero or negative end has no usable ratio, so those glides run linearly.
float Glide(float from, float to, float x) {
    if (from <= 0.0f || to <= 0.0f) return from + (to - from) * x;
    return from * std::pow(to / from, x);
}

// Expects a phase in cycles within [0, 1), not radians. The triangle formula relies on that range:
// it gives -1 at phase 0 and 1 at phase 0.5.
float Oscillate(Synth::Wave wave, float phase) {
    switch (wave) {
        case Synth::Wave::Sine: return std::sin(kTwoPi * phase);
        case Synth::Wave::Triangle: return 1.0f - 4.0f * std::abs(phase - 0.5f);
        case Synth::Wave::SoftSquare:
            // A squashed sine: a hollow, reedy tone without the aliasing of a hard edge.
            return std::tanh(3.0f * std::sin(kTwoPi * phase)) / std::tanh(3.0f);
    }
    return 0.0f;
}

}  // namespace

Synth::Synth(float seconds, int sampleRate)
    : sampleRate_(sampleRate),
      buffer_(static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate))) {}

std::size_t Synth::FirstSample(float start) const {
    return static_cast<std::size_t>(std::max(0.0f, start) * static_cast<float>(sampleRate_));
}

std::size_t Synth::SampleCount(float length) const {
    return static_cast<std::size_t>(std::max(0.0f, length) * static_cast<float>(sampleRate_));
}

// Phase is accumulated from the current frequency instead of computed from t, so glides and
// vibrato bend the pitch without jumps in the wave. A negative start is moved to 0, and whatever
// runs past the buffer's end is dropped.
void Synth::Add(const Tone& tone) {
    const std::size_t first = FirstSample(tone.start);
    const std::size_t count = SampleCount(tone.length);
    const float dt = 1.0f / static_cast<float>(sampleRate_);
    float phase = 0.0f;
    // A length of zero or less gives a count of 0, so the division by tone.length below is not
    // reached.
    for (std::size_t i = 0; i < count && first + i < buffer_.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        float hz = Glide(tone.fromHz, tone.toHz, t / tone.length);
        if (tone.vibratoDepth > 0.0f) hz *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        buffer_[first + i] += tone.amplitude * tone.envelope.At(t, tone.length) * Oscillate(tone.wave, phase);
        phase += hz * dt;
        phase -= std::floor(phase);
    }
}

void Synth::Add(const Noise& noise) {
    const std::size_t first = FirstSample(noise.start);
    const std::size_t count = SampleCount(noise.length);
    const float dt = 1.0f / static_cast<float>(sampleRate_);
    NoiseSource source(noise.seed);
    Biquad filter;
    for (std::size_t i = 0; i < count && first + i < buffer_.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        // The first pass has i = 0, so the filter is tuned before it processes its first sample.
        if (i % kRetuneEvery == 0)
            filter.Tune(noise.filter, Glide(noise.fromHz, noise.toHz, t / noise.length), noise.q, sampleRate_);
        buffer_[first + i] += noise.amplitude * noise.envelope.At(t, noise.length) * filter.Process(source.Next());
    }
}

void Synth::AddChime(float start, float hz, float amplitude, float tau, float length) {
    // Partials a little off the harmonics give the glassy shimmer of a struck bar.
    struct Partial {
        float ratio, level, decay;
    };
    const Partial partials[] = {{1.0f, 1.0f, 1.0f}, {2.01f, 0.35f, 0.55f}, {3.98f, 0.12f, 0.3f}, {5.43f, 0.05f, 0.2f}};
    for (const Partial& p : partials) {
        Tone tone;
        tone.start = start;
        tone.length = length;
        // Both ends are equal, so the partial holds its pitch: a 440 Hz chime puts its second
        // partial at 884.4 Hz.
        tone.fromHz = tone.toHz = hz * p.ratio;
        tone.amplitude = amplitude * p.level;
        tone.envelope = Envelope::Hit(0.003f, tau * p.decay);
        Add(tone);
    }
}

// The order matters. Scaling to 1 first gives the clipper the same drive however loud the mix was,
// and the last scaling comes after the fades because clipping, fading and offset removal all
// change the peak.
std::shared_ptr<const AudioClip> Synth::Finish(std::string name, float peak) {
    BlockDc();
    Normalize(1.0f);
    SoftClip();
    FadeEdges();
    Normalize(peak);
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate_;
    clip->samples.resize(buffer_.size());
    std::transform(buffer_.begin(), buffer_.end(), clip->samples.begin(), AudioClip::ToSample);
    clip->length = static_cast<float>(clip->samples.size()) / static_cast<float>(sampleRate_);
    buffer_.clear();
    return clip;
}

void Synth::BlockDc() {
    // A gentle high-pass near 20 Hz: the low thumps keep their body, the offset goes.
    float x1 = 0.0f, y1 = 0.0f;
    // A constant input shrinks by 0.997 per sample. The factor is fixed, so the corner frequency
    // moves with the sample rate; at 44100 Hz it is about 21 Hz.
    for (float& s : buffer_) {
        const float y = s - x1 + 0.997f * y1;
        x1 = s;
        y1 = y;
        s = y;
    }
}

void Synth::SoftClip() {
    constexpr float kDrive = 1.4f;
    // Dividing by tanh(kDrive) keeps full scale at 1 while quieter samples rise: 0.5 becomes about
    // 0.68.
    const float scale = 1.0f / std::tanh(kDrive);
    for (float& s : buffer_) s = std::tanh(kDrive * s) * scale;
}

void Synth::FadeEdges() {
    const std::size_t n = buffer_.size();
    if (n == 0) return;
    // Each ramp is held to half the clip so that the two cannot overlap in a very short sound. At
    // 44100 Hz they are normally 88 and 264 samples.
    const std::size_t in = std::min(n / 2, SampleCount(kFadeIn));
    const std::size_t out = std::min(n / 2, SampleCount(kFadeOut));
    std::vector<float> window(n, 1.0f);
    for (std::size_t i = 0; i < in; ++i) window[i] = static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) window[n - 1 - i] = static_cast<float>(i) / static_cast<float>(out);
    // What offset the filter left is taken out in the window's shape, so the ends stay at exactly 0.
    double sum = 0.0, weight = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        buffer_[i] *= window[i];
        sum += buffer_[i];
        weight += window[i];
    }
    const float offset = weight > 0.0 ? static_cast<float>(sum / weight) : 0.0f;
    for (std::size_t i = 0; i < n; ++i) buffer_[i] -= offset * window[i];
}

void Synth::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : buffer_) loudest = std::max(loudest, std::abs(s));
    // A silent or empty buffer stays as it is, which avoids a division by zero.
    if (loudest <= 0.0f) return;
    const float gain = peak / loudest;
    for (float& s : buffer_) s *= gain;
}

}  // namespace zubo
