#pragma once

#include <memory>
#include <string>

namespace zubo {

class NativeWindow;

// A second OpenGL ES context sharing textures and buffers with a window's, for one other thread
// to upload and draw on while the window's thread draws. Its surface is a pixel of the window's
// configuration, so what it draws is drawn in the window's formats; where the configuration has
// no such surfaces, it has none (EGL's surfaceless contexts) and draws nothing. It is made on the
// thread that uses it: a software rasterizer starts its threads for every context, which the
// window's thread should not wait for.
class GlSharedContext {
public:
    // Null, with the reason, when the window's EGL cannot share a context. Call it
    // on the window's thread; it only looks the functions and the configuration up.
    static std::unique_ptr<GlSharedContext> Create(const NativeWindow& window, std::string& error);
    ~GlSharedContext();
    GlSharedContext(const GlSharedContext&) = delete;
    GlSharedContext& operator=(const GlSharedContext&) = delete;

    // On the uploading thread: makes the context and makes it current there.
    bool Begin(std::string& error);
    // On the same thread, after Begin succeeded: waits for its work, lets go of it and destroys it.
    void End();

    struct Egl;  // the implementation's: the EGL functions and handles

private:
    explicit GlSharedContext(std::unique_ptr<Egl> egl);
    void DestroyContext();
    std::unique_ptr<Egl> egl_;
};

}  // namespace zubo
