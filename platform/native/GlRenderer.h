#pragma once

#include "platform/DrawList.h"
#include "platform/DrawListOcclusion.h"
#include "platform/RenderBackend.h"
#include "platform/native/GlDrawStates.h"
#include "platform/native/GlOffscreenTarget.h"
#include "platform/native/GlProgram.h"
#include "platform/native/GlQuadBuffers.h"
#include "platform/native/GlTextureCache.h"

#include <memory>
#include <string>
#include <vector>

namespace zubo {

class DebugLog;
class GlUploadThread;

// Draws draw lists with OpenGL ES 2.0: into the window, or off-screen into a picture. Both go
// through the same drawing code, so a screenshot shows what the window shows. It lives on the
// context that was current when it was made, and every call must find that context current.
class GlRenderer : public RenderBackend {
public:
    // Null, with the reason in `error`, when the shaders do not build. With an upload thread the
    // shaders are compiled on its context: Mesa keeps its GLSL compiler's built-in functions (some
    // MiB) until the context that compiled goes, and that one goes after the first frame.
    static std::unique_ptr<GlRenderer> Create(DebugLog& log, std::string& error, GlUploadThread* compiler = nullptr);
    ~GlRenderer() override = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws into the default framebuffer, whose size should be the list's target size. The
    // caller swaps.
    void Present(const DrawList& list);
    Texture RenderToTexture(const DrawList& list) override;
    // Waits until everything drawn so far is done (benchmarks measuring a frame to its end).
    void Finish() const;
    using States = std::vector<GlDrawStates::State>;

    // Readies a first frame to be presented: uploads its pictures and has the driver build the
    // code for each of its drawing states, which a software rasterizer compiles at their first
    // draw. With an upload thread the uploads run there, and the code for the later half of the
    // states is built there too, beside the first half here: the driver keeps what it built in its
    // shader cache, where this context then finds it. Without one, or when its context failed, all
    // of it runs here. `builtAhead`: what BuildAhead gave the thread, which it does not get again.
    void Prepare(const DrawList& list, GlUploadThread* uploads, const States& builtAhead = {});
    // As soon as the upload thread is there, before the window's thread makes its renderer: has
    // the thread build the later half of the states of a list laid out like the first frame.
    // Returns them, for Prepare.
    static States BuildAhead(const DrawList& list, GlUploadThread& uploads);

    std::size_t cachedTextureCount() const { return textures_.size(); }
    // On by default: quads that change no pixel (DrawListOcclusion) are not drawn. Off, every quad
    // is (pictures to compare against).
    void SetSkipHidden(bool on) { skipHidden_ = on; }

private:
    explicit GlRenderer(DebugLog& log);
    bool Init(std::string& error, GlUploadThread* compiler);
    bool BuildProgram(std::string& error, GlUploadThread* compiler);
    // The state every drawing starts from, for a target of that many pixels.
    static void Begin(GlProgram& program, int width, int height);
    void Draw(const DrawList& list, int width, int height);
    void UploadPictures(const DrawList& list);
    static void DrawNothing(GlProgram& program, GlQuadBuffers& quads, Vec2 size, GlDrawStates& states);
    static void DrawNothingOnThisThread(Vec2 size, States states);
    void DrawShown(const DrawBatch& batch, const DrawListOcclusion* occlusion);
    void Clear(Color color) const;
    static void SetStencil(GlProgram& program, StencilMode mode, bool& maskOpen);
    static void SetBlend(BlendMode mode);
    void CheckErrors(const char* where);

    DebugLog* log_;
    GlProgram program_;
    GlQuadBuffers quads_;
    GlTextureCache textures_;
    GlOffscreenTarget offscreen_;
    DrawListOcclusion occlusion_;
    bool skipHidden_ = true;
    int errorsReported_ = 0;
};

}  // namespace zubo
