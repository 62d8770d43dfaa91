/*
 * Draws small lists through the GL renderer and checks single pixels or whole pictures against
 * worked values. A table covers placement, sampling, blending and masks; the other tests cover the
 * texture cache, very long lists, hidden-quad skipping, and the window against the off-screen
 * picture. Each test opens its own GlSession, fills a DrawList that points at its textures, and
 * calls RenderToTexture or Present. Textures therefore have to stay in place until the last
 * drawing of their list, and pixels are counted from the bottom-left.
 */
#include "tests/native/GlSession.h"
#include "tests/platform/LayeredScene.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace zubo {
namespace {

using testing::GlSession;
using testing::Near;
using testing::PixelAt;
using testing::Rect;
using testing::Rgba;
using testing::Show;

using Rgba4 = std::array<int, 4>;
constexpr Rgba4 kBlack{0, 0, 0, 255};
constexpr Rgba4 kRed{255, 0, 0, 255};
constexpr Rgba4 kGreen{0, 255, 0, 255};
constexpr Rgba4 kBlue{0, 0, 255, 255};

// Texels are given row by row from the top; texel i fills bytes 4i to 4i + 3. There must be no
// more of them than w * h, or the writes run past the picture.
Texture Solid(int w, int h, std::vector<Rgba4> texels) {
    Texture t(w, h);
    for (std::size_t i = 0; i < texels.size(); ++i)
        for (std::size_t c = 0; c < 4; ++c) t.rgba[i * 4 + c] = static_cast<std::uint8_t>(texels[i][c]);
    return t;
}

struct Expect {
    int x, y;  // from the bottom-left
    Rgba4 rgba;
};

// One list and the pixels it must give on a 32 x 32 target. The list is already reset to the clear
// colour when build receives it, so build adds quads and nothing else.
struct PixelCase {
    const char* name;
    Color clear;
    // Textures go into the deque, which outlives the list.
    std::function<void(DrawList&, std::deque<Texture>&)> build;
    std::vector<Expect> expect;
};

// GoogleTest finds this by its argument type and prints the case's name in place of the raw bytes
// of the struct.
void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.name; }

