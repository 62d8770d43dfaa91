#include "platform/Clock.h"

namespace zubo {

void Clock::Advance(float realDelta) {
    if (realDelta < 0.0f) realDelta = 0.0f;
    unscaledDeltaTime_ = realDelta;
    deltaTime_ = realDelta * timeScale_;
    // Accumulate in double so a long session does not lose frames to float rounding.
    unscaledAccumulated_ += realDelta;
    timeAccumulated_ += static_cast<double>(deltaTime_);
    unscaledTime_ = static_cast<float>(unscaledAccumulated_);
    time_ = static_cast<float>(timeAccumulated_);
    ++frameCount_;
}

}  // namespace zubo
