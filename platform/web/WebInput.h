#pragma once

#include "platform/Vec2.h"

#include <functional>
#include <optional>
#include <string>

namespace zubo {

class Engine;

// Turns the page's touches, mouse and keys into what the game expects of a phone. The first finger
// down is the finger until it lifts; other fingers are ignored. The mouse's left button is the
// finger too, on a desktop browser. Escape is the back key. Every event it takes is consumed, so
// a swipe never scrolls, zooms or refreshes the page, and a touch is not repeated as a mouse click.
// Positions arrive in CSS pixels from the canvas's top-left and leave as drawing-buffer pixels
// from the bottom-left.
class WebInput {
public:
    WebInput() = default;
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Listens on the canvas (pointer events) and the window (keys).
    void Install(const std::string& canvasSelector);
    // Null drops the events until an engine is connected again.
    void Connect(Engine* engine);
    void SetSizes(Vec2 cssSize, Vec2 pixelSize);
    // Called once, inside the first touch, click or key handler: what browsers let start only from
    // a gesture (sound).
    void SetOnFirstGesture(std::function<void()> hook) { firstGesture_ = std::move(hook); }

    Vec2 ToScreen(Vec2 css) const;

    // What the listeners report; public so the page's own events (the history's back) reach it too.
    void FingerDown(long id, Vec2 css);
    void FingerMoved(long id, Vec2 css);
    void FingerUp(long id, Vec2 css);
    void MouseDown(Vec2 css);
    void MouseMoved(Vec2 css);
    void MouseUp(Vec2 css);
    void BackPressed();
    void Gesture();

private:
    static void Bind(const char* canvas, WebInput* owner);
    Engine* engine_ = nullptr;
    std::string selector_;
    Vec2 css_{1, 1};
    Vec2 pixels_{1, 1};
    std::optional<long> finger_;
    bool mouseHeld_ = false;
    std::function<void()> firstGesture_;
};

}  // namespace zubo
