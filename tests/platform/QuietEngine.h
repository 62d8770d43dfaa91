#pragma once

#include "platform/EngineOptions.h"

#include <cstdint>

namespace zubo {

// An engine for tests: its debug log is kept for the test to read, not echoed.
inline EngineOptions Quiet(std::uint64_t seed = EngineOptions{}.seed) {
    EngineOptions o;
    o.echoLog = false;
    o.seed = seed;
    return o;
}

}  // namespace zubo
