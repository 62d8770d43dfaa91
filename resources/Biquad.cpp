/*
 * Filters one signal sample by sample: Tune computes five coefficients, and Process combines them
 * with the last two inputs and outputs. Until Tune is called, input passes through unchanged. Each
 * signal needs its own instance, because that history carries over between calls.
 */
#include "resources/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zubo {

void Biquad::Tune(Kind kind, float frequency, float q, int sampleRate) {
    // Above Nyquist or at 0 Hz the formulas blow up; keep the corner inside the band.
    const float nyquist = 0.5f * static_cast<float>(sampleRate);
    // At 44100 Hz the ceiling is 0.95 * 22050 = 20947.5 Hz.
    const float f = std::clamp(frequency, 10.0f, 0.95f * nyquist);
    const float w = 2.0f * std::numbers::pi_v<float> * f / static_cast<float>(sampleRate);
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    const float cosw = std::cos(w);
    const float a0 = 1.0f + alpha;
    switch (kind) {
        case Kind::LowPass:
            b0_ = (1.0f - cosw) * 0.5f;
            b1_ = 1.0f - cosw;
            b2_ = b0_;
            break;
        case Kind::HighPass:
            b0_ = (1.0f + cosw) * 0.5f;
            b1_ = -(1.0f + cosw);
            b2_ = b0_;
            break;
        case Kind::BandPass:
            b0_ = alpha;
            b1_ = 0.0f;
            b2_ = -alpha;
            break;
    }
    // Dividing by a0 here spares Process a division per sample.
    b0_ /= a0;
    b1_ /= a0;
    b2_ /= a0;
    a1_ = -2.0f * cosw / a0;
    a2_ = (1.0f - alpha) / a0;
}

float Biquad::Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values move first; otherwise x2_ would receive the new input.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

}  // namespace zubo
