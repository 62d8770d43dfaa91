/*
 * Turns a frame rate into a period and tracks when the next frame is due; a rate of zero or less
 * gives no waits.
 */
#include "platform/native/FramePacer.h"

namespace zubo {

FramePacer::FramePacer(double framesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(framesPerSecond > 0.0 ? 1.0 / framesPerSecond : 0.0))) {}

void FramePacer::Start(Clock::time_point now) { due_ = now + period_; }

FramePacer::Clock::duration FramePacer::Delay(Clock::time_point now) {
    if (now < due_) {
        const Clock::duration wait = due_ - now;
        due_ += period_;
        return wait;
    }
    // With a 10 ms period and a frame due at 100, a call at 104 sets 110, while one at 112 sets
    // 122.
    due_ = now - due_ >= period_ ? now + period_ : due_ + period_;
    return Clock::duration::zero();
}

}  // namespace zubo
