#pragma once

#include "platform/Affine2.h"
#include "platform/DrawList.h"
#include "platform/FontAtlas.h"
#include "platform/Image.h"
#include "platform/Rect.h"
#include "platform/Sprite.h"

#include <cstdint>

namespace zubo {

// The shapes drawables are made of, as quads in a draw list: a picture over a rectangle, nine-slice
// frames, bars and radial fills, and laid-out text. Rectangles are in the drawable's own units and
// `frame` takes them to target pixels.
class QuadGeometry {
public:
    struct Paint {
        const Texture* texture = nullptr;
        std::uint32_t rgba = 0xffffffffu;
        StencilMode stencil = StencilMode::Off;
        BlendMode blend = BlendMode::Alpha;
    };
    // Texture coordinates of a rectangle's corners: min is the bottom-left's (v counted from the top,
    // so min.y is usually the larger v).
    struct UvRect {
        Vec2 min{0, 1};
        Vec2 max{1, 0};
    };

    static void AddRect(DrawList& out, const Paint& paint, const Affine2& frame, Rect local);
    static void AddRect(DrawList& out, const Paint& paint, const Affine2& frame, Rect local, UvRect uv);
    // Corners keep their size up to half the rectangle; `unitsPerPixel` turns the sprite's border
    // pixels into local units.
    static void AddSliced(DrawList& out, const Paint& paint, const Affine2& frame, Rect local, const Sprite& sprite,
                          float unitsPerPixel);
    // The part of the picture an Image's fill shows.
    static void AddFilled(DrawList& out, const Paint& paint, const Affine2& frame, Rect local, const Image& image);
    // `topLeft` is where the block's top-left corner goes; `unitsPerPixel` turns block pixels into local units.
    static void AddText(DrawList& out, const Paint& paint, const Affine2& frame, const TextBlock& block, Vec2 topLeft,
                        float unitsPerPixel);

private:
    static Vec2 UvAt(Rect local, const UvRect& uv, Vec2 p);
    static void AddTriangle(DrawList& out, const Paint& paint, const Affine2& frame, Rect local, const UvRect& uv,
                            Vec2 a, Vec2 b, Vec2 c);
    static void AddRadial(DrawList& out, const Paint& paint, const Affine2& frame, Rect local, const Image& image);
};

}  // namespace zubo
