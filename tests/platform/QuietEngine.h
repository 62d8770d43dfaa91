#pragma once

#include "platform/EngineOptions.h"

namespace zubo {

// An engine for tests: its debug log is kept for the test to read, not echoed.
inline EngineOptions Quiet() {
    EngineOptions o;
    o.echoLog = false;
    return o;
}

}  // namespace zubo
