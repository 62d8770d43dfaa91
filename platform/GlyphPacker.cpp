/*
 * Places rectangles on shelves stacked from the top down. Insert prefers a shelf of fitting
 * height, then opens a new one at nextY_, and only then accepts a wasteful one.
 */
#include "platform/GlyphPacker.h"

#include <algorithm>

namespace zubo {

void GlyphPacker::Reset(int width, int height) {
    shelves_.clear();
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    nextY_ = 0;
}

// Never shrinks. Shelves hold no width of their own, so a wider area gives existing ones more room
// at their right end.
void GlyphPacker::Grow(int width, int height) {
    width_ = std::max(width_, width);
    height_ = std::max(height_, height);
}

// With tightOnly a height of 10 accepts shelves up to 14 (42 against a limit of 43) but not 15
// (45). Among equal heights the earliest shelf wins.
int GlyphPacker::BestShelf(int w, int h, bool tightOnly) const {
    int best = -1;
    for (int i = 0; i < static_cast<int>(shelves_.size()); ++i) {
        const Shelf& shelf = shelves_[static_cast<std::size_t>(i)];
        if (shelf.height < h || shelf.used + w > width_) continue;
        // A small glyph on a tall shelf wastes the space above it; a quarter is fine.
        if (tightOnly && shelf.height * 3 > h * 4 + 3) continue;
        if (best < 0 || shelf.height < shelves_[static_cast<std::size_t>(best)].height) best = i;
    }
    return best;
}

std::optional<GlyphPacker::Slot> GlyphPacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    int shelf = BestShelf(w, h, true);
    if (shelf < 0 && nextY_ + h <= height_) {
        shelves_.push_back({nextY_, h, 0});
        nextY_ += h;
        shelf = static_cast<int>(shelves_.size()) - 1;
    }
    // Out of fresh rows: any shelf tall enough will do.
    if (shelf < 0) shelf = BestShelf(w, h, false);
    if (shelf < 0) return std::nullopt;
    Shelf& chosen = shelves_[static_cast<std::size_t>(shelf)];
    const Slot slot{chosen.used, chosen.y};
    chosen.used += w;
    return slot;
}

}  // namespace zubo
