#include "platform/native/GlDriverStart.h"

#include "tests/native/GlSession.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>

namespace zubo {
namespace {

using testing::GlSession;
using testing::Rect;
using testing::Rgba;

std::array<int, 3> DrawnPixel(GlSession& gl, std::uint32_t colour) {
    DrawList list;
    list.Reset(gl.window->framebufferSize(), Color::Black());
    list.AddQuad(nullptr, Rect(0, 0, 16, 16, colour));
    gl.renderer->Present(list);
    std::array<std::uint8_t, 4> p{};
    glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    return {p[0], p[1], p[2]};
}

// The window opened while the driver starts beside it draws, and goes on drawing once the
// driver's other display is let go.
TEST(GlDriverStart, TheWindowOpenedBesideItDrawsWhileAndAfterItGoes) {
    std::unique_ptr<GlDriverStart> driver = GlDriverStart::Begin();
    GlSession gl({16, 16});
    ASSERT_TRUE(gl.renderer) << gl.error;
    EXPECT_EQ(DrawnPixel(gl, Rgba(255, 0, 0)), (std::array<int, 3>{255, 0, 0}));
    driver.reset();
    EXPECT_EQ(DrawnPixel(gl, Rgba(0, 0, 255)), (std::array<int, 3>{0, 0, 255}));
    EXPECT_TRUE(gl.log.lines().empty()) << gl.log.lines().front();
}

}  // namespace
}  // namespace zubo
