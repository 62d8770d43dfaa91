#pragma once

#include "platform/Texture.h"
#include "platform/Vec2.h"

#include <memory>
#include <string>

namespace zubo {

// A picture to draw: a rectangle of a texture, its pivot and, for sliced drawing, its borders.
struct Sprite {
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;  // pixels
    };

    std::string name;
    Vec2 pixelSize{100, 100};
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the rectangle, from the bottom left
    Border border;
    std::shared_ptr<const Texture> texture;  // the rectangle is the whole texture

    // Size in world units at scale 1.
    Vec2 boundsSize() const { return pixelSize / pixelsPerUnit; }
};

}  // namespace zubo
