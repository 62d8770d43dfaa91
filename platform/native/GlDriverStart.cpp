/*
 * Starts a surfaceless EGL display on a second thread and holds it, with the EGL library, until
 * the object is destroyed. Load fills the shared Egl step by step and returns at the first thing
 * it lacks, leaving the display unset and reporting nothing. The destructor joins the thread
 * before it reads what Load left, so those fields need no lock.
 */
#include "platform/native/GlDriverStart.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>

#include <cstring>

namespace zubo {

// The display is stored only after it initialised, which comes after all the functions were found,
// so a set display also means that terminate can be called.
struct GlDriverStart::Egl {
    void* library = nullptr;
    EGLDisplay display = EGL_NO_DISPLAY;
    PFNEGLTERMINATEPROC terminate = nullptr;
    PFNEGLRELEASETHREADPROC releaseThread = nullptr;
};

namespace {

template <class F>
bool Find(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(::dlsym(library, name));
    return out != nullptr;
}

bool HasExtension(const char* list, const char* name) {
    const std::size_t length = std::strlen(name);
    // Only whole words count: a hit must start the list or follow a space, and end at a space or
    // the end. A null list ends the loop at once.
    for (const char* at = list; at && (at = std::strstr(at, name)); at += length)
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

}  // namespace

std::unique_ptr<GlDriverStart> GlDriverStart::Begin() {
    std::unique_ptr<GlDriverStart> start(new GlDriverStart());
    // The thread keeps a plain pointer. It stays valid when the unique_ptr is moved, and the
    // destructor waits for the thread.
    start->thread_ = std::thread([s = start.get()] { s->Load(); });
    return start;
}

GlDriverStart::GlDriverStart() : egl_(std::make_unique<Egl>()) {}

GlDriverStart::~GlDriverStart() {
    if (thread_.joinable()) thread_.join();
    Egl& e = *egl_;
    // Only the display: this thread's EGL state is the window's context.
    if (e.display != EGL_NO_DISPLAY) e.terminate(e.display);
    // Closed last, because terminate points into this library.
    if (e.library != nullptr) ::dlclose(e.library);
}

void GlDriverStart::Load() {
    Egl& e = *egl_;
    // The library GLFW loads for the window's context.
    e.library = ::dlopen("libEGL.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (e.library == nullptr) return;
    PFNEGLQUERYSTRINGPROC queryString = nullptr;
    PFNEGLGETPLATFORMDISPLAYPROC platformDisplay = nullptr;
    PFNEGLINITIALIZEPROC initialize = nullptr;
    if (!Find(e.library, "eglQueryString", queryString) || !Find(e.library, "eglGetPlatformDisplay", platformDisplay) ||
        !Find(e.library, "eglInitialize", initialize) || !Find(e.library, "eglTerminate", e.terminate) ||
        !Find(e.library, "eglReleaseThread", e.releaseThread))
        return;
    // Client extensions are asked for without a display; EGL answers null where it does not
    // support that, which HasExtension takes as not found.
    if (!HasExtension(queryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) return;
    const EGLDisplay display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display != EGL_NO_DISPLAY && initialize(display, &major, &minor) == EGL_TRUE) e.display = display;
    // Started or not, the thread's own EGL state goes; the display stays for the window's to find.
    e.releaseThread();
}

}  // namespace zubo
