#pragma once

#include "platform/DrawList.h"
#include "platform/Vec2.h"
#include "platform/native/PresentedFrame.h"

#include <functional>

namespace zubo {

class Engine;
class GlRenderer;
class NativeWindow;

struct WindowLoopOptions {
    double framesPerSecond = 60.0;
    // For benchmarks: vsync off and no frame limiter, as fast as the machine goes.
    bool uncapped = false;
    // Stops after this many frames; 0 runs until another stop.
    int frameLimit = 0;
};

// Runs the game in a window: each frame takes the window's events, steps the engine by the wall
// time that passed (at most 0.1 s, so a stall does not become a jump), has the caller build the
// frame's draw list, presents it and swaps. A list that draws what the window already shows is
// neither drawn nor swapped. Frames come at most framesPerSecond a second: vsync paces them where
// it works, a sleeping limiter where it does not (a virtual display has none).
class WindowLoop {
public:
    enum class End { WindowClosed, QuitRequested, Stopped, FrameLimit, StopSignal };

    struct Frame {
        int number = 0;  // from 1
        float realDelta = 0.0f;
        bool presented = false;
        const DrawList* list = nullptr;  // what was built, drawn or not
    };

    // Builds the frame's list for a framebuffer of that many pixels.
    using BuildFrame = std::function<void(DrawList&, Vec2)>;
    using AfterFrame = std::function<void(const Frame&)>;
    using StopWhen = std::function<bool()>;
    using BeforeFirstPresent = std::function<void(const DrawList&)>;

    WindowLoop(NativeWindow& window, GlRenderer& renderer, Engine& engine, WindowLoopOptions options = {});

    // After every frame, drawn or not: to drive a script, take a screenshot.
    void SetAfterFrame(AfterFrame hook) { afterFrame_ = std::move(hook); }
    // Once, with the first list to be presented, before it is: to get its pictures uploaded.
    void SetBeforeFirstPresent(BeforeFirstPresent hook) { beforeFirstPresent_ = std::move(hook); }
    // Asked after every frame; true ends the loop.
    void SetStopWhen(StopWhen predicate) { stopWhen_ = std::move(predicate); }

    // Runs until the window is closed, the engine wants to quit, a stop signal came (StopSignals),
    // the caller's predicate holds or the frame limit is reached, then shuts the engine down so its
    // quit save is made and its preferences are written.
    End Run(const BuildFrame& build);

    int frames() const { return frames_; }
    int framesPresented() const { return presented_; }

private:
    bool RunFrame(const BuildFrame& build, float realDelta, End& end);
    bool ShouldStop(End& end) const;

    NativeWindow* window_;
    GlRenderer* renderer_;
    Engine* engine_;
    WindowLoopOptions options_;
    AfterFrame afterFrame_;
    StopWhen stopWhen_;
    BeforeFirstPresent beforeFirstPresent_;
    DrawList list_;
    PresentedFrame shown_;
    int frames_ = 0;
    int presented_ = 0;
};

}  // namespace zubo
