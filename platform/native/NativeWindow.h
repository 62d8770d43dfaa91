#pragma once

#include "platform/Vec2.h"
#include "platform/native/WindowOptions.h"

#include <memory>
#include <optional>
#include <string>

namespace zubo {

class Engine;

// A desktop window with an OpenGL ES 2.0 context (through EGL) and an 8-bit stencil buffer,
// current on the thread that opened it. One window at a time: it owns the GLFW library's
// lifetime. Its input and life events reach the engine it is connected to.
class NativeWindow {
public:
    // Null, with a one-line reason, when there is no display, or no window or context to be had.
    static std::unique_ptr<NativeWindow> Open(const WindowOptions& options, std::string& error);
    // The size Open will ask for, known before the window exists so start-up can lay out the
    // first frame while it opens; nothing when there is no display.
    static std::optional<Vec2> PlannedSize(const WindowOptions& options, std::string& error);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    // Null stops the events.
    void Connect(Engine* engine);
    // Delivers the pending window events to the connected engine.
    void PollEvents();
    void SwapBuffers();
    void SetVsync(bool on);
    bool vsync() const;

    bool closeRequested() const;
    void RequestClose();
    // What the engine's screen is: drawable pixels, which a HiDPI window has more of than
    // screen coordinates.
    Vec2 framebufferSize() const;
    Vec2 windowSize() const;
    // True once after the window's contents were damaged (uncovered, resized): the next frame
    // must be drawn even if it shows the same list.
    bool TakeDamage();

    // A 9:16 portrait 85% as tall as the work area, narrower if the area is narrow.
    static Vec2 DefaultSize(Vec2 workArea);
    // One line on the context: GL version and renderer.
    std::string description() const;
    // The EGL display and context behind the window, for a context that shares with it.
    void* eglDisplay() const;
    void* eglContext() const;

    struct State;  // the implementation's: the GLFW window and what its callbacks feed

private:
    explicit NativeWindow(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace zubo