const std::vector<PixelCase>& PixelCases() {
    // Built on the first call and kept, so the reference handed out stays valid for the whole run.
    static const std::vector<PixelCase> cases = {
        {"QuadLandsOnItsPixelsFromTheBottomLeft",
         Color::Black(),
         [](DrawList& l, auto&) { l.AddQuad(nullptr, Rect(4, 2, 12, 6, Rgba(255, 0, 0))); },
         {{4, 2, kRed},
          {11, 5, kRed},
          {3, 2, kBlack},
          {12, 5, kBlack},
          {4, 1, kBlack},
          {4, 6, kBlack},
          {20, 25, kBlack}}},
        // Texels red, green (top row), blue, white; the tint halves green. The corners show one
        // texel each (clamped to the edge); the middle pixel mixes all four with weights from
        // texel centres at (i + 0.5) / 2.
        {"TextureIsSampledBilinearlyTimesTheTint",
         Color::Black(),
         [](DrawList& l, auto& textures) {
             // The centre of pixel (8, 8) lies at 8.5 of 16, which gives the right column and the
             // top row a weight of 0.5625 each. Green comes from the green and the white texel,
             // 0.3164 + 0.2461 = 0.5625, and times the tint's 128 that is 72.
             textures.push_back(Solid(2, 2, {kRed, kGreen, kBlue, {255, 255, 255, 255}}));
             l.AddQuad(&textures.back(), Rect(0, 0, 16, 16, Rgba(255, 128, 255)));
         },
         {{0, 15, kRed},
          {15, 15, {0, 128, 0, 255}},
          {0, 0, kBlue},
          {15, 0, {255, 128, 255, 255}},
          {8, 8, {125, 72, 112, 255}}}},
        {"TextureAlphaIsPremultipliedOnUpload",
         Color::Black(),
         [](DrawList& l, auto& textures) {
             // Red 255 at alpha 128 is stored as 128 and added over black as it is. Multiplying by
             // alpha a second time while blending would give 64.
             textures.push_back(Solid(1, 1, {{255, 0, 0, 128}}));
             l.AddQuad(&textures.back(), Rect(0, 0, 32, 32));
         },
         {{10, 10, {128, 0, 0, 255}}}},
        {"AlphaBlendsOverTheClearColour",
         Color(0, 0, 1, 1),
         [](DrawList& l, auto&) { l.AddQuad(nullptr, Rect(0, 0, 16, 32, Rgba(255, 255, 255, 128))); },
         {{4, 4, {128, 128, 255, 255}}, {20, 4, kBlue}}},
        // Over a transparent clear: blue at half, then red at half: premultiplied (128, 0, 64, 192),
        // read back straight.
        {"LayersOverATransparentClearReadBackStraight",
         Color::Clear(),
         [](DrawList& l, auto&) {
             l.AddQuad(nullptr, Rect(0, 0, 32, 32, Rgba(0, 0, 255, 128)));
             // Reading back divides by the alpha of 192: red 128 * 255 / 192 = 170 and blue 64 *
             // 255 / 192 = 85.
             l.AddQuad(nullptr, Rect(0, 0, 16, 32, Rgba(255, 0, 0, 128)));
         },
         {{4, 4, {170, 0, 85, 192}}, {20, 4, {0, 0, 255, 128}}}},
        {"AdditiveAddsColourTimesAlpha",
         Color(64.0f / 255.0f, 0, 0, 1),
         [](DrawList& l, auto&) {
             // On the left, red goes from 64 to 64 + 128 = 192. On the right, alpha 128 halves
             // what is added, giving 64 + 64 = 128 red and 64 green. The alpha of the target stays
             // at 255.
             l.AddQuad(nullptr, Rect(0, 0, 16, 32, Rgba(128, 128, 0)), StencilMode::Off, BlendMode::Additive);
             l.AddQuad(nullptr, Rect(16, 0, 32, 32, Rgba(128, 128, 0, 128)), StencilMode::Off, BlendMode::Additive);
         },
         {{4, 4, {192, 128, 0, 255}}, {20, 4, {128, 64, 0, 255}}}},
        {"InsideAndOutsideTheMask",
         Color::Black(),
         [](DrawList& l, auto&) {
             // One mask serves both quads below. Its edge at 16 belongs to the outside: pixel 15
             // is red and pixel 16 green.
             l.AddQuad(nullptr, Rect(0, 0, 16, 32), StencilMode::WriteMask);
             l.AddQuad(nullptr, Rect(0, 0, 32, 32, Rgba(255, 0, 0)), StencilMode::Inside);
             l.AddQuad(nullptr, Rect(0, 0, 32, 32, Rgba(0, 255, 0)), StencilMode::Outside);
         },
         {{4, 4, kRed}, {15, 31, kRed}, {16, 4, kGreen}, {28, 28, kGreen}}},
        {"AMaskDrawsNoColour",
         Color::Black(),
         [](DrawList& l, auto&) { l.AddQuad(nullptr, Rect(0, 0, 32, 32), StencilMode::WriteMask); },
         {{4, 4, kBlack}, {28, 28, kBlack}}},
        // Left third: vertex alpha 0.55 masks. Middle: 0.43 does not. Right: texture alpha 0.78
        // times vertex alpha 0.63 is 0.49, which does not either.
        {"AMaskHoldsWhereTextureTimesVertexAlphaPassesHalf",
         Color::Black(),
         [](DrawList& l, auto& textures) {
             textures.push_back(Solid(1, 1, {{255, 255, 255, 200}}));
             l.AddQuad(nullptr, Rect(0, 0, 10, 32, Rgba(255, 255, 255, 140)), StencilMode::WriteMask);
             l.AddQuad(nullptr, Rect(10, 0, 20, 32, Rgba(255, 255, 255, 110)), StencilMode::WriteMask);
             // Either alpha would pass half by itself, so a test on just one of them would let
             // this quad mask and turn pixel (26, 4) red.
             l.AddQuad(&textures.back(), Rect(20, 0, 32, 32, Rgba(255, 255, 255, 160)), StencilMode::WriteMask);
             l.AddQuad(nullptr, Rect(0, 0, 32, 32, Rgba(255, 0, 0)), StencilMode::Inside);
         },
         {{4, 4, kRed}, {14, 4, kBlack}, {26, 4, kBlack}}},
        // Two mask batches in a row build one mask; a mask after drawing starts a new one.
        {"ConsecutiveMasksAddUpAndALaterMaskStartsAfresh",
         Color::Black(),
         [](DrawList& l, auto& textures) {
             textures.push_back(Solid(1, 1, {{255, 255, 255, 255}}));
             l.AddQuad(nullptr, Rect(0, 0, 8, 32), StencilMode::WriteMask);
             // The texture keeps this quad out of the batch before it, which makes two mask
             // batches in a row.
             l.AddQuad(&textures.back(), Rect(8, 0, 16, 32), StencilMode::WriteMask);
             l.AddQuad(nullptr, Rect(0, 0, 32, 32, Rgba(255, 0, 0)), StencilMode::Inside);
             // This mask follows a drawn quad and so replaces the first one: green reaches just
             // the strip from 24 on, and the red drawn earlier stays.
             l.AddQuad(nullptr, Rect(24, 0, 32, 32), StencilMode::WriteMask);
             l.AddQuad(nullptr, Rect(0, 0, 32, 32, Rgba(0, 255, 0)), StencilMode::Inside);
         },
         {{4, 4, kRed}, {12, 4, kRed}, {20, 4, kBlack}, {28, 4, kGreen}}},
        {"BatchesDrawInListOrder",
         Color::Black(),
         [](DrawList& l, auto& textures) {
             // The textured quad between two plain ones makes three batches. Sorting them by
             // texture would put blue under green at (17, 17).
             textures.push_back(Solid(1, 1, {{255, 255, 255, 255}}));
             l.AddQuad(nullptr, Rect(0, 0, 20, 20, Rgba(255, 0, 0)));
             l.AddQuad(&textures.back(), Rect(10, 10, 30, 30, Rgba(0, 255, 0)));
             l.AddQuad(nullptr, Rect(15, 15, 25, 25, Rgba(0, 0, 255)));
         },
         {{5, 5, kRed}, {12, 12, kGreen}, {17, 17, kBlue}, {27, 27, kGreen}}},
    };
    return cases;
}

class GlRendererPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(GlRendererPixels, RenderToTexture) {
    GlSession gl;
    ASSERT_TRUE(gl.renderer) << gl.error;
    const PixelCase& c = GetParam();
    // A deque keeps its elements in place when more are pushed, so pointers already given to the
    // list stay valid; a vector could move them.
    std::deque<Texture> textures;
    DrawList list;
    list.Reset({32, 32}, c.clear);
    c.build(list, textures);
    const Texture picture = gl.renderer->RenderToTexture(list);
    // The size is asserted first because the loop below reads pixels at fixed places.
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 32);
    for (const Expect& e : c.expect) {
        const Rgba4 got = PixelAt(picture, e.x, e.y);
        // A difference of 3 is let through, which leaves room for rounding in filtering and
        // blending.
        EXPECT_TRUE(Near(got, e.rgba, 3))
            << "at (" << e.x << "," << e.y << "): " << Show(got) << ", expected " << Show(e.rgba);
    }
    EXPECT_TRUE(gl.log.lines().empty()) << gl.log.lines().front();
}

// The case names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GlRendererPixels, ::testing::ValuesIn(PixelCases()),
                         [](const auto& param) { return std::string(param.param.name); });

// Opaque quads drawn with blending off, and hidden quads left out, give the same pixels as
// blending and drawing everything: in a picture and in the window.
TEST(GlRenderer, OpaqueDrawingAndSkippingHiddenQuadsLeaveThePictureAsItWas) {
    GlSession gl({96, 160});
    ASSERT_TRUE(gl.renderer) << gl.error;
    std::deque<Texture> textures;
    DrawList plain;
    // The reference is drawn with both shortcuts off: opaque drawing is switched off on the list
    // before the scene is built into it, skipping on the renderer just for this drawing.
    plain.SetOpaqueDrawing(false);
    testing::BuildLayeredScene(plain, textures);
    DrawList optimised;
    testing::BuildLayeredScene(optimised, textures);
    gl.renderer->SetSkipHidden(false);
    const Texture expected = gl.renderer->RenderToTexture(plain);
    gl.renderer->SetSkipHidden(true);
    const Texture got = gl.renderer->RenderToTexture(optimised);
    ASSERT_EQ(got.width, 96);
    ASSERT_EQ(got.rgba.size(), expected.rgba.size());
    // The sizes were compared above, so both pictures can be read at the same places. The first
    // difference ends the test.
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            ASSERT_EQ(PixelAt(got, x, y), PixelAt(expected, x, y)) << "at " << x << ", " << y;
    // Drawing to the window in between must leave nothing behind that changes the next off-screen
    // picture, which is compared byte for byte.
    gl.renderer->Present(optimised);
    EXPECT_EQ(gl.renderer->RenderToTexture(optimised).rgba, expected.rgba);
    EXPECT_TRUE(gl.log.lines().empty());
}

