#pragma once

#include "platform/Routine.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace zubo {

// What a routine waits for. No wait ends in the frame it began: a routine resumes at most once per
// phase and frame. Made by the functions below; `co_await WaitSeconds(0.3f);`.
struct RoutineWait {
    enum class Kind : std::uint8_t { NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until };

    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) { routine.promise().Wait(std::move(*this)); }
    void await_resume() const noexcept {}
};

// Game time, scaled by the time scale. The routine resumes in the routine phase of the first later
// frame by which `seconds` of game time have passed since the wait began (e.g. 0.5 s of 1/60 s
// frames: the 30th frame after).
inline RoutineWait WaitSeconds(float seconds) { return {RoutineWait::Kind::GameSeconds, seconds, {}}; }
// As WaitSeconds in real time: runs on while the game is paused with time scale 0.
inline RoutineWait WaitRealSeconds(float seconds) { return {RoutineWait::Kind::RealSeconds, seconds, {}}; }
// The routine phase of the next frame.
inline RoutineWait NextFrame() { return {RoutineWait::Kind::NextFrame, 0.0f, {}}; }
// The end-of-frame phase of this frame, or of the next one once this frame's has begun.
inline RoutineWait EndOfFrame() { return {RoutineWait::Kind::EndOfFrame, 0.0f, {}}; }
// Checked in the routine phase of every later frame; resumes in the first where it holds.
inline RoutineWait WaitUntil(std::function<bool()> condition) {
    return {RoutineWait::Kind::Until, 0.0f, std::move(condition)};
}

}  // namespace zubo
