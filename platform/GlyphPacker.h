#pragma once

#include <optional>
#include <vector>

namespace zubo {

// Finds room for rectangles in an area, by shelves: rows as tall as the first rectangle put on
// them, filled from the left. Glyphs of one rasterized size are close in height, so a shelf per
// size wastes little, and nothing placed ever moves, also when the area grows.
class GlyphPacker {
public:
    struct Slot {
        int x = 0;
        int y = 0;
    };

    GlyphPacker() = default;
    GlyphPacker(int width, int height) { Reset(width, height); }

    // Empty again, at the given size.
    void Reset(int width, int height);
    // A larger area; what was placed stays where it is.
    void Grow(int width, int height);
    // The top-left corner of a free w×h place, or nothing when none is left.
    std::optional<Slot> Insert(int w, int h);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };
    // The shortest shelf with room for w×h (with `tightOnly`, only one not much taller), or -1.
    int BestShelf(int w, int h, bool tightOnly) const;

    std::vector<Shelf> shelves_;
    int width_ = 0;
    int height_ = 0;
    int nextY_ = 0;
};

}  // namespace zubo
