#pragma once

#include "platform/DrawList.h"
#include "platform/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zubo {

// Which quads of a draw list change no pixel: those wholly under a later opaque, unmasked,
// axis-aligned rectangle, and those that reach no pixel of the target. A backend skips them and
// the picture stays the same. Edges are judged with a margin of a sixteenth of a pixel, so a
// rasterizer that snaps corners a little differently still covers what is skipped. Mask-writing
// quads are never skipped: later quads read what they leave.
class DrawListOcclusion {
public:
    // Keeps its storage between calls, so a steady frame allocates nothing.
    void Find(Vec2 targetSize, std::span<const DrawVertex> vertices, std::span<const DrawBatch> batches);
    bool Hidden(std::size_t quad) const { return quad < hidden_.size() && hidden_[quad] != 0; }
    // Whether every quad of the batch is hidden.
    bool AllHidden(const DrawBatch& batch) const;
    std::size_t hiddenCount() const { return hiddenCount_; }

    // Pixels (column and row indices, both ends included) a quad may touch, or surely covers.
    struct PixelBox {
        int x0 = 0;
        int x1 = -1;
        int y0 = 0;
        int y1 = -1;
        bool empty() const { return x0 > x1 || y0 > y1; }
        bool Contains(const PixelBox& other) const {
            return other.x0 >= x0 && other.x1 <= x1 && other.y0 >= y0 && other.y1 <= y1;
        }
    };

private:
    static constexpr std::size_t kMaxCovers = 64;
    bool Covered(const PixelBox& box) const;
    void AddCover(const PixelBox& box);

    std::vector<std::uint8_t> hidden_;  // per quad
    std::vector<PixelBox> covers_;      // the rectangles seen so far, walking from the last quad
    std::size_t hiddenCount_ = 0;
};

}  // namespace zubo
