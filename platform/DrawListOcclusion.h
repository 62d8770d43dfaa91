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
    // The pixels that opaque rectangles drawn after the quad surely cover: a rasterizer may leave
    // out those parts of the quad's own pixels, as long as it does not write a mask.
    std::span<const PixelBox> CoversAfter(std::size_t quad) const;
    // Whether one opaque rectangle covers the whole target, so the clear colour never shows.
    bool coversTarget() const { return coversTarget_; }

private:
    static constexpr std::size_t kMaxCovers = 64;
    bool Covered(const PixelBox& box) const;
    void AddCover(const PixelBox& box, std::size_t quad);

    std::vector<std::uint8_t> hidden_;  // per quad
    // The rectangles seen so far walking from the last quad, so their quads come in falling order.
    std::vector<PixelBox> covers_;
    std::vector<std::size_t> coverQuads_;
    std::size_t hiddenCount_ = 0;
    bool coversTarget_ = false;
};

}  // namespace zubo
