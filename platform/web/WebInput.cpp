/*
 * Listens to the page and queues pointer and back-key events on the engine's input. The C
 * callbacks get their WebInput back through the user pointer and call its public handlers, which
 * let one finger or the held mouse button own the pointer at a time. Nothing is queued until
 * Connect has given an engine, and SetSizes must follow the canvas because ToScreen scales by the
 * last sizes it was given. The browser side holds a raw pointer to the object, so the destructor
 * unhooks the listeners.
 */
#include "platform/web/WebInput.h"

#include "platform/Engine.h"

#include <emscripten/html5.h>

#include <cstring>

namespace zubo {

namespace {

WebInput& Of(void* user) { return *static_cast<WebInput*>(user); }

Vec2 TargetPoint(long x, long y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// A touch list holds every finger on the screen; only the changed ones are news.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    WebInput& input = Of(user);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) input.Gesture();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        const Vec2 at = TargetPoint(t.targetX, t.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: input.FingerDown(t.identifier, at); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: input.FingerMoved(t.identifier, at); break;
            // Touch end and touch cancel both land here. A cancelled touch must lift the finger
            // too, or finger_ would stay set and block later presses.
            default: input.FingerUp(t.identifier, at); break;
        }
    }
    // True makes Emscripten call preventDefault on the event.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    WebInput& input = Of(user);
    const Vec2 at = TargetPoint(event->targetX, event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            input.Gesture();
            // Any button counts as a gesture, but only button 0, the left one, presses.
            if (event->button == 0) input.MouseDown(at);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE: input.MouseMoved(at); break;
        default:
            if (event->button == 0) input.MouseUp(at);
            break;
    }
    return EM_TRUE;
}

EM_BOOL OnKey(int /*type*/, const EmscriptenKeyboardEvent* event, void* user) {
    WebInput& input = Of(user);
    input.Gesture();
    // Other keys still count as a gesture, but returning false leaves them to the browser.
    if (std::strcmp(event->key, "Escape") != 0) return EM_FALSE;
    // A held key sends repeats; one press of Escape is one back.
    if (!event->repeat) input.BackPressed();
    return EM_TRUE;
}

}  // namespace

// One list for hooking the page's events up and for unhooking them (no owner, no handlers).
void WebInput::Bind(const char* canvas, WebInput* owner) {
    const bool on = owner != nullptr;
    emscripten_set_touchstart_callback(canvas, owner, EM_FALSE, on ? OnTouch : nullptr);
    emscripten_set_touchmove_callback(canvas, owner, EM_FALSE, on ? OnTouch : nullptr);
    emscripten_set_touchend_callback(canvas, owner, EM_FALSE, on ? OnTouch : nullptr);
    emscripten_set_touchcancel_callback(canvas, owner, EM_FALSE, on ? OnTouch : nullptr);
    emscripten_set_mousedown_callback(canvas, owner, EM_FALSE, on ? OnMouse : nullptr);
    emscripten_set_mousemove_callback(canvas, owner, EM_FALSE, on ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(canvas, owner, EM_FALSE, on ? OnMouse : nullptr);
    // Keys go to the focused element, which a plain canvas is not; the window gets them as they
    // bubble up.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, owner, EM_FALSE, on ? OnKey : nullptr);
}

WebInput::~WebInput() {
    // Without Install there is nothing to unhook.
    if (!selector_.empty()) Bind(selector_.c_str(), nullptr);
}

void WebInput::Install(const std::string& canvasSelector) {
    selector_ = canvasSelector;
    Bind(selector_.c_str(), this);
}

void WebInput::Connect(Engine* engine) {
    engine_ = engine;
    // A press under way is forgotten and no pointer-up is queued for it. Its later moves and
    // release fail the checks below, so the next engine sees no end without a beginning.
    finger_.reset();
    mouseHeld_ = false;
}

void WebInput::SetSizes(Vec2 cssSize, Vec2 pixelSize) {
    css_ = cssSize;
    pixels_ = pixelSize;
}

Vec2 WebInput::ToScreen(Vec2 css) const {
    // A canvas laid out at no size (hidden) keeps the scale finite.
    const float sx = css_.x > 0.0f ? pixels_.x / css_.x : 1.0f;
    const float sy = css_.y > 0.0f ? pixels_.y / css_.y : 1.0f;
    // The y axis flips in CSS pixels, before scaling. With a 360x640 canvas and 720x1280 pixels,
    // (90, 160) becomes (180, 960).
    return {css.x * sx, (css_.y - css.y) * sy};
}

void WebInput::FingerDown(long id, Vec2 css) {
    // A second finger is not remembered: if it still rests on the screen when the first lifts, it
    // must touch down anew to count.
    if (!engine_ || finger_ || mouseHeld_) return;
    finger_ = id;
    engine_->input().QueuePointerDown(ToScreen(css));
}

void WebInput::FingerMoved(long id, Vec2 css) {
    // An empty finger_ equals no id, so moves of ignored fingers drop out here.
    if (engine_ && finger_ == id) engine_->input().QueuePointerMove(ToScreen(css));
}

void WebInput::FingerUp(long id, Vec2 css) {
    if (!engine_ || finger_ != id) return;
    finger_.reset();
    engine_->input().QueuePointerUp(ToScreen(css));
}

void WebInput::MouseDown(Vec2 css) {
    if (!engine_ || finger_) return;
    // A release outside the page never came: the old press ends where the new one begins.
    if (mouseHeld_) engine_->input().QueuePointerUp(ToScreen(css));
    mouseHeld_ = true;
    engine_->input().QueuePointerDown(ToScreen(css));
}

void WebInput::MouseMoved(Vec2 css) {
    if (engine_ && mouseHeld_) engine_->input().QueuePointerMove(ToScreen(css));
}

void WebInput::MouseUp(Vec2 css) {
    // Drops a release whose press was ignored or began off the canvas.
    if (!engine_ || !mouseHeld_) return;
    mouseHeld_ = false;
    engine_->input().QueuePointerUp(ToScreen(css));
}

void WebInput::BackPressed() {
    if (engine_) engine_->input().QueueBackKey();
}

void WebInput::Gesture() {
    if (!firstGesture_) return;
    // Taken out first: the hook may take long, and must run once.
    std::function<void()> hook = std::move(firstGesture_);
    // A moved-from std::function may still hold something, so it is emptied explicitly for the
    // check above.
    firstGesture_ = nullptr;
    hook();
}

}  // namespace zubo
