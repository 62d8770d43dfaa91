/*
 * Answers whether a texture, or a box of texture coordinates on it, is fully opaque. Judge() scans
 * the alpha bytes and, if one is below 255, CountTranslucentBlocks() builds a table that
 * RegionOpaque() queries with four reads. The verdict is tied to revision, so it outlives released
 * pixels but goes stale when revision is bumped.
 */
#include "platform/Texture.h"

#include <algorithm>
#include <cmath>

namespace zubo {

namespace {

constexpr int kBlock = 4;

// Rounds up, so 5 texels need 2 blocks and a partial block at the edge is counted.
int BlocksFor(int texels) { return (texels + kBlock - 1) / kBlock; }

// The texels a bilinear sampler may read between two coordinates, one more on each side for the
// interpolation's rounding, clamped to the edge as the sampler is.
std::pair<int, int> TexelSpan(float a, float b, int size) {
    const float lo = std::min(a, b) * static_cast<float>(size) - 0.5f;
    const float hi = std::max(a, b) * static_cast<float>(size) - 0.5f;
    if (!(lo > -1e6f) || !(hi < 1e6f)) return {0, size - 1};  // NaN or far off: the whole texture
    // For 0.25 to 0.5 of 16 texels, lo is 3.5 and hi is 7.5, giving texels 2 to 9.
    const int first = static_cast<int>(std::floor(lo)) - 1;
    const int last = static_cast<int>(std::floor(hi)) + 2;
    return {std::clamp(first, 0, size - 1), std::clamp(last, 0, size - 1)};
}

}  // namespace

void Texture::Judge() const {
    if (opaqueAt_ == revision) return;
    // Returns without recording a revision, so the picture stays unjudged and is treated as not
    // opaque.
    if (rgba.empty() || whiteWithAlpha) return;
    bool all = true;
    for (std::size_t i = 3; i < rgba.size() && all; i += 4) all = rgba[i] == 255;
    opaque_ = all;
    opaqueAt_ = revision;
    std::vector<std::uint32_t>().swap(translucentBlocks_);
    if (!all) CountTranslucentBlocks();
}

void Texture::CountTranslucentBlocks() const {
    if (rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) return;
    const int bx = BlocksFor(width), by = BlocksFor(height);
    blocksX_ = bx;
    const auto stride = static_cast<std::size_t>(bx) + 1u;
    translucentBlocks_.assign(stride * (static_cast<std::size_t>(by) + 1u), 0);
    std::vector<std::uint8_t> translucent(static_cast<std::size_t>(bx) * static_cast<std::size_t>(by), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Pixel(x, y)[3] != 255)
                translucent[static_cast<std::size_t>(y / kBlock) * static_cast<std::size_t>(bx) +
                            static_cast<std::size_t>(x / kBlock)] = 1;
    for (int y = 0; y < by; ++y) {
        std::uint32_t row = 0;
        for (int x = 0; x < bx; ++x) {
            row +=
                translucent[static_cast<std::size_t>(y) * static_cast<std::size_t>(bx) + static_cast<std::size_t>(x)];
            const std::size_t at = (static_cast<std::size_t>(y) + 1u) * stride + static_cast<std::size_t>(x) + 1u;
            // Each entry counts the translucent blocks above and to the left of it. Row 0 and
            // column 0 stay zero, so queries need no edge case.
            translucentBlocks_[at] = translucentBlocks_[at - stride] + row;
        }
    }
}

bool Texture::RegionOpaque(float u0, float v0, float u1, float v1) const {
    Judge();
    if (opaqueAt_ != revision) return false;  // pixels never read
    if (opaque_) return true;
    if (translucentBlocks_.empty() || width <= 0 || height <= 0) return false;
    const auto [x0, x1] = TexelSpan(u0, u1, width);
    const auto [y0, y1] = TexelSpan(v0, v1, height);
    const auto stride = static_cast<std::size_t>(blocksX_) + 1u;
    const auto at = [&](int bx, int by) {
        return translucentBlocks_[static_cast<std::size_t>(by) * stride + static_cast<std::size_t>(bx)];
    };
    // The end indices are exclusive: texels 2 to 9 touch blocks 0 to 2, so bx0 is 0 and bx1 is 3.
    const int bx0 = x0 / kBlock, bx1 = x1 / kBlock + 1, by0 = y0 / kBlock, by1 = y1 / kBlock + 1;
    return at(bx1, by1) + at(bx0, by0) - at(bx0, by1) - at(bx1, by0) == 0;
}

}  // namespace zubo
