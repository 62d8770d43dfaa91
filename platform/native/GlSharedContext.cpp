/*
 * Sets up a second OpenGL ES 2.0 context that shares objects with a window's context, calling EGL
 * through function pointers looked up at run time. Create collects the window's handles, the
 * functions and the matching configuration in one Egl struct, but makes no context. Begin then
 * makes the context and binds it to the calling thread, and End waits for its work, unbinds it and
 * destroys it. The destructor destroys a context that is still there and closes the library
 * handle.
 */
#include "platform/native/GlSharedContext.h"

#include "platform/native/NativeWindow.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <cstring>

namespace zubo {

// Filled by Create and changed later by Begin and DestroyContext. `context` and `surface` are
// reset whenever they are destroyed, so their "no" values tell whether there is anything left to
// destroy.
struct GlSharedContext::Egl {
    void* library = nullptr;
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext share = EGL_NO_CONTEXT;
    EGLConfig config = nullptr;
    EGLContext context = EGL_NO_CONTEXT;
    PFNEGLCREATECONTEXTPROC createContext = nullptr;
    PFNEGLMAKECURRENTPROC makeCurrent = nullptr;
    PFNEGLDESTROYCONTEXTPROC destroyContext = nullptr;
    PFNEGLGETERRORPROC getError = nullptr;
    PFNEGLCREATEPBUFFERSURFACEPROC createPbuffer = nullptr;
    PFNEGLDESTROYSURFACEPROC destroySurface = nullptr;
    // Where the configuration allows one: drawing needs a surface.
    bool pbuffer = false;
    EGLSurface surface = EGL_NO_SURFACE;
};

namespace {

// The cast takes its type from `out`, so the variable passed must have the type of the function
// named. False leaves `out` null.
template <class F>
bool Find(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(::dlsym(library, name));
    return out != nullptr;
}

// Matches whole words of a space-separated list: a hit must start the list or follow a space, and
// end at a space or the list's end. Looking for EGL_foo, the entry EGL_foo2 is passed over because
// '2' follows the match, and the search goes on behind it. A null list gives false.
bool HasExtension(const char* list, const char* name) {
    const std::size_t length = std::strlen(name);
    for (const char* at = list; at && (at = std::strstr(at, name)); at += length)
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

// The configuration the window's context was made with: a shared context must match it.
bool FindConfig(void* library, GlSharedContext::Egl& egl, std::string& error) {
    PFNEGLQUERYCONTEXTPROC queryContext = nullptr;
    PFNEGLCHOOSECONFIGPROC chooseConfig = nullptr;
    PFNEGLQUERYSTRINGPROC queryString = nullptr;
    PFNEGLGETCONFIGATTRIBPROC configAttrib = nullptr;
    if (!Find(library, "eglQueryContext", queryContext) || !Find(library, "eglChooseConfig", chooseConfig) ||
        !Find(library, "eglQueryString", queryString) || !Find(library, "eglGetConfigAttrib", configAttrib)) {
        error = "EGL lacks a function this needs";
        return false;
    }
    EGLint id = 0;
    EGLint found = 0;
    if (queryContext(egl.display, egl.share, EGL_CONFIG_ID, &id) != EGL_TRUE) {
        error = "cannot read the window context's configuration";
        return false;
    }
    // An ID names a single configuration, so one slot is enough, and any count but 1 is a failure.
    const EGLint wanted[] = {EGL_CONFIG_ID, id, EGL_NONE};
    if (chooseConfig(egl.display, wanted, &egl.config, 1, &found) != EGL_TRUE || found != 1) {
        error = "cannot find the window context's configuration";
        return false;
    }
    EGLint surfaces = 0;
    // A failed query counts as having no pbuffers, which leaves surfaceless contexts as the
    // remaining way.
    egl.pbuffer = configAttrib(egl.display, egl.config, EGL_SURFACE_TYPE, &surfaces) == EGL_TRUE &&
                  (surfaces & EGL_PBUFFER_BIT) != 0;
    if (!egl.pbuffer && !HasExtension(queryString(egl.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        error = "EGL has neither pbuffers of the window's configuration nor surfaceless contexts";
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<GlSharedContext> GlSharedContext::Create(const NativeWindow& window, std::string& error) {
    auto egl = std::make_unique<Egl>();
    egl->display = static_cast<EGLDisplay>(window.eglDisplay());
    egl->share = static_cast<EGLContext>(window.eglContext());
    if (egl->display == EGL_NO_DISPLAY || egl->share == EGL_NO_CONTEXT) {
        error = "the window's context is not an EGL one";
        return nullptr;
    }
    // GLFW has loaded EGL already; this only finds it.
    egl->library = ::dlopen("libEGL.so.1", RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    // RTLD_NOLOAD gives null instead of loading the library. A handle it does return holds one
    // more reference, which the destructor gives back with dlclose.
    if (egl->library == nullptr) {
        error = "EGL is not loaded";
        return nullptr;
    }
    GlSharedContext::Egl& e = *egl;
    // From here `shared` owns the struct, so each early return below also closes the library. `e`
    // stays valid, since moving the pointer leaves the struct where it is.
    std::unique_ptr<GlSharedContext> shared(new GlSharedContext(std::move(egl)));
    if (!Find(e.library, "eglCreateContext", e.createContext) || !Find(e.library, "eglMakeCurrent", e.makeCurrent) ||
        !Find(e.library, "eglDestroyContext", e.destroyContext) || !Find(e.library, "eglGetError", e.getError) ||
        !Find(e.library, "eglCreatePbufferSurface", e.createPbuffer) ||
        !Find(e.library, "eglDestroySurface", e.destroySurface)) {
        error = "EGL lacks a function this needs";
        return nullptr;
    }
    if (!FindConfig(e.library, e, error)) return nullptr;
    return shared;
}

GlSharedContext::GlSharedContext(std::unique_ptr<Egl> egl) : egl_(std::move(egl)) {}

GlSharedContext::~GlSharedContext() {
    // Before dlclose, because destroyContext points into that library.
    if (egl_->context != EGL_NO_CONTEXT) DestroyContext();
    if (egl_->library != nullptr) ::dlclose(egl_->library);
}

bool GlSharedContext::Begin(std::string& error) {
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    egl_->context = egl_->createContext(egl_->display, egl_->config, egl_->share, attributes);
    if (egl_->context == EGL_NO_CONTEXT) {
        error = "cannot make a shared context (EGL error " + std::to_string(egl_->getError()) + ")";
        return false;
    }
    if (egl_->pbuffer) {
        // One pixel is enough to make the context current with a surface. If making it fails,
        // `surface` stays EGL_NO_SURFACE and the call below decides whether the context works
        // without one.
        const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        egl_->surface = egl_->createPbuffer(egl_->display, egl_->config, size);
    }
    if (egl_->makeCurrent(egl_->display, egl_->surface, egl_->surface, egl_->context) != EGL_TRUE) {
        // The error code is read before DestroyContext, whose own EGL calls would replace it.
        error = "cannot make the shared context current (EGL error " + std::to_string(egl_->getError()) + ")";
        DestroyContext();
        return false;
    }
    return true;
}

// Resets both handles, so the destructor finds nothing to destroy after End or a failed Begin.
void GlSharedContext::DestroyContext() {
    egl_->destroyContext(egl_->display, egl_->context);
    egl_->context = EGL_NO_CONTEXT;
    if (egl_->surface != EGL_NO_SURFACE) egl_->destroySurface(egl_->display, egl_->surface);
    egl_->surface = EGL_NO_SURFACE;
}

void GlSharedContext::End() {
    if (egl_->context == EGL_NO_CONTEXT) return;
    // The window's thread may draw with what was uploaded only once it is all done.
    glFinish();
    // EGL puts off destroying a context while it is current on a thread, so it is released first.
    egl_->makeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    DestroyContext();
}

}  // namespace zubo
