#pragma once

#include "resources/SoundBank.h"

#include <chrono>
#include <memory>
#include <vector>

namespace zubo {

// The sound bank's clips handed out before they are made, then made a few at a time (MakeAhead):
// for a program that cannot spend the time to make them all before its first frame. A clip played
// before it is made is silent and ends at once, as a sound asked for before a device opens is
// dropped. The game's thread only.
class LazySounds {
public:
    using Clock = std::chrono::steady_clock;

    LazySounds();
    LazySounds(const LazySounds&) = delete;
    LazySounds& operator=(const LazySounds&) = delete;
    // The one every engine of the process shares.
    static LazySounds& Shared();

    // Every clip by field name, made or not yet.
    const SoundBank::ClipMap& Clips() const { return clips_; }
    // Makes clips not made yet until `deadline` passes, at least one. False once all are made.
    bool MakeAhead(Clock::time_point deadline);

private:
    SoundBank::ClipMap clips_;
    std::vector<std::shared_ptr<AudioClip>> toFill_;  // the same clips, by recipe
    std::size_t next_ = 0;
};

}  // namespace zubo
