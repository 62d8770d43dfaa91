#include "platform/native/GlRenderer.h"

#include "platform/DebugLog.h"
#include "platform/native/GlDrawStates.h"
#include "platform/native/GlUploadThread.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace zubo {

namespace {

constexpr GLint kMaskBit = 1;

int WholePixels(float size) { return size > 0.0f ? static_cast<int>(std::lround(size)) : 0; }

// The states after the first half, for another thread to build.
GlRenderer::States LaterHalf(const GlRenderer::States& all) {
    return {all.begin() + static_cast<std::ptrdiff_t>((all.size() + 1) / 2), all.end()};
}

// The states of `all` that are in `some`, or with `in` false, those that are not; in their order.
GlRenderer::States Common(const GlRenderer::States& all, const GlRenderer::States& some, bool in = true) {
    GlRenderer::States picked;
    for (const GlDrawStates::State& state : all)
        if ((std::find(some.begin(), some.end(), state) != some.end()) == in) picked.push_back(state);
    return picked;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(DebugLog& log, std::string& error, GlUploadThread* compiler) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(log));
    if (!renderer->Init(error, compiler)) return nullptr;
    return renderer;
}

GlRenderer::GlRenderer(DebugLog& log) : log_(&log), textures_(log) {}

bool GlRenderer::Init(std::string& error, GlUploadThread* compiler) {
    if (!BuildProgram(error, compiler)) return false;
    quads_.Init();
    textures_.Init();
    CheckErrors("setting up");
    return true;
}

bool GlRenderer::BuildProgram(std::string& error, GlUploadThread* compiler) {
    bool built = false;
    // The program is shared with this context; finished there, it is complete here.
    if (compiler != nullptr && compiler->Run([&] {
            built = program_.Build(error);
            glFinish();
        }))
        return built;
    return program_.Build(error);
}

void GlRenderer::Present(const DrawList& list) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Draw(list, WholePixels(list.targetSize().x), WholePixels(list.targetSize().y));
}

void GlRenderer::Finish() const { glFinish(); }

GlRenderer::States GlRenderer::BuildAhead(const DrawList& list, GlUploadThread& uploads) {
    States later = LaterHalf(GlDrawStates(list).states());
    const Vec2 size = list.targetSize();
    // Prepare waits for what was posted before its uploads, these states among it.
    if (!later.empty()) uploads.Post([size, later] { DrawNothingOnThisThread(size, later); });
    return later;
}

void GlRenderer::Prepare(const DrawList& list, GlUploadThread* uploads, const States& builtAhead) {
    // Read before the upload thread may touch the list's pictures.
    const States all = GlDrawStates(list).states();
    const Vec2 size = list.targetSize();
    States later;
    if (uploads != nullptr && builtAhead.empty()) {
        later = LaterHalf(all);
        if (!later.empty()) uploads->Post([size, later] { DrawNothingOnThisThread(size, later); });
    } else if (uploads != nullptr) {
        later = Common(all, builtAhead);
    }
    const std::size_t statesPosted = uploads != nullptr ? uploads->posted() : 0;
    if (uploads != nullptr) uploads->Post([this, &list] { UploadPictures(list); });
    // Until the upload thread is done, only it touches the texture cache.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GlDrawStates here(Common(all, later, false));
    DrawNothing(program_, quads_, size, here);
    // The thread's states come before its uploads: found in the driver's cache once it built
    // them, built here when it could not; its uploads meanwhile.
    if (!later.empty()) uploads->WaitForRun(statesPosted);
    GlDrawStates theirs(std::move(later));
    DrawNothing(program_, quads_, size, theirs);
    const bool uploaded = uploads != nullptr && uploads->Wait();
    if (uploads != nullptr && !uploaded)
        log_->Log("GlRenderer: pictures upload on the window's thread: " + uploads->error());
    if (!uploaded) UploadPictures(list);
    CheckErrors("preparing");
}

void GlRenderer::UploadPictures(const DrawList& list) {
    for (const DrawBatch& batch : list.batches()) textures_.Get(batch.texture);
}

