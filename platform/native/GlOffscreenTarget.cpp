/*
 * Makes, binds, reads back and frees an off-screen framebuffer. Bind keeps the GL objects while
 * the size stays the same and otherwise releases them and calls Make; a failed Make is followed by
 * Release, so between calls a nonzero framebuffer_ means a complete target of width_ by height_.
 * Read takes its pixels from the framebuffer bound at that moment, so Bind and the drawing have to
 * come first, on the same context.
 */
#include "platform/native/GlOffscreenTarget.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>

namespace zubo {

namespace {

bool HasExtension(const char* name) {
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!list) return false;
    const std::size_t length = std::strlen(name);
    // A name that is only part of a longer extension name is passed over; the search goes on
    // behind it.
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + length, name))
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    return false;
}

// Divides the alpha out, with a / 2 added to round to nearest: a stored 64 at alpha 128 gives
// (16320 + 64) / 128 = 128. A channel above its alpha would pass 255 and is clamped.
void Unpremultiply(std::uint8_t* pixel) {
    const unsigned a = pixel[3];
    // There is nothing to divide by, so a fully clear pixel becomes clear black.
    if (a == 0) {
        pixel[0] = pixel[1] = pixel[2] = 0;
        return;
    }
    for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(std::min(255u, (pixel[c] * 255u + a / 2u) / a));
}

}  // namespace

GlOffscreenTarget::~GlOffscreenTarget() { Release(); }

void GlOffscreenTarget::Release() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (color_ != 0) glDeleteTextures(1, &color_);
    if (stencil_ != 0) glDeleteRenderbuffers(1, &stencil_);
    // With the names zeroed a second Release deletes nothing, and the next Bind makes a new
    // target.
    framebuffer_ = color_ = stencil_ = 0;
    width_ = height_ = 0;
}

bool GlOffscreenTarget::Bind(int width, int height, std::string& error) {
    if (framebuffer_ == 0 || width != width_ || height != height_) {
        Release();
        if (!Make(width, height, error)) {
            // Make can stop with some of its objects already made; this frees them and keeps a
            // half-made target from being reused.
            Release();
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

bool GlOffscreenTarget::Make(int width, int height, std::string& error) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // The stencil renderbuffer has the target's size, so this limit applies; it is checked before
    // any object exists.
    if (width > maxSize || height > maxSize) {
        error = "off-screen target " + std::to_string(width) + "x" + std::to_string(height) + " exceeds " +
                std::to_string(maxSize);
        return false;
    }
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // The default minifying filter needs mipmaps, and this texture has only level 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);

    // ES 2.0 has no combined depth-stencil format of its own; most GPUs only offer stencil that way.
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    if (HasExtension("GL_OES_packed_depth_stencil")) {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        // The one packed buffer serves as depth and stencil; the stencil attachment below is
        // shared by both branches.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);

    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "off-screen target incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    // The size is recorded only for a complete target, and Bind and Read rely on it.
    width_ = width;
    height_ = height;
    return true;
}

Texture GlOffscreenTarget::Read() const {
    Texture out(width_, height_);
    std::vector<std::uint8_t> rows(out.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's first row is the bottom one.
    const std::size_t stride = static_cast<std::size_t>(width_) * 4u;
    // With a height of 3, GL's row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.Pixel(0, height_ - 1 - y), rows.data() + static_cast<std::size_t>(y) * stride, stride);
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) Unpremultiply(&out.rgba[i]);
    return out;
}

}  // namespace zubo
