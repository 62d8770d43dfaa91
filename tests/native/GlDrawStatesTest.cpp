/*
 * Checks that the kinds of draw a list needs can be read from the list, and that preparing them on
 * the GPU before the first frame leaves nothing visible. The first test compares the collected
 * states without opening a window. The second prepares a renderer in one of three ways, presents
 * the list, reads the window back and compares it with the same list drawn off-screen. Prepare
 * comes before Present each time and is handed whatever was built ahead.
 */
#include "platform/native/GlDrawStates.h"

#include "platform/native/GlUploadThread.h"
#include "tests/native/GlSession.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <vector>

namespace zubo {
namespace {

using testing::GlSession;
using testing::Rect;
using testing::Rgba;
using State = GlDrawStates::State;

// Every texel is (0, 40, 80, 255): i % 4 is the channel, and channel 3 is the opaque alpha. The
// flag leaves the texels as they are, yet the expected states below show that it is enough to have
// the picture blended.
Texture Picture(int width, int height, bool whiteWithAlpha = false) {
    Texture t(width, height);
    for (std::size_t i = 0; i < t.rgba.size(); ++i)
        t.rgba[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : 40 * (i % 4));
    t.whiteWithAlpha = whiteWithAlpha;
    return t;
}

// The driver builds code per blending, stencil, texel format and power-of-two sides: pictures
// alike in those share a state, whatever their size or order. Fully opaque pictures draw unblended.
TEST(GlDrawStates, OneStatePerKindOfDrawInTheOrderFirstUsed) {
    const Texture wide = Picture(288, 512);
    const Texture square = Picture(160, 160);
    const Texture otherSquare = Picture(96, 96);
    const Texture text = Picture(512, 512, true);
    const Texture pot = Picture(64, 256);
    DrawList list;
    list.Reset({64, 64}, Color::Black());
    list.AddQuad(&wide, Rect(0, 0, 8, 8));
    list.AddQuad(&square, Rect(0, 0, 8, 8));
    list.AddQuad(&otherSquare, Rect(0, 0, 8, 8));
    list.AddQuad(nullptr, Rect(0, 0, 8, 8));
    list.AddQuad(&pot, Rect(0, 0, 8, 8));
    list.AddQuad(&text, Rect(0, 0, 8, 8));
    // A mask is listed as Alpha even though its picture is opaque.
    list.AddQuad(&square, Rect(0, 0, 8, 8), StencilMode::WriteMask);
    list.AddQuad(&text, Rect(0, 0, 8, 8), StencilMode::Inside);
    list.AddQuad(&square, Rect(0, 0, 8, 8), StencilMode::Off, BlendMode::Additive);
    list.AddQuad(&wide, Rect(0, 0, 8, 8));

    const GlDrawStates states(list);
    // Each row holds blending, stencil, the white-with-alpha flag, then whether width and height
    // are powers of two: 288 x 512 gives false, true. Ten quads leave seven rows: 96 x 96 repeats
    // 160 x 160, the last quad repeats the first, and 64 x 256 shares its row with the quad that
    // has no texture.
    const std::vector<State> expected = {
        {BlendMode::Opaque, StencilMode::Off, false, false, true},
        {BlendMode::Opaque, StencilMode::Off, false, false, false},
        {BlendMode::Opaque, StencilMode::Off, false, true, true},
        {BlendMode::Alpha, StencilMode::Off, true, true, true},
        {BlendMode::Alpha, StencilMode::WriteMask, false, false, false},
        {BlendMode::Alpha, StencilMode::Inside, true, true, true},
        {BlendMode::Additive, StencilMode::Off, false, false, false},
    };
    EXPECT_EQ(states.states(), expected);
}

// The warm-up quads of every state, masks and additive ones included, leave no trace, whether
// drawn here alone, half of them on the upload thread, or half built ahead there from a list laid
// out like it, behind the renderer's shaders compiled there as the game does: the window then
// shows what the same list draws off-screen.
enum class WarmUp { Here, Split, Ahead };

class GlPreparedFrame : public ::testing::TestWithParam<WarmUp> {};

TEST_P(GlPreparedFrame, ShowsWhatTheListDraws) {
    GlSession gl({32, 32});
    ASSERT_TRUE(gl.renderer) << gl.error;
    const Texture wide = Picture(24, 16);
    const Texture text = Picture(16, 16, true);
    DrawList list;
    list.Reset(gl.window->framebufferSize(), Color(0.1f, 0.2f, 0.3f, 1.0f));
    list.AddQuad(&wide, Rect(0, 0, 32, 32, Rgba(255, 255, 255, 200)));
    list.AddQuad(nullptr, Rect(4, 4, 20, 20), StencilMode::WriteMask);
    list.AddQuad(&text, Rect(0, 0, 32, 32, Rgba(255, 128, 0)), StencilMode::Inside);
    list.AddQuad(nullptr, Rect(8, 8, 30, 30, Rgba(0, 90, 0, 128)), StencilMode::Off, BlendMode::Additive);

    std::string error;
    std::unique_ptr<GlUploadThread> uploads =
        GetParam() == WarmUp::Here ? nullptr : GlUploadThread::Start(*gl.window, error);
    // A missing thread is right for Here; for the other two ways it means that starting it failed.
    ASSERT_EQ(uploads == nullptr, GetParam() == WarmUp::Here) << error;
    GlRenderer::States ahead;
    if (GetParam() == WarmUp::Ahead) {
        // Replaces the session's renderer with one that was given the upload thread, before
        // BuildAhead is handed the same thread.
        gl.renderer = GlRenderer::Create(gl.log, gl.error, uploads.get());
        ASSERT_TRUE(gl.renderer) << gl.error;
        ahead = GlRenderer::BuildAhead(list, *uploads);
        // The four quads differ in blending, stencil or texture kind and so need four states, of
        // which half are built ahead.
        EXPECT_EQ(ahead.size(), 2u);
    }
    gl.renderer->Prepare(list, uploads.get(), ahead);
    gl.renderer->Present(list);
    std::vector<std::uint8_t> window(32u * 32u * 4u);
    // The window is read before RenderToTexture draws elsewhere, while Present's result is still
    // what glReadPixels sees.
    glReadPixels(0, 0, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
    const Texture offscreen = gl.renderer->RenderToTexture(list);
    ASSERT_EQ(offscreen.width, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Rows come from the bottom up with four bytes a pixel: pixel (3, 2) starts at byte (2
            // * 32 + 3) * 4 = 268.
            const std::uint8_t* w = &window[(static_cast<std::size_t>(y) * 32u + static_cast<std::size_t>(x)) * 4u];
            const std::array<int, 4> seen = testing::PixelAt(offscreen, x, y);
            // Alpha is left out of the comparison, and the first differing pixel ends the test.
            ASSERT_EQ((std::array<int, 3>{w[0], w[1], w[2]}), (std::array<int, 3>{seen[0], seen[1], seen[2]}))
                << "at " << x << "," << y;
        }
    // The streamed part runs on failure alone, so front() is not called on an empty log.
    EXPECT_TRUE(gl.log.lines().empty()) << gl.log.lines().front();
}

INSTANTIATE_TEST_SUITE_P(WarmUps, GlPreparedFrame, ::testing::Values(WarmUp::Here, WarmUp::Split, WarmUp::Ahead),
                         [](const auto& param) {
                             // These names become the endings of the test names, which GoogleTest
                             // requires to be unique.
                             return param.param == WarmUp::Here    ? "AllHere"
                                    : param.param == WarmUp::Split ? "HalfOnTheUploadThread"
                                                                   : "HalfBuiltAhead";
                         });

}  // namespace
}  // namespace zubo