TEST(GlRenderer, ATextureWhoseRevisionChangedIsUploadedAgain) {
    GlSession gl;
    ASSERT_TRUE(gl.renderer) << gl.error;
    Texture texture = Solid(1, 1, {kRed});
    DrawList list;
    list.Reset({8, 8}, Color::Black());
    list.AddQuad(&texture, Rect(0, 0, 8, 8));
    ASSERT_EQ(PixelAt(gl.renderer->RenderToTexture(list), 4, 4), kRed);

    // The list is not rebuilt and still points at the same texture; the raised revision is what
    // tells the renderer that the pixels are new.
    texture.rgba = {0, 255, 0, 255};
    ++texture.revision;
    EXPECT_EQ(PixelAt(gl.renderer->RenderToTexture(list), 4, 4), kGreen);

    // A new size too: left texel blue, right texel white, drawn over the left half and right half.
    texture.width = 2;
    texture.rgba = {0, 0, 255, 255, 255, 255, 255, 255};
    ++texture.revision;
    const Texture picture = gl.renderer->RenderToTexture(list);
    // The outermost pixels lie beyond the texel centres, where sampling is clamped, so each shows
    // one texel unmixed.
    EXPECT_EQ(PixelAt(picture, 0, 4), kBlue);
    EXPECT_EQ(PixelAt(picture, 7, 4), (Rgba4{255, 255, 255, 255}));
    // Three uploads of one texture still make one entry: a new revision replaces the old upload.
    EXPECT_EQ(gl.renderer->cachedTextureCount(), 1u);
}

// Past 16384 quads the 16-bit indices run out and the draws continue from a moved base; batches
// that straddle that point must still land every quad. Each pixel gets its own quad and colour.
TEST(GlRenderer, ListsOfMoreQuadsThanOneDrawReachAllLand) {
    // Four vertices a quad use up the 65536 values of a 16-bit index after 16384 quads, so 20480
    // quads reach well past that point.
    constexpr int kWidth = 160, kHeight = 128;  // 20480 quads
    GlSession gl({kWidth, kHeight});
    ASSERT_TRUE(gl.renderer) << gl.error;
    Texture white = Solid(1, 1, {{255, 255, 255, 255}});
    DrawList list;
    // On a transparent clear a quad that was lost shows as alpha 0 and cannot pass for a drawn
    // one.
    list.Reset({kWidth, kHeight}, Color::Clear());
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const float x = static_cast<float>(i % kWidth), y = static_cast<float>(i / kWidth);
        // A new batch every 1000 quads, so one batch crosses 16384.
        const Texture* texture = (i / 1000) % 2 == 0 ? nullptr : &white;
        // The low and the high byte of i go into red and green, so each quad has its own colour:
        // quad 16384 is (0, 64, 200). A quad drawn in the wrong place is noticed too.
        list.AddQuad(texture, Rect(x, y, x + 1, y + 1, Rgba(i & 255, (i >> 8) & 255, 200)));
    }
    // The batch that crosses the limit holds quads 16000 to 16999 and is the seventeenth. Fewer
    // batches would mean that the texture changes did not split the list as planned.
    ASSERT_GT(list.batches().size(), 16u);
    const Texture picture = gl.renderer->RenderToTexture(list);
    int wrong = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const Rgba4 expected{i & 255, (i >> 8) & 255, 200, 255};
        // The counter goes up on mismatches alone and is evaluated for each of them, so the total
        // is complete although just the first five are reported.
        if (PixelAt(picture, i % kWidth, i / kWidth) != expected && ++wrong <= 5)
            ADD_FAILURE() << "quad " << i << " shows " << Show(PixelAt(picture, i % kWidth, i / kWidth));
    }
    EXPECT_EQ(wrong, 0);
}

