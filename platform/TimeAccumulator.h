#pragma once

#include "platform/Clock.h"

namespace zubo {

// Game and real time in double, advanced once per frame from the clock, so a wait that spans many
// frames of a long session is compared without float rounding.
struct TimeAccumulator {
    // A deadline counts as reached this close to it: float frame lengths never cost a whole frame.
    static constexpr double kSlack = 1e-5;

    double game = 0.0;
    double real = 0.0;
    long frame = 0;

    // Call at least once in every frame, before reading the times.
    void Sync(const Clock& clock) {
        if (clock.frameCount() == frame) return;
        frame = clock.frameCount();
        game += static_cast<double>(clock.deltaTime());
        real += static_cast<double>(clock.unscaledDeltaTime());
    }
};

}  // namespace zubo
