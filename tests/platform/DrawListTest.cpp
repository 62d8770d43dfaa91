#include "platform/DrawList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zubo {
namespace {

DrawList::Quad Box(std::uint32_t rgba = 0xffffffffu) {
    return {DrawVertex{{0, 0}, {0, 1}, rgba}, DrawVertex{{4, 0}, {1, 1}, rgba}, DrawVertex{{4, 4}, {1, 0}, rgba},
            DrawVertex{{0, 4}, {0, 0}, rgba}};
}

// Two texels; the second's alpha is given.
Texture TwoTexels(std::uint8_t alpha) {
    Texture t(2, 1);
    for (std::size_t i = 0; i < t.rgba.size(); ++i) t.rgba[i] = 255;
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
    unread.SetPixelSource([](std::vector<std::uint8_t>& rgba) {
        rgba.assign(8, 255);
        return true;
    });
    Texture glyphs = TwoTexels(255);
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
    oneCornerTranslucent[2].rgba = 0xfeffffffu;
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
        list.Reset({8, 8}, Color::Black());
        list.SetOpaqueDrawing(false);
        list.AddQuad(c.texture, c.quad, c.stencil, c.given);
        EXPECT_EQ(list.batches()[0].blend, c.given) << "with opaque drawing off";
    }
}

// The judgement is kept per revision: pixels changed afterwards, with the revision bumped as the
// texture's rules ask, are judged again; a picture whose GPU copy let its pixels go keeps its own.
TEST(DrawList, ATexturesOpacityFollowsItsRevision) {
    Texture t = TwoTexels(255);
    DrawList list;
    list.AddQuad(&t, Box());
    t.rgba[7] = 10;
    ++t.revision;
    list.AddQuad(&t, Box());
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
    fromSource.ReleasePixels();
    ASSERT_TRUE(fromSource.rgba.empty());
    EXPECT_TRUE(fromSource.Opaque());
}

}  // namespace
}  // namespace zubo
