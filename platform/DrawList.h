#pragma once

#include "platform/Color.h"
#include "platform/Rect.h"
#include "platform/Texture.h"
#include "platform/Vec2.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zubo {

// One corner of a quad: where it lands on the target in pixels (origin bottom-left), which texel it
// shows (0..1, u from the left, v from the texture's top row, as Texture stores its rows) and its
// straight-alpha RGBA8 tint.
struct DrawVertex {
    Vec2 position;
    Vec2 uv;
    std::uint32_t rgba = 0xffffffffu;  // r in the low byte
};

// How a run of quads meets the stencil. WriteMask batches draw no colour: they set the stencil where
// their texels are opaque enough (alpha above one half). The first WriteMask batch after any other
// batch clears the stencil first, so consecutive WriteMask batches build one mask together; Inside and
// Outside batches test the mask built last.
enum class StencilMode : std::uint8_t { Off, WriteMask, Inside, Outside };
// Opaque replaces the target's pixels: the list picks it for an Alpha quad whose every texel and
// corner is fully opaque, where blending would give the same pixels.
enum class BlendMode : std::uint8_t { Alpha, Additive, Opaque };

// Consecutive quads that share a texture and a state, so a backend draws them in one call.
struct DrawBatch {
    const Texture* texture = nullptr;  // null draws plain colour
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
    StencilMode stencil = StencilMode::Off;
    BlendMode blend = BlendMode::Alpha;
};

// What one frame draws, in order, back to front: the backend-independent result of walking the
// scene, which a GPU backend or the software rasterizer turns into pixels. The texture pointers are
// valid while the scene that produced the list is unchanged; the list is rebuilt every frame and
// keeps its storage, so a steady frame allocates nothing.
class DrawList {
public:
    using Quad = std::array<DrawVertex, 4>;  // bottom-left, bottom-right, top-right, top-left

    void Reset(Vec2 targetSize, Color clearColor);
    // Appends a quad, joining the last batch when the texture and the state match. An Alpha quad
    // that cannot show through becomes Opaque.
    void AddQuad(const Texture* texture, const Quad& quad, StencilMode stencil = StencilMode::Off,
                 BlendMode blend = BlendMode::Alpha);

    // Cuts the quads from `firstQuad` on to the rectangle (target pixels), texture coordinates
    // following; a quad wholly outside shrinks to nothing. Only axis-aligned quads are cut: a
    // rotated one is left whole.
    void ClipQuads(std::size_t firstQuad, Rect clip);

    Vec2 targetSize() const { return targetSize_; }
    Color clearColor() const { return clearColor_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }  // 4 per quad
    const std::vector<DrawBatch>& batches() const { return batches_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }
    bool empty() const { return batches_.empty(); }

    // On by default; off, every quad keeps the blend it was given (pictures to compare against).
    void SetOpaqueDrawing(bool on) { opaqueDrawing_ = on; }
    bool opaqueDrawing() const { return opaqueDrawing_; }

    static std::uint32_t PackColor(Color color);
    static Color UnpackColor(std::uint32_t rgba);

private:
    Vec2 targetSize_{};
    Color clearColor_ = Color::Black();
    std::vector<DrawVertex> vertices_;
    std::vector<DrawBatch> batches_;
    bool opaqueDrawing_ = true;
};

}  // namespace zubo
