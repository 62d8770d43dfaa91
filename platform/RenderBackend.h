#pragma once

#include "platform/DrawList.h"
#include "platform/Texture.h"

namespace zubo {

// Turns draw lists into pixels: the GPU in a window, the software rasterizer headless.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws the list into an off-screen picture of the list's target size (rounded to whole
    // pixels) and returns it, rows from the top, straight alpha.
    virtual Texture RenderToTexture(const DrawList& list) = 0;
};

}  // namespace zubo