// Age is counted in drawn frames, not in time. The dropped texture must survive 60 frames without
// use and be gone after 150, while the one drawn in each frame stays.
TEST(GlRenderer, UploadsNotDrawnForAboutTwoSecondsOfFramesAreFreed) {
    GlSession gl;
    ASSERT_TRUE(gl.renderer) << gl.error;
    Texture kept = Solid(1, 1, {kRed});
    Texture dropped = Solid(1, 1, {kGreen});
    DrawList both, one;
    both.Reset({4, 4}, Color::Black());
    both.AddQuad(&kept, Rect(0, 0, 2, 4));
    both.AddQuad(&dropped, Rect(2, 0, 4, 4));
    one.Reset({4, 4}, Color::Black());
    one.AddQuad(&kept, Rect(0, 0, 4, 4));
    gl.renderer->RenderToTexture(both);
    EXPECT_EQ(gl.renderer->cachedTextureCount(), 2u);
    for (int frame = 0; frame < 60; ++frame) gl.renderer->RenderToTexture(one);
    EXPECT_EQ(gl.renderer->cachedTextureCount(), 2u) << "one second unused is not long enough to free it";
    for (int frame = 0; frame < 90; ++frame) gl.renderer->RenderToTexture(one);
    EXPECT_EQ(gl.renderer->cachedTextureCount(), 1u);
    // Freed and drawn again, it comes back with its pixels.
    EXPECT_EQ(PixelAt(gl.renderer->RenderToTexture(both), 3, 1), kGreen);
}

TEST(GlRenderer, ATextureWithoutPixelsIsDrawnAsPlainColourAndReportedOnce) {
    GlSession gl;
    ASSERT_TRUE(gl.renderer) << gl.error;
    // It has a size but neither pixels nor a source to read them from.
    Texture empty;
    empty.width = 4;
    empty.height = 4;  // headless sprites carry a size but no pixels
    DrawList list;
    list.Reset({8, 8}, Color::Black());
    list.AddQuad(&empty, Rect(0, 0, 8, 8, Rgba(0, 0, 255)));
    // The quad keeps its vertex colour, as if it had been added without a texture.
    EXPECT_EQ(PixelAt(gl.renderer->RenderToTexture(list), 4, 4), kBlue);
    gl.renderer->RenderToTexture(list);
    // The second drawing must not add another line, or such a sprite would fill the log frame by
    // frame.
    EXPECT_EQ(gl.log.lines().size(), 1u);
    EXPECT_EQ(gl.renderer->cachedTextureCount(), 0u);
}

