#pragma once

#include "platform/Vec2.h"

#include <optional>

namespace zubo {

class Engine;

// Turns a desktop window's mouse, keys and life events into what the game expects of a phone:
// the left button is the finger (it drags only while held), the right button the secondary
// button, Escape the back key, minimising the window sends the app to the background.
// Cursor positions arrive in window coordinates from the top-left and leave as framebuffer
// pixels from the bottom-left, so a HiDPI window's framebuffer scale is applied here.
// A button acts where the cursor was when it was pressed or let go: the last cursor event before it.
// The window's own answer to "where is the cursor" is where it is when the events are handled, which
// can be far along a quick drag.
class WindowInput {
public:
    enum class Button { Left, Right, Other };

    // Null drops the events until an engine is connected again.
    void Connect(Engine* engine);
    void SetSizes(Vec2 windowSize, Vec2 framebufferSize);

    // `cursorNow` serves only until the first cursor event has come.
    void MouseButton(Button button, bool pressed, Vec2 cursorNow);
    void CursorMoved(Vec2 cursor);
    void EscapePressed();
    void Iconified(bool iconified);

    Vec2 ToScreen(Vec2 cursor) const;
    bool leftHeld() const { return leftHeld_; }

private:
    Engine* engine_ = nullptr;
    Vec2 windowSize_{1, 1};
    Vec2 framebufferSize_{1, 1};
    std::optional<Vec2> cursor_;
    bool leftHeld_ = false;
    bool iconified_ = false;
};

}  // namespace zubo
