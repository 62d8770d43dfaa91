#pragma once

namespace zubo {

// Game time (scaled by timeScale), real time, and the frame counter.
class Clock {
public:
    // Advances one frame that lasted realDelta seconds of wall time.
    void Advance(float realDelta);

    float time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledTime() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Real time without a float's rounding, for counts that run for hours.
    double unscaledTimePrecise() const { return unscaledAccumulated_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    long frameCount() const { return frameCount_; }

    // The headless backend steps frames of this length.
    static constexpr float kFixedFrame = 1.0f / 60.0f;

private:
    double timeAccumulated_ = 0.0;
    double unscaledAccumulated_ = 0.0;
    float time_ = 0.0f;
    float deltaTime_ = 0.0f;
    float unscaledTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    long frameCount_ = 0;
};

}  // namespace zubo
