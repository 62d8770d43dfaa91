/*
 * Checks when a draw list replaces alpha blending by opaque drawing. AddQuad decides as the quad
 * arrives, from the alpha of its four corners and of the texels it may sample, and the tests read
 * the outcome from the blend mode of the resulting batch. A texture's opacity is judged from its
 * pixels and remembered by revision, so changing pixels calls for a new revision. Additive quads
 * and mask writes keep the mode they were given.
 */
#include "platform/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace zubo {
namespace {

// The texture coordinates span the whole picture, so a single translucent texel anywhere is enough
// to rule out opaque drawing.
DrawList::Quad Box(std::uint32_t rgba = 0xffffffffu) {
    return {DrawVertex{{0, 0}, {0, 1}, rgba}, DrawVertex{{4, 0}, {1, 1}, rgba}, DrawVertex{{4, 4}, {1, 0}, rgba},
            DrawVertex{{0, 4}, {0, 0}, rgba}};
}

// Two texels; the second's alpha is given.
Texture TwoTexels(std::uint8_t alpha) {
    Texture t(2, 1);
    for (std::size_t i = 0; i < t.rgba.size(); ++i) t.rgba[i] = 255;
    // Four bytes make a texel, so byte 7 is the alpha of the second one (1 * 4 + 3).
    t.rgba[7] = alpha;
    return t;
}

// A quad is drawn opaque only where blending it could not let anything through.
TEST(DrawList, AnAlphaQuadThatCannotShowThroughIsDrawnOpaque) {
    const Texture opaque = TwoTexels(255);
    const Texture nearly = TwoTexels(254);
    Texture unread;  // its pixels wait in a source nobody asked yet
    unread.width = 2;
    unread.height = 1;
    // These 8 bytes would make both texels opaque, yet the case below expects Alpha: adding a quad
    // must not count on pixels that have not been loaded.
    unread.SetPixelSource([](std::vector<std::uint8_t>& rgba) {
        rgba.assign(8, 255);
        return true;
    });
    Texture glyphs = TwoTexels(255);
    // Its bytes are all 255 as well, so this flag is the one thing that keeps the glyph case on
    // Alpha.
    glyphs.whiteWithAlpha = true;
    struct Case {
        const char* name;
        const Texture* texture;
        DrawList::Quad quad;
        StencilMode stencil;
        BlendMode given;
        BlendMode drawn;
    };
    DrawList::Quad oneCornerTranslucent = Box();
    // An alpha of 254 at one corner is interpolated across the quad, so pixels well away from that
    // corner would let a little through too.
    oneCornerTranslucent[2].rgba = 0xfeffffffu;
    // The stencil test of a masked quad discards whole pixels and leaves the colour of the others
    // alone, so Inside does not stand in the way of opaque drawing. WriteMask keeps its given mode
    // although texels and tint are opaque.
    const Case cases[] = {
        {"opaque texels, opaque tint", &opaque, Box(), StencilMode::Off, BlendMode::Alpha, BlendMode::Opaque},
        {"plain colour, opaque", nullptr, Box(0xff204060u), StencilMode::Off, BlendMode::Alpha, BlendMode::Opaque},
        {"inside a mask", &opaque, Box(), StencilMode::Inside, BlendMode::Alpha, BlendMode::Opaque},
        {"one texel not quite opaque", &nearly, Box(), StencilMode::Off, BlendMode::Alpha, BlendMode::Alpha},
        {"one corner not quite opaque", &opaque, oneCornerTranslucent, StencilMode::Off, BlendMode::Alpha,
         BlendMode::Alpha},
        {"faded by its group", nullptr, Box(0x80ffffffu), StencilMode::Off, BlendMode::Alpha, BlendMode::Alpha},
        {"pixels not read yet", &unread, Box(), StencilMode::Off, BlendMode::Alpha, BlendMode::Alpha},
        {"a glyph atlas", &glyphs, Box(), StencilMode::Off, BlendMode::Alpha, BlendMode::Alpha},
        {"added light stays added", &opaque, Box(), StencilMode::Off, BlendMode::Additive, BlendMode::Additive},
        {"a mask draws no colour", &opaque, Box(), StencilMode::WriteMask, BlendMode::Alpha, BlendMode::Alpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.AddQuad(c.texture, c.quad, c.stencil, c.given);
        ASSERT_EQ(list.batches().size(), 1u);
        EXPECT_EQ(list.batches()[0].blend, c.drawn);
        // Emptying the list makes index 0 refer to the newly added quad again. The switch is set
        // before adding because the blend mode is chosen at that moment.
        list.Reset({8, 8}, Color::Black());
        list.SetOpaqueDrawing(false);
        list.AddQuad(c.texture, c.quad, c.stencil, c.given);
        EXPECT_EQ(list.batches()[0].blend, c.given) << "with opaque drawing off";
    }
}

// A quad over texels [x0, x1] x [y0, y1] of a 16x16 picture, as texture coordinates.
DrawList::Quad TexelBox(float x0, float y0, float x1, float y1) {
    // A sixteenth is a power of two, so whole texel edges turn into coordinates without rounding.
    // The first two corners take y1, since v runs against the corner order here as it does in Box.
    const float k = 1.0f / 16.0f;
    return {DrawVertex{{0, 0}, {x0 * k, y1 * k}, 0xffffffffu}, DrawVertex{{4, 0}, {x1 * k, y1 * k}, 0xffffffffu},
            DrawVertex{{4, 4}, {x1 * k, y0 * k}, 0xffffffffu}, DrawVertex{{0, 4}, {x0 * k, y0 * k}, 0xffffffffu}};
}

// Opaque but for the texels given.
Texture SixteenSquare(std::initializer_list<std::pair<int, int>> translucent) {
    Texture t(16, 16);
    std::fill(t.rgba.begin(), t.rgba.end(), std::uint8_t{255});
    // Clears alpha alone; the colour bytes stay 255, so opacity is the sole difference between
    // these texels and the rest.
    for (const auto& [x, y] : translucent) t.Pixel(x, y)[3] = 0;
    return t;
}

// A sliced or rounded picture's middle draws unblended where every texel the filter reads is opaque.
TEST(DrawList, AQuadSamplingOnlyAnOpaqueRegionIsDrawnOpaque) {
    const Texture rounded = SixteenSquare({{0, 0}, {15, 0}, {0, 15}, {15, 15}});
    const Texture rightEdge = SixteenSquare({{15, 8}});
    struct Case {
        const char* name;
        const Texture* texture;
        DrawList::Quad quad;
        BlendMode drawn;
    };
    // The region is the smallest and largest coordinate on each axis, so running from 10 down to 6
    // equals running from 6 up to 10. Reads past the border clamp to the last texel: the quad from
    // x = 8 to 40 at rows 8 to 9 lands on the clear texel (15, 8) and must blend. The one covering
    // rows 0 to 6 stays clear of row 8 and may be opaque.
    const Case cases[] = {
        {"the middle of a picture with clear corners", &rounded, TexelBox(6, 6, 10, 10), BlendMode::Opaque},
        {"the whole picture with clear corners", &rounded, TexelBox(0, 0, 16, 16), BlendMode::Alpha},
        {"a filter tap reaches a clear corner", &rounded, TexelBox(1, 4, 12, 12), BlendMode::Alpha},
        {"mirrored coordinates", &rounded, TexelBox(10, 10, 6, 6), BlendMode::Opaque},
        {"clamped at the edge, nothing clear there", &rounded, TexelBox(8, 6, 16, 10), BlendMode::Opaque},
        {"at the edge, away from its clear texel", &rightEdge, TexelBox(8, 0, 16, 6), BlendMode::Opaque},
        {"the clear edge texel is read", &rightEdge, TexelBox(8, 6, 16, 12), BlendMode::Alpha},
        {"past the edge, clamped onto it", &rightEdge, TexelBox(8, 8, 40, 9), BlendMode::Alpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.AddQuad(c.texture, c.quad);
        ASSERT_EQ(list.batches().size(), 1u);
        EXPECT_EQ(list.batches()[0].blend, c.drawn);
    }
}

// The judgement is kept per revision: pixels changed afterwards, with the revision bumped as the
// texture's rules ask, are judged again; a picture whose GPU copy let its pixels go keeps its own.
TEST(DrawList, ATexturesOpacityFollowsItsRevision) {
    Texture t = TwoTexels(255);
    DrawList list;
    list.AddQuad(&t, Box());
    t.rgba[7] = 10;
    // Without the bump the remembered verdict would still be opaque and the second quad would hide
    // what shows through its texel of alpha 10.
    ++t.revision;
    list.AddQuad(&t, Box());
    // Both quads use the same texture but differ in blend mode, so they cannot share a batch. The
    // first keeps the verdict it was given when added.
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].blend, BlendMode::Opaque);
    EXPECT_EQ(list.batches()[1].blend, BlendMode::Alpha);

    Texture fromSource;
    fromSource.width = 2;
    fromSource.height = 1;
    fromSource.SetPixelSource([](std::vector<std::uint8_t>& rgba) {
        rgba.assign(8, 255);
        return true;
    });
    ASSERT_TRUE(fromSource.EnsurePixels());
    // Opacity is first asked for after the pixels are gone, so the verdict must have been stored
    // while they were still there. An empty array could not supply it.
    fromSource.ReleasePixels();
    ASSERT_TRUE(fromSource.rgba.empty());
    EXPECT_TRUE(fromSource.Opaque());
}

}  // namespace
}  // namespace zubo
