/*
 * Builds small draw lists and checks which quads the occlusion pass marks as needless to draw,
 * because a later quad covers them or they lie off the target. A list is reset, filled back to
 * front and handed to Find as target size, vertices and batches; the answers are then read by quad
 * index, in the order of adding, or for a whole batch. Where coverage is in doubt, the expected
 * answer is that the quad stays visible.
 */
#include "platform/DrawListOcclusion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace zubo {
namespace {

// The top byte is alpha: 0xff here, and 0xc8, or 200 of 255, in the translucent colour below.
constexpr std::uint32_t kOpaque = 0xff3060c0u;
constexpr std::uint32_t kTranslucent = 0xc83060c0u;

// Corners run round the rectangle from (x0, y0) through (x1, y0), so neighbours in the list share
// an edge. Turned keeps that cycle and changes just the starting corner.
DrawList::Quad Box(float x0, float y0, float x1, float y1, std::uint32_t rgba = kOpaque) {
    return {DrawVertex{{x0, y0}, {0, 1}, rgba}, DrawVertex{{x1, y0}, {1, 1}, rgba}, DrawVertex{{x1, y1}, {1, 0}, rgba},
            DrawVertex{{x0, y1}, {0, 0}, rgba}};
}

// The same rectangle with its corners listed from the bottom-right, as a quarter-turned sprite arrives.
DrawList::Quad Turned(const DrawList::Quad& q) { return {q[1], q[2], q[3], q[0]}; }

// Its bounding box is a rectangle but its edges are diagonal, which tests that a cover is judged
// by its corners and not by its bounds.
DrawList::Quad Diamond(Vec2 centre, float radius) {
    return {DrawVertex{{centre.x, centre.y - radius}, {0, 1}, kOpaque},
            DrawVertex{{centre.x + radius, centre.y}, {1, 1}, kOpaque},
            DrawVertex{{centre.x, centre.y + radius}, {1, 0}, kOpaque},
            DrawVertex{{centre.x - radius, centre.y}, {0, 0}, kOpaque}};
}

// The defaults describe an ordinary quad, so a case spells out stencil or blend just where it
// matters.
struct Added {
    DrawList::Quad quad;
    StencilMode stencil = StencilMode::Off;
    BlendMode blend = BlendMode::Alpha;
};

// Quads go in back to front on a 32 x 32 target; the last one listed is the one that may hide.
TEST(DrawListOcclusion, OnlyQuadsWhosePixelsALaterOpaqueRectangleSurelyCoversAreHidden) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Added> quads;
        std::vector<bool> hidden;
    };
    // Coverage is counted at pixel centres, which lie at .5. A cover ending at 12 has 11.5 as its
    // last centre, so a quad ending at 12.4 adds no pixel and is hidden, while one ending at 12.5
    // reaches the next centre. An end at 12.47 is 0.03 short of it, less than a sixteenth
    // (0.0625), and is treated as reaching it. The diamond really does contain the small box, yet
    // hides nothing because it is not an upright rectangle.
    const Case cases[] = {
        {"under a later opaque rectangle", {{Box(4, 4, 12, 12, kTranslucent)}, {Box(2, 2, 14, 14)}}, {true, false}},
        {"over it", {{Box(2, 2, 14, 14)}, {Box(4, 4, 12, 12, kTranslucent)}}, {false, false}},
        {"on the same edges", {{Box(4.3f, 4.3f, 12.3f, 12.3f)}, {Box(4.3f, 4.3f, 12.3f, 12.3f)}}, {true, false}},
        {"past an edge but short of the next pixel centre",
         {{Box(4, 4, 12.4f, 12)}, {Box(4, 4, 12, 12)}},
         {true, false}},
        {"reaching the next pixel centre", {{Box(4, 4, 12.5f, 12)}, {Box(4, 4, 12, 12)}}, {false, false}},
        {"within a sixteenth of the next centre", {{Box(4, 4, 12.47f, 12)}, {Box(4, 4, 12, 12)}}, {false, false}},
        {"under a translucent rectangle", {{Box(4, 4, 12, 12)}, {Box(2, 2, 14, 14, kTranslucent)}}, {false, false}},
        {"under added light",
         {{Box(4, 4, 12, 12)}, {Box(2, 2, 14, 14), StencilMode::Off, BlendMode::Additive}},
         {false, false}},
        {"under a masked opaque rectangle",
         {{Box(4, 4, 12, 12)}, {Box(2, 2, 14, 14), StencilMode::Inside}},
         {false, false}},
        {"a mask under an opaque rectangle",
         {{Box(4, 4, 12, 12), StencilMode::WriteMask}, {Box(2, 2, 14, 14)}},
         {false, false}},
        {"under a turned rectangle", {{Box(4, 4, 12, 12)}, {Turned(Box(2, 2, 14, 14))}}, {true, false}},
        {"under a diamond", {{Box(14, 14, 18, 18)}, {Diamond({16, 16}, 12)}}, {false, false}},
        {"under one covered in turn",
         {{Box(6, 6, 8, 8)}, {Box(4, 4, 12, 12)}, {Box(2, 2, 14, 14)}},
         {true, true, false}},
        {"off the target", {{Box(-10, -10, -2, -2)}, {Box(33, 4, 40, 8)}}, {true, true}},
        {"with a corner not a number", {{Box(4, 4, nan, 12)}, {Box(2, 2, 14, 14)}}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.Reset({32, 32}, Color::Black());
        // With no texture, the tint alone decides opacity. AddQuad is given Alpha by default and
        // itself changes a fully opaque quad to opaque drawing.
        for (const Added& a : c.quads) list.AddQuad(nullptr, a.quad, a.stencil, a.blend);
        DrawListOcclusion occlusion;
        occlusion.Find(list.targetSize(), list.vertices(), list.batches());
        std::size_t count = 0;
        for (std::size_t q = 0; q < c.hidden.size(); ++q) {
            EXPECT_EQ(occlusion.Hidden(q), c.hidden[q]) << "quad " << q;
            count += c.hidden[q] ? 1 : 0;
        }
        // The total must agree with the separate answers, so a quad hidden by two covers may be
        // counted just once.
        EXPECT_EQ(occlusion.hiddenCount(), count);
    }
}

