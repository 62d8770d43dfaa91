/*
 * Opens the process's one GLFW window with an OpenGL ES 2.0 context made through EGL, and keeps
 * what its events report. Open takes a process-wide flag, plans the size, which also starts GLFW,
 * and creates the window; the destructor undoes this in reverse. The window's user pointer leads
 * the callbacks back to State, where they pass input on, refresh the cached sizes and mark damage.
 * Callers read the sizes from there and collect the damage with TakeDamage.
 */
#include "platform/native/NativeWindow.h"

#include "platform/native/WindowInput.h"

#define GLFW_INCLUDE_ES2
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_EGL
#include <GLFW/glfw3native.h>

#include <atomic>
#include <cmath>

namespace zubo {

// GLFW holds the address of this struct as the window's user pointer, so it must stay in place
// until the window is destroyed.
struct NativeWindow::State {
    GLFWwindow* window = nullptr;
    WindowInput input;
    // As the last resize reported them: asking X11 is a round trip that waits until the server has
    // taken the frame just swapped, a good part of a millisecond every frame.
    Vec2 windowSize;
    // In pixels, while the window size is in screen coordinates; the two differ on scaled
    // displays.
    Vec2 framebufferSize;
    bool vsync = false;
    // Starts true, so the first TakeDamage asks for a frame.
    bool damaged = true;
};

namespace {

// Held from the start of Open until the window is gone. One window at a time, because closing it
// terminates GLFW for the whole process.
std::atomic<bool> windowOpen{false};

// GLFW reports errors through one callback for the whole process.
std::string& LastError() {
    static std::string text;
    return text;
}

// Copies the text, since GLFW's own string does not outlive the callback for certain.
void OnError(int /*code*/, const char* description) { LastError() = description ? description : "unknown error"; }

std::string Reason() { return LastError().empty() ? std::string("no reason given") : LastError(); }

// Zero when there is no monitor, which DefaultSize answers with its fixed size.
Vec2 PrimaryWorkArea() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return {};
    int x = 0, y = 0, width = 0, height = 0;
    glfwGetMonitorWorkarea(monitor, &x, &y, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SetHints(const WindowOptions& options) {
    // Hints persist from one window to the next, so each window starts from the defaults.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
}

// Valid only once the constructor has set the user pointer, which it does before it sets the
// callbacks.
NativeWindow::State& StateOf(GLFWwindow* window) {
    return *static_cast<NativeWindow::State*>(glfwGetWindowUserPointer(window));
}

Vec2 WindowSizeOf(GLFWwindow* window) {
    int width = 0, height = 0;
    glfwGetWindowSize(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 FramebufferSizeOf(GLFWwindow* window) {
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
    double x = 0, y = 0;
    // The button event carries no position, so it is asked for here.
    glfwGetCursorPos(window, &x, &y);
    const WindowInput::Button which = button == GLFW_MOUSE_BUTTON_LEFT    ? WindowInput::Button::Left
                                      : button == GLFW_MOUSE_BUTTON_RIGHT ? WindowInput::Button::Right
                                                                          : WindowInput::Button::Other;
    StateOf(window).input.MouseButton(which, action == GLFW_PRESS, {static_cast<float>(x), static_cast<float>(y)});
}

void OnCursor(GLFWwindow* window, double x, double y) {
    StateOf(window).input.CursorMoved({static_cast<float>(x), static_cast<float>(y)});
}

void OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    // Only the press counts: a held key also sends repeats, and later a release.
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) StateOf(window).input.EscapePressed();
}

void OnIconify(GLFWwindow* window, int iconified) { StateOf(window).input.Iconified(iconified == GLFW_TRUE); }

void Measure(NativeWindow::State& state) {
    state.windowSize = WindowSizeOf(state.window);
    state.framebufferSize = FramebufferSizeOf(state.window);
    state.input.SetSizes(state.windowSize, state.framebufferSize);
}

// Serves both the window and the framebuffer size callback. Their arguments are in different
// units, so both are ignored and Measure asks for the two sizes.
void OnResize(GLFWwindow* window, int /*width*/, int /*height*/) {
    NativeWindow::State& state = StateOf(window);
    Measure(state);
    state.damaged = true;
}

void OnRefresh(GLFWwindow* window) { StateOf(window).damaged = true; }

void SetCallbacks(GLFWwindow* window) {
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetCursorPosCallback(window, OnCursor);
    glfwSetKeyCallback(window, OnKey);
    glfwSetWindowIconifyCallback(window, OnIconify);
    glfwSetFramebufferSizeCallback(window, OnResize);
    glfwSetWindowSizeCallback(window, OnResize);
    glfwSetWindowRefreshCallback(window, OnRefresh);
}

}  // namespace

// A 9:16 portrait window 85% as high as the work area, or 85% as wide where that would be too
// wide. 1920x1040 gives height 884 and width 497, which fits. 400x1000 gives 478x850, wider than
// the 340 allowed, so it becomes 340x604. An empty work area gives 540x960.
Vec2 NativeWindow::DefaultSize(Vec2 workArea) {
    if (workArea.x <= 0.0f || workArea.y <= 0.0f) return {540, 960};
    const float height = std::round(workArea.y * 0.85f);
    const float width = std::round(height * 9.0f / 16.0f);
    if (width <= std::round(workArea.x * 0.85f)) return {width, height};
    const float narrow = std::round(workArea.x * 0.85f);
    return {narrow, std::round(narrow * 16.0f / 9.0f)};
}

std::optional<Vec2> NativeWindow::PlannedSize(const WindowOptions& options, std::string& error) {
    // Cleared so that Reason reports an error from this attempt and not an older one.
    LastError().clear();
    glfwSetErrorCallback(OnError);
    // A second call finds GLFW started and costs nothing.
    if (glfwInit() != GLFW_TRUE) {
        error = "cannot start GLFW: " + Reason();
        return std::nullopt;
    }
    // Both sides must be positive; 800x0 is replaced as a whole by the default size.
    const bool sized = options.size.x > 0.0f && options.size.y > 0.0f;
    return sized ? options.size : DefaultSize(PrimaryWorkArea());
}

std::unique_ptr<NativeWindow> NativeWindow::Open(const WindowOptions& options, std::string& error) {
    // Tests and takes the flag in one step, so of two calls at once only one goes on. Each failure
    // below gives it back, or no window could be opened again.
    if (windowOpen.exchange(true)) {
        error = "a window is already open";
        return nullptr;
    }
    const std::optional<Vec2> size = PlannedSize(options, error);
    if (!size) {
        windowOpen = false;
        return nullptr;
    }
    SetHints(options);
    GLFWwindow* window =
        glfwCreateWindow(static_cast<int>(std::lround(size->x)), static_cast<int>(std::lround(size->y)),
                         options.title.c_str(), nullptr, nullptr);
    if (!window) {
        error = "cannot open a window with an OpenGL ES 2.0 context: " + Reason();
        glfwTerminate();
        windowOpen = false;
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->window = window;
    std::unique_ptr<NativeWindow> opened(new NativeWindow(std::move(state)));
    // After the constructor, which has made the context current: the swap interval applies to the
    // current context.
    opened->SetVsync(options.vsync);
    return opened;
}

NativeWindow::NativeWindow(std::unique_ptr<State> state) : state_(std::move(state)) {
    GLFWwindow* window = state_->window;
    glfwMakeContextCurrent(window);
    // The pointer and the first measurement come before the callbacks, which rely on the pointer;
    // the sizes are thus known before the first event.
    glfwSetWindowUserPointer(window, state_.get());
    Measure(*state_);
    SetCallbacks(window);
}

NativeWindow::~NativeWindow() {
    glfwDestroyWindow(state_->window);
    glfwTerminate();
    // Released last, so another Open cannot start GLFW while it is still being shut down here.
    windowOpen = false;
}

void NativeWindow::Connect(Engine* engine) { state_->input.Connect(engine); }

// The input, resize and refresh callbacks run inside this call, on the calling thread, so cached
// sizes and damage normally change here.
void NativeWindow::PollEvents() { glfwPollEvents(); }

void NativeWindow::SwapBuffers() { glfwSwapBuffers(state_->window); }

void NativeWindow::SetVsync(bool on) {
    glfwSwapInterval(on ? 1 : 0);
    state_->vsync = on;
}

bool NativeWindow::vsync() const { return state_->vsync; }

bool NativeWindow::closeRequested() const { return glfwWindowShouldClose(state_->window) == GLFW_TRUE; }

void NativeWindow::RequestClose() { glfwSetWindowShouldClose(state_->window, GLFW_TRUE); }

Vec2 NativeWindow::framebufferSize() const { return state_->framebufferSize; }

Vec2 NativeWindow::windowSize() const { return state_->windowSize; }

// Reading clears the mark, so several resizes between two calls are reported once, and a second
// reader would miss them.
bool NativeWindow::TakeDamage() {
    const bool damaged = state_->damaged;
    state_->damaged = false;
    return damaged;
}

std::string NativeWindow::description() const {
    // glGetString gives null on failure, for instance with no context current, and a std::string
    // cannot be built from null.
    const auto text = [](const char* s) { return std::string(s ? s : "?"); };
    return text(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + "; " +
           text(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

void* NativeWindow::eglDisplay() const { return glfwGetEGLDisplay(); }

// GlSharedContext::Create turns this and the display back into EGL handles, and refuses a window
// that has none.
void* NativeWindow::eglContext() const { return glfwGetEGLContext(state_->window); }

}  // namespace zubo
