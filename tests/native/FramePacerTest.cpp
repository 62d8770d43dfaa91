#include "platform/native/FramePacer.h"

#include <gtest/gtest.h>

namespace zubo {
namespace {

using std::chrono::milliseconds;

// 100 frames a second; each step is when a frame's work ends and the wait the pacer asks for.
TEST(FramePacer, FramesStartOnePeriodApartAndALateFrameDoesNotRushTheNextOnes) {
    struct Step {
        int endsAt;  // ms
        int wait;    // ms
    };
    const Step steps[] = {
        {3, 7},   // frame 1 was due to end at 10
        {14, 6},  // frame 2 started at 10, due at 20
        {33, 0},  // 3 ms late: no wait, and the next is still due at 40
        {41, 0},  // still a little late
        {45, 5},  // back on time, due at 50
        {80, 0},  // more than a period late: the schedule restarts from 80
        {82, 8},  // due at 90, not at 60 + 10
    };
    FramePacer pacer(100.0);
    const FramePacer::Clock::time_point zero{};
    pacer.Start(zero);
    for (const Step& s : steps)
        EXPECT_EQ(pacer.Delay(zero + milliseconds(s.endsAt)), milliseconds(s.wait)) << "frame ending at " << s.endsAt;
}

}  // namespace
}  // namespace zubo
