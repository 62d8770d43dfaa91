#pragma once

#include "platform/Texture.h"

#include <string>

namespace zubo {

// A framebuffer object with an RGBA8 colour texture and a stencil buffer, kept between uses and
// remade when the size changes: where a renderer draws what it hands back as a picture.
class GlOffscreenTarget {
public:
    GlOffscreenTarget() = default;
    ~GlOffscreenTarget();
    GlOffscreenTarget(const GlOffscreenTarget&) = delete;
    GlOffscreenTarget& operator=(const GlOffscreenTarget&) = delete;

    // Binds the target at this size, making it first if needed; false with a reason when the
    // context cannot make one.
    bool Bind(int width, int height, std::string& error);
    // The bound target's pixels, rows from the top, with the alpha divided back out.
    Texture Read() const;

private:
    bool Make(int width, int height, std::string& error);
    void Release();

    unsigned int framebuffer_ = 0;
    unsigned int color_ = 0;
    unsigned int stencil_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace zubo