TEST(GlRenderer, PresentDrawsIntoTheWindowWhatRenderToTextureReturns) {
    GlSession gl({48, 40});
    ASSERT_TRUE(gl.renderer) << gl.error;
    Texture texture = Solid(2, 2, {kRed, kGreen, kBlue, {255, 255, 255, 255}});
    DrawList list;
    list.Reset(gl.window->framebufferSize(), Color(0.2f, 0.3f, 0.4f, 1));
    list.AddQuad(&texture, Rect(3, 5, 30, 37, Rgba(255, 200, 255)));
    list.AddQuad(nullptr, Rect(10, 0, 20, 20), StencilMode::WriteMask);
    list.AddQuad(nullptr, Rect(0, 0, 48, 40, Rgba(255, 255, 0, 100)), StencilMode::Inside, BlendMode::Additive);
    // The off-screen picture is made first, so that Present is the last drawing before the window
    // is read.
    const Texture offscreen = gl.renderer->RenderToTexture(list);

    gl.renderer->Present(list);
    std::vector<std::uint8_t> window(48u * 40u * 4u);
    // Four bytes a pixel keep each row at a multiple of four bytes, so the rows follow one another
    // without padding.
    glReadPixels(0, 0, 48, 40, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x) {
            const std::uint8_t* w = &window[(static_cast<std::size_t>(y) * 48u + static_cast<std::size_t>(x)) * 4u];
            const Rgba4 inWindow{w[0], w[1], w[2], 255};
            Rgba4 picture = PixelAt(offscreen, x, y);
            picture[3] = 255;  // the window may have no alpha channel
            // The window and the off-screen target may round differently, so one step per channel
            // is allowed. All differing pixels are counted, but five at most are reported.
            if (!Near(inWindow, picture, 1) && ++differing <= 5)
                ADD_FAILURE() << "(" << x << "," << y << "): window " << Show(inWindow) << ", picture "
                              << Show(picture);
        }
    EXPECT_EQ(differing, 0);
}

// A picture from the archive is held once: on the GPU after its upload. Freed there after two
// seconds unused, it is read again from its source when it is next drawn.
TEST(GlRenderer, APictureThatCanBeReadAgainKeepsItsPixelsOnlyOnTheGpu) {
    GlSession gl;
    ASSERT_TRUE(gl.renderer) << gl.error;
    Texture picture;
    picture.width = picture.height = 1;
    int reads = 0;
    // Stands in for reading from the archive and counts its calls, so the test can tell a fresh
    // read from the reuse of an upload.
    picture.SetPixelSource([&reads](std::vector<std::uint8_t>& rgba) {
        ++reads;
        rgba = {0, 0, 255, 255};
        return true;
    });
    DrawList shown, other;
    shown.Reset({4, 4}, Color::Black());
    shown.AddQuad(&picture, Rect(0, 0, 4, 4));
    other.Reset({4, 4}, Color::Black());

    EXPECT_EQ(PixelAt(gl.renderer->RenderToTexture(shown), 2, 2), kBlue);
    // The renderer has emptied the pixels after uploading them, so the next drawing has to work
    // from the GPU copy.
    EXPECT_TRUE(picture.rgba.empty());
    EXPECT_EQ(PixelAt(gl.renderer->RenderToTexture(shown), 2, 2), kBlue);
    EXPECT_EQ(reads, 1) << "an upload that is up to date needs no pixels";

    // The <= makes this one frame more than the cache keeps an unused upload.
    for (std::uint64_t frame = 0; frame <= GlTextureCache::kKeepFrames; ++frame) gl.renderer->RenderToTexture(other);
    ASSERT_EQ(gl.renderer->cachedTextureCount(), 0u);
    // The upload is gone and rgba is empty, so the blue can come from nowhere but a second call to
    // the source.
    EXPECT_EQ(PixelAt(gl.renderer->RenderToTexture(shown), 2, 2), kBlue);
    EXPECT_EQ(reads, 2);
}

// A target without area must give an empty picture and still return normally, as happens when a
// window has no size.
TEST(GlRenderer, AnEmptyTargetGivesAnEmptyPicture) {
    GlSession gl;
    ASSERT_TRUE(gl.renderer) << gl.error;
    DrawList list;
    list.Reset({0, 0}, Color::Black());
    const Texture picture = gl.renderer->RenderToTexture(list);
    EXPECT_EQ(picture.width, 0);
    EXPECT_TRUE(picture.rgba.empty());
}

}  // namespace
}  // namespace zubo