TEST(DrawListOcclusion, ABatchIsAllHiddenOnlyWhenEachOfItsQuadsIs) {
    DrawList list;
    list.Reset({32, 32}, Color::Black());
    list.AddQuad(nullptr, Box(4, 4, 6, 6, kTranslucent));
    list.AddQuad(nullptr, Box(8, 8, 10, 10, kTranslucent));  // joins the first batch
    // Outside the cover, which ends at 16, so this quad alone keeps the shared batch from being
    // all hidden.
    list.AddQuad(nullptr, Box(20, 20, 22, 22, kTranslucent));
    list.AddQuad(nullptr, Box(0, 0, 16, 16));
    // The translucent quads share one batch; the opaque cover is drawn with another blend mode and
    // starts the second.
    ASSERT_EQ(list.batches().size(), 2u);
    DrawListOcclusion occlusion;
    occlusion.Find(list.targetSize(), list.vertices(), list.batches());
    EXPECT_FALSE(occlusion.AllHidden(list.batches()[0]));
    EXPECT_TRUE(occlusion.Hidden(0));
    EXPECT_FALSE(occlusion.Hidden(2));

    list.Reset({32, 32}, Color::Black());
    list.AddQuad(nullptr, Box(4, 4, 6, 6, kTranslucent));
    list.AddQuad(nullptr, Box(8, 8, 10, 10, kTranslucent));
    list.AddQuad(nullptr, Box(0, 0, 16, 16));
    // The same object is used again, so Find has to replace its earlier answers: index 2 was a
    // visible translucent quad and is now the cover.
    occlusion.Find(list.targetSize(), list.vertices(), list.batches());
    EXPECT_TRUE(occlusion.AllHidden(list.batches()[0]));
    EXPECT_FALSE(occlusion.AllHidden(list.batches()[1]));
}

}  // namespace
}  // namespace zubo
