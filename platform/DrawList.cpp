#include "platform/DrawList.h"

#include <algorithm>
#include <cmath>

namespace zubo {

namespace {

std::uint32_t ToByte(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return static_cast<std::uint32_t>(std::lround(c * 255.0f));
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
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    if (!batches_.empty()) {
        DrawBatch& last = batches_.back();
        if (last.texture == texture && last.stencil == stencil && last.blend == blend) {
            ++last.quadCount;
            return;
        }
    }
    batches_.push_back({texture, index, 1, stencil, blend});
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
