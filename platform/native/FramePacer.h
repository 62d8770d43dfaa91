#pragma once

#include <chrono>

namespace zubo {

// Spaces frames evenly where no vsync does it (a virtual display, vsync off): frame k is due
// one period after frame k - 1 was due. A frame that runs late is not made up for by rushing
// the next ones; once a whole period behind, the schedule starts again from now.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double framesPerSecond);
    // The first frame starts now.
    void Start(Clock::time_point now);
    // Called when a frame's work is done: how long to wait before the next frame starts.
    Clock::duration Delay(Clock::time_point now);
    Clock::duration period() const { return period_; }

private:
    Clock::duration period_;
    Clock::time_point due_{};
};

}  // namespace zubo