// One invisible quad for each of the states, each with a stand-in texture of its
// picture's kind, into the bound framebuffer, so the driver builds their drawing code now; the
// frame's clear wipes whatever they leave.
void GlRenderer::DrawNothing(GlProgram& program, GlQuadBuffers& quads, Vec2 size, GlDrawStates& states) {
    if (states.states().empty()) return;
    Begin(program, WholePixels(size.x), WholePixels(size.y));
    // Colour 0 is clear: blended, the quad changes no pixel, and the mask's alpha test drops it.
    quads.Upload({{{0, 0}, {0, 0}, 0u}, {{1, 0}, {1, 0}, 0u}, {{1, 1}, {1, 1}, 0u}, {{0, 1}, {0, 1}, 0u}});
    glActiveTexture(GL_TEXTURE0);
    bool maskOpen = false;
    for (const GlDrawStates::State& state : states.states()) {
        glBindTexture(GL_TEXTURE_2D, states.StandIn(state));
        SetStencil(program, state.stencil, maskOpen);
        SetBlend(state.blend);
        quads.Draw(0, 1);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
}

// On the upload thread's context, with a program and buffers of its own (the window's thread uses
// the renderer's meanwhile). The driver's code depends on the formats drawn into, so this draws
// only into a surface made like the window's; a context without one builds nothing.
void GlRenderer::DrawNothingOnThisThread(Vec2 size, States states) {
    if (states.empty() || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return;
    GlProgram program;
    std::string error;
    if (!program.Build(error)) return;
    GlQuadBuffers quads;
    quads.Init();
    GlDrawStates drawStates(std::move(states));
    DrawNothing(program, quads, size, drawStates);
    // Built only once drawn: the window's thread looks for the code when this thread is done.
    glFinish();
}

Texture GlRenderer::RenderToTexture(const DrawList& list) {
    const int width = WholePixels(list.targetSize().x);
    const int height = WholePixels(list.targetSize().y);
    if (width == 0 || height == 0) return {};
    std::string error;
    if (!offscreen_.Bind(width, height, error)) {
        log_->Log("GlRenderer: cannot draw off-screen: " + error);
        return {};
    }
    Draw(list, width, height);
    Texture picture = offscreen_.Read();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckErrors("reading back");
    return picture;
}

void GlRenderer::Begin(GlProgram& program, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    program.Use();
    // Positions are whole target pixels: the rounded size maps them one to one.
    program.SetTargetSize(static_cast<float>(width), static_cast<float>(height));
}

void GlRenderer::Draw(const DrawList& list, int width, int height) {
    Begin(program_, width, height);
    Clear(list.clearColor());
    quads_.Upload(list.vertices());
    glActiveTexture(GL_TEXTURE0);
    const DrawListOcclusion* occlusion = nullptr;
    if (skipHidden_) {
        occlusion_.Find(list.targetSize(), list.vertices(), list.batches());
        occlusion = &occlusion_;
    }
    bool maskOpen = false;
    for (const DrawBatch& batch : list.batches()) {
        // A hidden batch still ends a run of mask batches.
        SetStencil(program_, batch.stencil, maskOpen);
        if (occlusion != nullptr && occlusion->AllHidden(batch)) continue;
        const unsigned int texture = textures_.Get(batch.texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        SetBlend(batch.blend);
        DrawShown(batch, occlusion);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    textures_.EndFrame();
    CheckErrors("drawing");
}

// The batch's quads in runs between the hidden ones.
void GlRenderer::DrawShown(const DrawBatch& batch, const DrawListOcclusion* occlusion) {
    if (occlusion == nullptr || occlusion->hiddenCount() == 0) {
        quads_.Draw(batch.firstQuad, batch.quadCount);
        return;
    }
    const std::uint32_t end = batch.firstQuad + batch.quadCount;
    for (std::uint32_t q = batch.firstQuad; q < end;) {
        if (occlusion->Hidden(q)) {
            ++q;
            continue;
        }
        std::uint32_t last = q + 1;
        while (last < end && !occlusion->Hidden(last)) ++last;
        quads_.Draw(q, last - q);
        q = last;
    }
}

void GlRenderer::Clear(Color color) const {
    // Blending works on premultiplied colour, the clear colour included.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// `maskOpen` is true while consecutive mask batches build one mask; the first of a run starts
// from a cleared stencil.
void GlRenderer::SetStencil(GlProgram& program, StencilMode mode, bool& maskOpen) {
    const bool writing = mode == StencilMode::WriteMask;
    if (writing && !maskOpen) {
        glStencilMask(0xff);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    maskOpen = writing;
    program.SetAlphaTest(writing ? 0.5f : 0.0f);
    glColorMask(!writing, !writing, !writing, !writing);
    switch (mode) {
        case StencilMode::Off: glDisable(GL_STENCIL_TEST); return;
        case StencilMode::WriteMask:
            glStencilFunc(GL_ALWAYS, kMaskBit, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            break;
        case StencilMode::Inside:
            glStencilFunc(GL_EQUAL, kMaskBit, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
        case StencilMode::Outside:
            glStencilFunc(GL_NOTEQUAL, kMaskBit, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
    }
    glEnable(GL_STENCIL_TEST);
}

void GlRenderer::SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mode == BlendMode::Additive)
        glBlendFunc(GL_ONE, GL_ONE);
    else
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::CheckErrors(const char* where) {
    // GL keeps one flag per kind of error, so a few reads empty it.
    for (int i = 0; i < 8; ++i) {
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) return;
        // A broken frame repeats every frame; a few lines are enough to tell what broke.
        if (errorsReported_ >= 8) continue;
        ++errorsReported_;
        log_->Log(std::string("GlRenderer: GL error ") + std::to_string(e) + " while " + where);
    }
}

}  // namespace zubo
