#include "platform/native/GlUploadThread.h"

#include "tests/native/GlSession.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <future>
#include <thread>
#include <vector>

namespace zubo {
namespace {

using testing::GlSession;
using testing::PixelAt;
using testing::Rect;

using Rgba4 = std::array<int, 4>;

Texture Filled(int size, Rgba4 colour) {
    Texture t(size, size);
    for (std::size_t i = 0; i < t.rgba.size(); ++i) t.rgba[i] = static_cast<std::uint8_t>(colour[i % 4]);
    return t;
}

std::unique_ptr<GlUploadThread> StartOn(const GlSession& gl) {
    std::string error;
    std::unique_ptr<GlUploadThread> uploads = GlUploadThread::Start(*gl.window, error);
    EXPECT_NE(uploads, nullptr) << error;
    return uploads;
}

// Work runs in the order posted, on another thread, on a context that draws into the window's
// formats: code a software rasterizer builds there is the code the window's context looks for.
TEST(GlUploadThread, RunsItsWorkInOrderOnAContextLikeTheWindows) {
    GlSession gl;
    ASSERT_TRUE(gl.renderer) << gl.error;
    const auto formats = [] {
        std::array<GLint, 3> bits{};
        glGetIntegerv(GL_RED_BITS, &bits[0]);
        glGetIntegerv(GL_ALPHA_BITS, &bits[1]);
        glGetIntegerv(GL_STENCIL_BITS, &bits[2]);
        return bits;
    };
    std::unique_ptr<GlUploadThread> uploads = StartOn(gl);
    ASSERT_TRUE(uploads);
    std::vector<int> order;
    std::thread::id ranOn;
    GLenum status = 0;
    std::array<GLint, 3> theirs{};
    uploads->Post([&] {
        order.push_back(1);
        ranOn = std::this_thread::get_id();
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        theirs = formats();
    });
    uploads->Post([&] { order.push_back(2); });
    ASSERT_TRUE(uploads->Wait()) << uploads->error();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(status, static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // Read on the window's context, still this thread's.
    EXPECT_EQ(theirs, formats());
}

// Waiting for the first piece of work does not wait for the next: the window's thread goes on
// while the thread uploads. A wait for both would hang here, which fails by the time limit.
TEST(GlUploadThread, WaitsForTheWorkRunSoFarWithoutTheRest) {
    GlSession gl;
    ASSERT_TRUE(gl.renderer) << gl.error;
    std::unique_ptr<GlUploadThread> uploads = StartOn(gl);
    ASSERT_TRUE(uploads);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool first = false;
    uploads->Post([&] { first = true; });
    uploads->Post([released] { released.wait(); });
    ASSERT_TRUE(uploads->WaitForRun(1)) << uploads->error();
    EXPECT_TRUE(first);
    release.set_value();
    EXPECT_TRUE(uploads->Wait()) << uploads->error();
}

// Run's work is done when Run returns, after the work posted before it; once the thread was told
// to finish, Run does nothing.
TEST(GlUploadThread, RunReturnsOnceItsWorkRanAfterTheWorkPostedBefore) {
    GlSession gl;
    ASSERT_TRUE(gl.renderer) << gl.error;
    std::unique_ptr<GlUploadThread> uploads = StartOn(gl);
    ASSERT_TRUE(uploads);
    std::vector<int> order;
    uploads->Post([&] { order.push_back(1); });
    EXPECT_TRUE(uploads->Run([&] { order.push_back(glGetString(GL_VERSION) != nullptr ? 2 : -2); }));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(uploads->posted(), 2u);
    uploads->Post([&] { order.push_back(3); });
    ASSERT_TRUE(uploads->Wait()) << uploads->error();
    EXPECT_FALSE(uploads->Run([&] { order.push_back(4); }));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// A window whose first frame never comes (closed at once) still lets its upload thread go, by
// waiting or by destroying it; a hang here fails the test by its time limit.
TEST(GlUploadThread, AThreadGivenNoWorkEndsAndANewOneWorks) {
    GlSession gl;
    ASSERT_TRUE(gl.renderer) << gl.error;
    std::unique_ptr<GlUploadThread> waited = StartOn(gl);
    ASSERT_TRUE(waited);
    EXPECT_FALSE(waited->Wait());
    waited.reset();
    std::unique_ptr<GlUploadThread> idle = StartOn(gl);
    ASSERT_TRUE(idle);
    idle.reset();
    std::unique_ptr<GlUploadThread> next = StartOn(gl);
    ASSERT_TRUE(next);
    bool ran = false;
    next->Post([&] { ran = true; });
    EXPECT_TRUE(next->Wait()) << next->error();
    EXPECT_TRUE(ran);
}

// The first frame's pictures are uploaded before it is drawn, on the upload thread's shared
// context or, without one, on the window's; either way the frame then draws them without
// uploading again, and the warm-up draw leaves nothing behind. With the thread, the shaders are
// compiled on its context too, and draw on the window's after that context is gone.
class GlRendererPrepare : public ::testing::TestWithParam<bool> {};

TEST_P(GlRendererPrepare, UploadsTheListsPicturesAndTheFrameDrawsThem) {
    GlSession gl({32, 16});
    ASSERT_TRUE(gl.renderer) << gl.error;
    std::unique_ptr<GlUploadThread> uploads = GetParam() ? StartOn(gl) : nullptr;
    ASSERT_EQ(uploads != nullptr, GetParam());
    if (uploads) gl.renderer = GlRenderer::Create(gl.log, gl.error, uploads.get());
    ASSERT_TRUE(gl.renderer) << gl.error;
    const Texture red = Filled(8, {255, 0, 0, 255});
    const Texture green = Filled(8, {0, 255, 0, 255});
    DrawList list;
    list.Reset(gl.window->framebufferSize(), Color::Black());
    list.AddQuad(&red, Rect(0, 0, 16, 16));
    list.AddQuad(&green, Rect(16, 0, 32, 16));

    gl.renderer->Prepare(list, uploads.get());
    EXPECT_EQ(gl.renderer->cachedTextureCount(), 2u);
    EXPECT_TRUE(gl.log.lines().empty()) << gl.log.lines().front();

    gl.renderer->Present(list);
    std::vector<std::uint8_t> window(32u * 16u * 4u);
    glReadPixels(0, 0, 32, 16, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
    const auto at = [&](int x, int y) {
        const std::uint8_t* p = &window[(static_cast<std::size_t>(y) * 32u + static_cast<std::size_t>(x)) * 4u];
        return Rgba4{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(0, 0), (Rgba4{255, 0, 0}));
    EXPECT_EQ(at(15, 15), (Rgba4{255, 0, 0}));
    EXPECT_EQ(at(16, 0), (Rgba4{0, 255, 0}));
    EXPECT_EQ(at(31, 15), (Rgba4{0, 255, 0}));
    EXPECT_EQ(gl.renderer->cachedTextureCount(), 2u);
    EXPECT_EQ(PixelAt(gl.renderer->RenderToTexture(list), 20, 8), (Rgba4{0, 255, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(Uploads, GlRendererPrepare, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "OnTheUploadThread" : "OnTheWindowsThread"; });

}  // namespace
}  // namespace zubo
