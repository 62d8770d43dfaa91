#pragma once

#include <cstdint>

namespace zubo {

// Names one started routine. The scheduler reuses slots with a new generation, so a handle of a
// routine that ended never names a later one; ask RoutineScheduler::IsRunning whether it still runs.
struct RoutineHandle {
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    std::uint32_t index = kNone;
    std::uint32_t generation = 0;

    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace zubo
