/*
 * Translates window events into calls on the connected engine and its input queue. The cursor
 * position, sizes and minimised state are kept even with no engine connected, so they are current
 * when one arrives. SetSizes must follow each size change, as ToScreen scales by the stored sizes.
 */
#include "platform/native/WindowInput.h"

#include "platform/Engine.h"

namespace zubo {

void WindowInput::Connect(Engine* engine) {
    engine_ = engine;
    // A press is not carried over to another engine; its later release is ignored.
    leftHeld_ = false;
}

void WindowInput::SetSizes(Vec2 windowSize, Vec2 framebufferSize) {
    windowSize_ = windowSize;
    framebufferSize_ = framebufferSize;
}

Vec2 WindowInput::ToScreen(Vec2 cursor) const {
    // A minimised window reports a zero size: keep the scale finite.
    const float sx = windowSize_.x > 0.0f ? framebufferSize_.x / windowSize_.x : 1.0f;
    const float sy = windowSize_.y > 0.0f ? framebufferSize_.y / windowSize_.y : 1.0f;
    // With an 800x600 window and a 1600x1200 framebuffer, cursor (100, 50) becomes (200, 1100).
    return {cursor.x * sx, (windowSize_.y - cursor.y) * sy};
}

void WindowInput::MouseButton(Button button, bool pressed, Vec2 cursorNow) {
    if (!engine_) return;
    const Vec2 cursor = cursor_.value_or(cursorNow);
    Input& input = engine_->input();
    switch (button) {
        case Button::Left:
            // A second press or a release without a press (one that began outside the window) is not the finger's.
            if (pressed == leftHeld_) return;
            leftHeld_ = pressed;
            if (pressed)
                input.QueuePointerDown(ToScreen(cursor));
            else
                input.QueuePointerUp(ToScreen(cursor));
            return;
        case Button::Right: input.QueueSecondaryButton(pressed); return;
        case Button::Other: return;
    }
}

void WindowInput::CursorMoved(Vec2 cursor) {
    cursor_ = cursor;
    if (engine_ && leftHeld_) engine_->input().QueuePointerMove(ToScreen(cursor));
}

void WindowInput::EscapePressed() {
    if (engine_) engine_->input().QueueBackKey();
}

void WindowInput::Iconified(bool iconified) {
    // Repeated reports are dropped, so the engine hears only changes.
    if (iconified == iconified_) return;
    iconified_ = iconified;
    if (engine_) engine_->ApplicationPause(iconified);
}

}  // namespace zubo
