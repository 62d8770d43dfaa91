/*
 * Computes a note's loudness from time alone: Body gives the rise and what follows it, and At
 * multiplies in a final fade.
 */
#include "resources/Envelope.h"

#include <algorithm>
#include <cmath>

namespace zubo {
namespace {

// The shortest rise and fall a note may have; anything quicker is heard as a click.
constexpr float kMinRamp = 0.0015f;

}  // namespace

Envelope Envelope::Adsr(float attack, float decay, float sustain, float release) {
    Envelope e;
    e.attack_ = std::max(attack, kMinRamp);
    e.decay_ = std::max(decay, 0.0f);
    e.sustain_ = std::clamp(sustain, 0.0f, 1.0f);
    e.release_ = std::max(release, kMinRamp);
    return e;
}

Envelope Envelope::Hit(float attack, float tau) {
    Envelope e;
    e.struck_ = true;
    e.attack_ = std::max(attack, kMinRamp);
    e.tau_ = std::max(tau, 0.001f);
    e.release_ = 0.006f;
    return e;
}

float Envelope::Body(float t) const {
    if (t < attack_) {
        // Smoothed rise that reaches 1 where the decay takes over.
        const float x = t / attack_;
        return x * x * (3.0f - 2.0f * x);
    }
    const float after = t - attack_;
    if (struck_) return std::exp(-after / tau_);
    // With no decay this is skipped, so nothing is divided by zero.
    if (after < decay_) return 1.0f - (1.0f - sustain_) * (after / decay_);
    return sustain_;
}

float Envelope::At(float t, float length) const {
    if (t <= 0.0f || t >= length) return 0.0f;
    // Short notes give at most half their length to the fade: 0.008 s with a 0.006 s release fades
    // over 0.004 s.
    const float release = std::min(release_, 0.5f * length);
    const float left = length - t;
    const float gate = left < release ? left / release : 1.0f;
    return Body(t) * gate;
}

}  // namespace zubo
