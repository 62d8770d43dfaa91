#pragma once

#include "platform/DrawList.h"
#include "platform/Vec2.h"
#include "platform/native/PresentedFrame.h"

#include <functional>

namespace zubo {

class Engine;
class GlRenderer;
class WebCanvas;
class WebInput;

// Runs the game on the browser's animation frames: each frame fits the canvas to the page, steps
// the engine by the time that passed (at most 0.1 s, so a tab coming back does not jump), has the
// caller build the draw list and presents it. A list that draws what the canvas already shows is
// not drawn again. The browser owns the loop: Start returns at once and the frames keep coming.
class WebLoop {
public:
    using BuildFrame = std::function<void(DrawList&, Vec2)>;
    using AfterFrame = std::function<void(bool presented)>;

    WebLoop(WebCanvas& canvas, WebInput& input, GlRenderer& renderer, Engine& engine);
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    void SetAfterFrame(AfterFrame hook) { afterFrame_ = std::move(hook); }
    // Everything it was given must outlive the page.
    void Start(BuildFrame build);

    int frames() const { return frames_; }
    int framesPresented() const { return presented_; }
    // One frame, `now` in milliseconds of the page's clock.
    void RunFrame(double now);

private:
    WebCanvas* canvas_;
    WebInput* input_;
    GlRenderer* renderer_;
    Engine* engine_;
    BuildFrame build_;
    AfterFrame afterFrame_;
    DrawList list_;
    PresentedFrame shown_;
    double last_ = -1.0;
    int frames_ = 0;
    int presented_ = 0;
};

}  // namespace zubo
