#pragma once

#include "platform/DebugLog.h"
#include "platform/native/OpenAlDevice.h"

#include <future>
#include <memory>

namespace zubo {

class Engine;

// The sound card opens once there is a window to play in, beside the first frames rather than
// before them; the engine gets the device, and what opening it logged, when it is ready.
class SoundOpening {
public:
    SoundOpening();
    ~SoundOpening();
    SoundOpening(const SoundOpening&) = delete;
    SoundOpening& operator=(const SoundOpening&) = delete;

    // Gives the engine the device if it is open by now; call it every frame.
    void HandOver(Engine& engine);

private:
    DebugLog log_;
    std::future<std::unique_ptr<OpenAlDevice>> device_;
};

}  // namespace zubo
