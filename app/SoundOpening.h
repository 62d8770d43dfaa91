#pragma once

#include "platform/DebugLog.h"
#include "platform/native/OpenAlDevice.h"

#include <future>
#include <memory>

namespace zubo {

class Engine;

// The sound card opens after the first frame is shown, beside the frames that follow: opening it
// loads a chain of libraries, which would hold up the first draw. The engine gets the device,
// and what opening it logged, when it is ready.
class SoundOpening {
public:
    SoundOpening() = default;
    ~SoundOpening();
    SoundOpening(const SoundOpening&) = delete;
    SoundOpening& operator=(const SoundOpening&) = delete;

    // Starts opening the device on its own thread; a second call does nothing.
    void Start();
    bool started() const { return started_; }
    // Gives the engine the device if it is open by now; call it every frame.
    void HandOver(Engine& engine);

private:
    DebugLog log_;
    std::future<std::unique_ptr<OpenAlDevice>> device_;
    bool started_ = false;
};

}  // namespace zubo
