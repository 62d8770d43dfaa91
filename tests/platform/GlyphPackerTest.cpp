/*
 * Fills a GlyphPacker with rectangles and checks the places it hands out. FillUp inserts sizes in
 * rotation until one is refused, and ExpectApart then checks the result for rectangles that leave
 * the area or overlap. The tests use this pair to measure how much of the area gets covered and to
 * see that growing keeps earlier places valid.
 */
#include "platform/GlyphPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace zubo {
namespace {

struct Placed {
    int x, y, w, h;
    // Edges that only touch do not count: a rectangle at x 0 of width 40 and one at x 40 are
    // apart, since 40 < 0 + 40 is false.
    bool Overlaps(const Placed& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// Fills the packer with rectangles of the given sizes (cycled) until one does not fit.
std::vector<Placed> FillUp(GlyphPacker& packer, const std::vector<std::pair<int, int>>& sizes) {
    std::vector<Placed> placed;
    // A refusal is the only way out of this loop, and sizes must not be empty because its length
    // is the divisor below.
    for (std::size_t i = 0;; ++i) {
        const auto [w, h] = sizes[i % sizes.size()];
        const auto slot = packer.Insert(w, h);
        if (!slot) return placed;
        placed.push_back({slot->x, slot->y, w, h});
    }
}

void ExpectApart(const std::vector<Placed>& placed, int width, int height) {
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.w <= width && p.y + p.h <= height)
            << "rect " << i << " leaves the area";
        for (std::size_t j = 0; j < i; ++j)
            ASSERT_FALSE(p.Overlaps(placed[j])) << "rects " << j << " and " << i << " overlap";
    }
}

TEST(GlyphPacker, PlacesWithoutOverlapUntilFullAndUsesTheArea) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
        double minimumUse;  // share of the area covered once full
    };
    // At most 8 x 8 squares of 124 fit into 1024, covering 0.938 of it, so a bound of 0.9 allows
    // for two missing squares but not three.
    const Case cases[] = {
        {"one size", {{124, 124}}, 0.9},
        {"one size, heights a little apart", {{30, 34}, {22, 36}, {35, 31}, {8, 36}}, 0.8},
        {"small and large mixed", {{14, 14}, {130, 130}, {60, 66}, {14, 16}, {100, 96}}, 0.6},
    };
    for (const Case& c : cases) {
        GlyphPacker packer(1024, 1024);
        const auto placed = FillUp(packer, c.sizes);
        ExpectApart(placed, 1024, 1024);
        double area = 0;
        for (const Placed& p : placed) area += static_cast<double>(p.w) * p.h;
        EXPECT_GE(area / (1024.0 * 1024.0), c.minimumUse) << c.what;
    }
}

TEST(GlyphPacker, GrowingKeepsPlacesAndAddsRoom) {
    GlyphPacker packer(256, 256);
    const std::vector<std::pair<int, int>> sizes = {{40, 40}, {30, 38}, {12, 12}};
    auto placed = FillUp(packer, sizes);
    ASSERT_FALSE(placed.empty());
    const std::size_t before = placed.size();

    packer.Grow(512, 512);
    const auto more = FillUp(packer, sizes);
    // Old and new places are checked as one list, so a new glyph laid over one from before the
    // growth is caught.
    placed.insert(placed.end(), more.begin(), more.end());
    EXPECT_GT(more.size(), 2 * before) << "the wider shelves and the rows below take new glyphs";
    ExpectApart(placed, 512, 512);

    packer.Reset(512, 512);
    const auto first = packer.Insert(40, 40);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->x, 0);
    EXPECT_EQ(first->y, 0) << "a reset area is empty again";
}

TEST(GlyphPacker, RefusesWhatCannotFit) {
    GlyphPacker packer(64, 64);
    EXPECT_FALSE(packer.Insert(65, 10));
    EXPECT_FALSE(packer.Insert(10, 65));
    EXPECT_FALSE(packer.Insert(0, 10));
    // A glyph as large as the area must fit, which also shows that the refusals above took no
    // room.
    EXPECT_TRUE(packer.Insert(64, 64));
    EXPECT_FALSE(packer.Insert(1, 1));
}

}  // namespace
}  // namespace zubo
