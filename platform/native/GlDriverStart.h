#pragma once

#include <memory>
#include <thread>

namespace zubo {

// Loads and starts the GL driver on a thread of its own while the window's thread connects to the
// display: loading the driver's libraries (tens of megabytes, a software rasterizer's compiler
// among them) is most of what opening the first window waits for, and a process loads a library
// once. The driver starts on a surfaceless EGL display, which needs no window, and stays until
// this is destroyed, so the window's display finds it loaded. Where there is no such display the
// window loads the driver itself, as it would anyway.
class GlDriverStart {
public:
    static std::unique_ptr<GlDriverStart> Begin();
    // Waits for the thread and lets the surfaceless display go: once the window is open.
    ~GlDriverStart();
    GlDriverStart(const GlDriverStart&) = delete;
    GlDriverStart& operator=(const GlDriverStart&) = delete;

    struct Egl;  // the implementation's: the EGL library, its functions and the display

private:
    GlDriverStart();
    void Load();

    std::unique_ptr<Egl> egl_;
    std::thread thread_;
};

}  // namespace zubo
