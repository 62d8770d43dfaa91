/*
 * Collects a frame's quads in one flat vertex array and groups neighbours that share texture and
 * state into batches. Reset empties both for a new frame, AddQuad appends, and ClipQuads may then
 * move corners in place. Batches name their quads by index, so clipping shrinks a quad to nothing
 * instead of removing it.
 */
#include "platform/DrawList.h"

#include <algorithm>
#include <cmath>

namespace zubo {

namespace {

// Rounds half away from zero like std::lround, without its call: every quad packs a colour.
std::uint32_t ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // NaN too
    // Below one, the product plus a half stays under 256, so the result fits the byte PackColor
    // shifts: 0.5 gives 127.5, then 128.
    if (channel >= 1.0f) return 255;
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): a float of 0 or more, widened to double, gains 0.5 exactly
    return static_cast<std::uint32_t>(static_cast<double>(channel * 255.0f) + 0.5);
}

// Tint alpha is checked at the corners, which is enough because values blended between them stay
// full too.
bool CannotShowThrough(const Texture* texture, const DrawList::Quad& quad) {
    for (const DrawVertex& v : quad)
        if ((v.rgba >> 24) != 0xffu) return false;
    if (texture == nullptr) return true;
    // The quad samples inside the box of its corners' coordinates; a sliced picture's middle is
    // often opaque where its corners are not.
    float u0 = quad[0].uv.x, u1 = u0, v0 = quad[0].uv.y, v1 = v0;
    for (const DrawVertex& v : quad) {
        u0 = std::min(u0, v.uv.x);
        u1 = std::max(u1, v.uv.x);
        v0 = std::min(v0, v.uv.y);
        v1 = std::max(v1, v.uv.y);
    }
    return texture->RegionOpaque(u0, v0, u1, v1);
}

}  // namespace

void DrawList::Reset(Vec2 targetSize, Color clearColor) {
    targetSize_ = targetSize;
    clearColor_ = clearColor;
    vertices_.clear();
    batches_.clear();
}

void DrawList::AddQuad(const Texture* texture, const Quad& quad, StencilMode stencil, BlendMode blend) {
    const auto index = static_cast<std::uint32_t>(quadCount());
    // Settled before the batch comparison, so an opaque quad after blended ones of the same
    // texture starts its own batch. Additive quads keep their mode, since they need the pixels
    // beneath.
    if (opaqueDrawing_ && blend == BlendMode::Alpha && stencil != StencilMode::WriteMask &&
        CannotShowThrough(texture, quad))
        blend = BlendMode::Opaque;
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    if (!batches_.empty()) {
        DrawBatch& last = batches_.back();
        // Only the last batch may be joined; adding to an earlier one would break the
        // back-to-front order.
        if (last.texture == texture && last.stencil == stencil && last.blend == blend) {
            ++last.quadCount;
            return;
        }
    }
    batches_.push_back({texture, index, 1, stencil, blend});
}

void DrawList::ClipQuads(std::size_t firstQuad, Rect clip) {
    for (std::size_t q = firstQuad; q < quadCount(); ++q) {
        DrawVertex* v = &vertices_[q * 4];
        const bool aligned = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                             v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
        if (!aligned) continue;
        const Vec2 lo = v[0].position, hi = v[2].position;  // bottom-left and top-right, or mirrored
        const float w = hi.x - lo.x, h = hi.y - lo.y;
        // Both are divisors below, and a quad without area has nothing to cut.
        if (w == 0 || h == 0) continue;
        // A mirrored quad has its low corner on the right or top, hence the min and max. The clip
        // must have min no greater than max, as std::clamp requires.
        const float x0 = std::clamp(std::min(lo.x, hi.x), clip.min.x, clip.max.x);
        const float x1 = std::clamp(std::max(lo.x, hi.x), clip.min.x, clip.max.x);
        const float y0 = std::clamp(std::min(lo.y, hi.y), clip.min.y, clip.max.y);
        const float y1 = std::clamp(std::max(lo.y, hi.y), clip.min.y, clip.max.y);
        const Vec2 uvLo = v[0].uv, uvHi = v[2].uv;
        for (int i = 0; i < 4; ++i) {
            Vec2& p = v[i].position;
            p = {std::clamp(p.x, x0, x1), std::clamp(p.y, y0, y1)};
            // Position along the original quad, which also works mirrored, as both differences
            // change sign. With x from 0 to 100, u from 0 to 1 and a clip starting at 25, the left
            // corner moves to 25 and gets u = 0.25.
            const float tx = (p.x - lo.x) / w, ty = (p.y - lo.y) / h;
            v[i].uv = {uvLo.x + (uvHi.x - uvLo.x) * tx, uvLo.y + (uvHi.y - uvLo.y) * ty};
        }
    }
}

std::uint32_t DrawList::PackColor(Color color) {
    return ToByte(color.r) | (ToByte(color.g) << 8) | (ToByte(color.b) << 16) | (ToByte(color.a) << 24);
}

Color DrawList::UnpackColor(std::uint32_t rgba) {
    constexpr float k = 1.0f / 255.0f;
    return {static_cast<float>(rgba & 0xffu) * k, static_cast<float>((rgba >> 8) & 0xffu) * k,
            static_cast<float>((rgba >> 16) & 0xffu) * k, static_cast<float>((rgba >> 24) & 0xffu) * k};
}

}  // namespace zubo
