#pragma once

namespace zubo {

// A second-order filter for shaping noise: resonant bodies for knocks, moving bands for whooshes.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    // Keeps the filter's memory, so a sweep can retune it every few samples without a click.
    void Tune(Kind kind, float frequency, float q, int sampleRate);
    float Process(float x);

private:
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

}  // namespace zubo
