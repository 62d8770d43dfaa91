/*
 * Finds quads that later opaque rectangles hide by walking the list from its last quad to its
 * first. Rectangles are gathered on the way, so those held when a quad is reached are drawn after
 * it. Find must run first: the queries read its stored results, and a span from CoversAfter refers
 * to storage the next Find rewrites.
 */
#include "platform/DrawListOcclusion.h"

#include <algorithm>
#include <cmath>

namespace zubo {

namespace {

constexpr float kMargin = 1.0f / 16.0f;

struct Extent {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// Returns false for an infinite or NaN corner; Find then neither hides the quad nor lets it cover
// others.
bool ExtentOf(const DrawVertex* v, Extent& e) {
    e = {v[0].position.x, v[0].position.x, v[0].position.y, v[0].position.y};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = v[i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        e.minX = std::min(e.minX, p.x), e.maxX = std::max(e.maxX, p.x);
        e.minY = std::min(e.minY, p.y), e.maxY = std::max(e.maxY, p.y);
    }
    return true;
}

// Corners on two columns and two rows, in either turn of the quad.
bool AxisAligned(const DrawVertex* v) {
    const auto same = [](float a, float b) { return a == b; };
    const bool upright = same(v[0].position.y, v[1].position.y) && same(v[1].position.x, v[2].position.x) &&
                         same(v[2].position.y, v[3].position.y) && same(v[3].position.x, v[0].position.x);
    const bool turned = same(v[0].position.x, v[1].position.x) && same(v[1].position.y, v[2].position.y) &&
                        same(v[2].position.x, v[3].position.x) && same(v[3].position.y, v[0].position.y);
    return upright || turned;
}

// Indices i whose centre i + 0.5 lies within [from, to]; far-off values are pulled in to the target.
int FirstCentreFrom(float from, int size) {
    // From 2.5 the first index is 2, from 2.6 it is 3. Clamping comes before the cast because
    // converting a float beyond int's range is undefined.
    return static_cast<int>(std::clamp(std::ceil(from - 0.5f), -1.0f, static_cast<float>(size)));
}
int LastCentreTo(float to, int size) {
    return static_cast<int>(std::clamp(std::floor(to - 0.5f), -1.0f, static_cast<float>(size)));
}

// A positive grow gives the pixels a quad may touch, a negative one those it surely covers. A left
// edge at 2.5 starts at column 2 when grown by a sixteenth and at column 3 when shrunk. A quad off
// the target ends up with an empty box.
DrawListOcclusion::PixelBox Box(const Extent& e, float grow, int width, int height) {
    DrawListOcclusion::PixelBox box{FirstCentreFrom(e.minX - grow, width), LastCentreTo(e.maxX + grow, width),
                                    FirstCentreFrom(e.minY - grow, height), LastCentreTo(e.maxY + grow, height)};
    box.x0 = std::max(box.x0, 0), box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, width - 1), box.y1 = std::min(box.y1, height - 1);
    return box;
}

}  // namespace

void DrawListOcclusion::Find(Vec2 targetSize, std::span<const DrawVertex> vertices,
                             std::span<const DrawBatch> batches) {
    const std::size_t quads = vertices.size() / 4u;
    hidden_.assign(quads, 0);
    covers_.clear();
    coverQuads_.clear();
    hiddenCount_ = 0;
    coversTarget_ = false;
    const int width = targetSize.x > 0.0f ? static_cast<int>(std::lround(targetSize.x)) : 0;
    const int height = targetSize.y > 0.0f ? static_cast<int>(std::lround(targetSize.y)) : 0;
    for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
        if (batch->stencil == StencilMode::WriteMask) continue;
        // Summed in 64 bits, so a large first index plus count cannot wrap and pass the check.
        const std::uint64_t end = static_cast<std::uint64_t>(batch->firstQuad) + batch->quadCount;
        if (end > quads) continue;  // a backend skips it whole
        // A quad tested against the mask may leave pixels undrawn, so it can be hidden but cannot
        // hide others.
        const bool covers = batch->blend == BlendMode::Opaque && batch->stencil == StencilMode::Off;
        // Compares before decrementing, so the walk runs from end - 1 down to firstQuad and stops
        // correctly even at zero.
        for (std::uint64_t q = end; q-- > batch->firstQuad;) {
            const DrawVertex* v = vertices.data() + q * 4u;
            Extent e;
            if (!ExtentOf(v, e)) continue;
            // Tested before being added, so a quad never hides itself. A hidden quad needs no
            // cover of its own: its shrunken box lies inside the one that hid it.
            if (Covered(Box(e, kMargin, width, height))) {
                hidden_[q] = 1;
                ++hiddenCount_;
            } else if (covers && AxisAligned(v)) {
                AddCover(Box(e, -kMargin, width, height), static_cast<std::size_t>(q));
            }
        }
    }
    const PixelBox whole{0, width - 1, 0, height - 1};
    coversTarget_ = !whole.empty() &&
                    std::any_of(covers_.begin(), covers_.end(), [&](const PixelBox& c) { return c.Contains(whole); });
}

std::span<const DrawListOcclusion::PixelBox> DrawListOcclusion::CoversAfter(std::size_t quad) const {
    // The search relies on falling quad numbers, which holds when batches come in rising order.
    // With covers from quads 9, 6 and 2, asking for quad 6 returns just the first, since a quad
    // does not cover itself.
    const auto end = std::partition_point(coverQuads_.begin(), coverQuads_.end(),
                                          [quad](std::size_t coverQuad) { return coverQuad > quad; });
    return {covers_.data(), static_cast<std::size_t>(end - coverQuads_.begin())};
}

bool DrawListOcclusion::AllHidden(const DrawBatch& batch) const {
    const std::uint64_t end = static_cast<std::uint64_t>(batch.firstQuad) + batch.quadCount;
    // An empty batch or one reaching past the examined quads counts as not hidden, which also
    // keeps the iterators in range.
    if (batch.quadCount == 0 || end > hidden_.size()) return false;
    return std::all_of(hidden_.begin() + batch.firstQuad, hidden_.begin() + static_cast<std::ptrdiff_t>(end),
                       [](std::uint8_t h) { return h != 0; });
}

// An empty box touches no pixel of the target: nothing of it shows either.
bool DrawListOcclusion::Covered(const PixelBox& box) const {
    if (box.empty()) return true;
    // One cover must contain the whole box; two that hide it only together do not count.
    return std::any_of(covers_.begin(), covers_.end(), [&](const PixelBox& c) { return c.Contains(box); });
}

void DrawListOcclusion::AddCover(const PixelBox& box, std::size_t quad) {
    // The cap bounds the comparisons made per quad. Once it is reached, fewer quads are found
    // hidden, but none wrongly.
    if (box.empty() || covers_.size() >= kMaxCovers) return;
    // One inside a cover already kept hides nothing more.
    if (std::any_of(covers_.begin(), covers_.end(), [&](const PixelBox& c) { return c.Contains(box); })) return;
    // Both vectors grow together, so an index means the same cover in each; CoversAfter counts in
    // one and slices the other.
    covers_.push_back(box);
    coverQuads_.push_back(quad);
}

}  // namespace zubo
