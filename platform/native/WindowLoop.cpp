#include "platform/native/WindowLoop.h"

#include "platform/Engine.h"
#include "platform/StopSignals.h"
#include "platform/native/FramePacer.h"
#include "platform/native/GlRenderer.h"
#include "platform/native/NativeWindow.h"

#include <algorithm>
#include <thread>

namespace zubo {

namespace {

constexpr float kLongestStep = 0.1f;
// With vsync on, the limiter wakes this much early and leaves the last wait to the swap, so the
// two clocks do not fight over the same frame.
constexpr std::chrono::milliseconds kVsyncSlack{2};

}  // namespace

WindowLoop::WindowLoop(NativeWindow& window, GlRenderer& renderer, Engine& engine, WindowLoopOptions options)
    : window_(&window), renderer_(&renderer), engine_(&engine), options_(options) {}

WindowLoop::End WindowLoop::Run(const BuildFrame& build) {
    using Wall = FramePacer::Clock;
    window_->Connect(engine_);
    const bool vsync = window_->vsync();
    if (options_.uncapped) window_->SetVsync(false);
    FramePacer pacer(options_.framesPerSecond);
    Wall::time_point last = Wall::now();
    pacer.Start(last);
    float delta = Clock::kFixedFrame;
    End end = End::Stopped;
    for (;;) {
        if (RunFrame(build, delta, end)) break;
        if (!options_.uncapped) {
            const Wall::duration wait =
                pacer.Delay(Wall::now()) - (window_->vsync() ? kVsyncSlack : Wall::duration::zero());
            if (wait > Wall::duration::zero()) std::this_thread::sleep_for(wait);
        }
        const Wall::time_point now = Wall::now();
        delta = std::min(std::chrono::duration<float>(now - last).count(), kLongestStep);
        last = now;
    }
    window_->Connect(nullptr);
    window_->SetVsync(vsync);
    engine_->Shutdown();
    return end;
}

// One frame; true when the loop ends after it (or, for a closed window, instead of it).
bool WindowLoop::RunFrame(const BuildFrame& build, float realDelta, End& end) {
    window_->PollEvents();
    if (window_->closeRequested()) {
        end = End::WindowClosed;
        return true;
    }
    // A minimised window has no pixels: the game keeps the last size and nothing is drawn.
    const Vec2 size = window_->framebufferSize();
    const bool drawable = size.x > 0.0f && size.y > 0.0f;
    if (drawable) engine_->screen().SetSize(size);
    engine_->Step(realDelta);
    ++frames_;

    list_.Reset(engine_->screen().size(), Color::Black());
    build(list_, engine_->screen().size());
    const bool damaged = window_->TakeDamage();
    Frame frame{frames_, realDelta, false, &list_};
    if (drawable && (damaged || !shown_.Shows(list_))) {
        if (presented_ == 0 && beforeFirstPresent_) beforeFirstPresent_(list_);
        renderer_->Present(list_);
        window_->SwapBuffers();
        shown_.Remember(list_);
        frame.presented = true;
        ++presented_;
    }
    if (afterFrame_) afterFrame_(frame);
    return ShouldStop(end);
}

bool WindowLoop::ShouldStop(End& end) const {
    if (engine_->quitRequested())
        end = End::QuitRequested;
    else if (StopSignals::Requested())
        end = End::StopSignal;
    else if (stopWhen_ && stopWhen_())
        end = End::Stopped;
    else if (options_.frameLimit > 0 && frames_ >= options_.frameLimit)
        end = End::FrameLimit;
    else
        return false;
    return true;
}

}  // namespace zubo
