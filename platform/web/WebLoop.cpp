/*
 * Runs one engine step and at most one present for each animation frame. Start stores the builder,
 * connects the input and registers OnFrame, which passes the page's clock to RunFrame. The canvas
 * is fitted and its sizes handed on before the step, so the step and the list built after it see
 * the current size.
 */
#include "platform/web/WebLoop.h"

#include "platform/Engine.h"
#include "platform/native/GlRenderer.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebInput.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace zubo {

namespace {

constexpr double kLongestStep = 0.1;

void OnFrame(void* loop) { static_cast<WebLoop*>(loop)->RunFrame(emscripten_get_now()); }

}  // namespace

WebLoop::WebLoop(WebCanvas& canvas, WebInput& input, GlRenderer& renderer, Engine& engine)
    : canvas_(&canvas), input_(&input), renderer_(&renderer), engine_(&engine) {}

void WebLoop::Start(BuildFrame build) {
    build_ = std::move(build);
    input_->Connect(engine_);
    // Zero frames a second: the browser's animation frame paces the loop.
    emscripten_set_main_loop_arg(OnFrame, this, 0, EM_FALSE);
}

void WebLoop::RunFrame(double now) {
    // A negative last_ marks the first frame, which has no earlier time to measure from. Going
    // from 1000 to 1250 ms gives 0.25 s, cut to 0.1 below.
    const double seconds = last_ < 0.0 ? Clock::kFixedFrame : (now - last_) / 1000.0;
    last_ = now;
    canvas_->Fit();
    input_->SetSizes(canvas_->cssSize(), canvas_->pixelSize());
    engine_->screen().SetSize(canvas_->pixelSize());
    engine_->Step(static_cast<float>(std::clamp(seconds, 0.0, kLongestStep)));
    ++frames_;

    const Vec2 size = engine_->screen().size();
    list_.Reset(size, Color::Black());
    build_(list_, size);
    bool presented = false;
    if (!shown_.Shows(list_)) {
        renderer_->Present(list_);
        shown_.Remember(list_);
        presented = true;
        ++presented_;
    }
    if (afterFrame_) afterFrame_(presented);
}

}  // namespace zubo
