/*
 * Runs the window loop against a real 80 x 60 GL window and a quiet engine, and checks when it
 * steps, presents and ends. Each test sets its hooks first and then calls Run, which calls the
 * given function to fill a draw list for every frame and returns the reason it ended. The hooks
 * and that function write into the test's local variables, which are compared once Run is back. A
 * component inside the engine shows from the other side that frames were stepped and that the
 * engine was shut down.
 */
#include "platform/native/WindowLoop.h"

#include "platform/Engine.h"
#include "platform/StopSignals.h"
#include "tests/native/GlSession.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

namespace zubo {
namespace {

using testing::GlSession;
using testing::PixelAt;
using testing::Rect;
using testing::Rgba;

class QuitRecorder : public Component {
public:
    int updates = 0;
    bool quit = false;
    void Update() override { ++updates; }
    void OnApplicationQuit() override { quit = true; }
};

class WindowLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the test framework skip the test body, so the tests can use
        // the renderer without checking it.
        ASSERT_TRUE(gl.renderer) << gl.error;
        recorder = &engine.CreateObject("recorder").AddComponent<QuitRecorder>();
    }
    WindowLoop Loop(WindowLoopOptions options = {}) { return WindowLoop(*gl.window, *gl.renderer, engine, options); }

    // Declared before the engine and so destroyed after it; the window and renderer outlive the
    // engine.
    GlSession gl{{80, 60}};
    Engine engine{Quiet()};
    QuitRecorder* recorder = nullptr;
};

WindowLoopOptions Uncapped(int frames) {
    WindowLoopOptions options;
    options.uncapped = true;
    // Also the safety net: a run whose own way of ending fails stops here instead of hanging the
    // test.
    options.frameLimit = frames;
    return options;
}

TEST_F(WindowLoopTest, StepsTheEngineOncePerFrameAtTheFramebufferSizeAndShutsItDown) {
    WindowLoop loop = Loop(Uncapped(5));
    std::vector<Vec2> sizes;
    const WindowLoop::End end = loop.Run([&](DrawList&, Vec2 size) { sizes.push_back(size); });
    EXPECT_EQ(end, WindowLoop::End::FrameLimit);
    EXPECT_EQ(loop.frames(), 5);
    EXPECT_EQ(recorder->updates, 5);
    EXPECT_EQ(sizes, std::vector<Vec2>(5, Vec2(80, 60)));
    EXPECT_EQ(engine.screen().size(), Vec2(80, 60));
    // Nothing in the test asks the engine to quit, so both flags come from Run itself.
    EXPECT_TRUE(recorder->quit);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(WindowLoopTest, AFrameThatDrawsWhatTheWindowShowsIsNotPresentedAgain) {
    WindowLoop loop = Loop(Uncapped(6));
    int frame = 0;
    std::vector<bool> presented;
    // Called for unpresented frames too, which is why six entries are expected from six frames.
    loop.SetAfterFrame([&](const WindowLoop::Frame& f) { presented.push_back(f.presented); });
    // Frames 1-3 show the same quad, 4 moves it, 5-6 keep it there.
    loop.Run([&](DrawList& list, Vec2 size) {
        ++frame;
        list.Reset(size, Color::Black());
        // Frame 1 has nothing on screen to match and is presented; 2 and 3 repeat x = 10 and are
        // not; 4 moves to x = 20 and is; 5 and 6 repeat it. That makes two presents in six frames.
        const float x = frame < 4 ? 10.0f : 20.0f;
        list.AddQuad(nullptr, Rect(x, 10, x + 10, 20, Rgba(0, 255, 0)));
    });
    EXPECT_EQ(presented, (std::vector<bool>{true, false, false, true, false, false}));
    EXPECT_EQ(loop.framesPresented(), 2);
}

TEST_F(WindowLoopTest, TheAfterFrameHookSeesTheBuiltListForAScreenshot) {
    WindowLoop loop = Loop(Uncapped(1));
    Texture screenshot;
    // The list is drawn inside the hook, while the frame it belongs to is still current.
    loop.SetAfterFrame([&](const WindowLoop::Frame& f) { screenshot = gl.renderer->RenderToTexture(*f.list); });
    loop.Run([](DrawList& list, Vec2 size) {
        list.Reset(size, Color::Black());
        list.AddQuad(nullptr, Rect(0, 0, 40, 60, Rgba(0, 0, 255)));
    });
    ASSERT_EQ(screenshot.width, 80);
    // The quad covers x from 0 to 40, so x = 10 is blue and x = 70 shows the opaque black
    // background.
    EXPECT_EQ(PixelAt(screenshot, 10, 10), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(screenshot, 70, 10), (std::array<int, 4>{0, 0, 0, 255}));
}

TEST_F(WindowLoopTest, TheFirstListToBePresentedIsHandedOverOnceBeforeItIs) {
    WindowLoop loop = Loop(Uncapped(3));
    int frame = 0;
    std::vector<int> handedOver;  // the frame it came in, and its quads
    loop.SetBeforeFirstPresent([&](const DrawList& list) {
        // Assigned, not appended: a second call in a later frame would overwrite {1, 1} and fail
        // the check below.
        handedOver = {frame, static_cast<int>(list.quadCount())};
        EXPECT_EQ(loop.framesPresented(), 0);
    });
    loop.Run([&](DrawList& list, Vec2 size) {
        ++frame;
        list.Reset(size, Color::Black());
        // Frame n holds n equal quads. The pixels stay the same, but the lists differ, so all
        // three frames are presented.
        for (int i = 0; i < frame; ++i) list.AddQuad(nullptr, Rect(0, 0, 10, 10, Rgba(0, 255, 0)));
    });
    EXPECT_EQ(handedOver, (std::vector<int>{1, 1}));
    EXPECT_EQ(loop.framesPresented(), 3);
}

TEST(WindowLoop, EndsWhenTheWindowClosesTheEngineQuitsOrTheCallerSaysSo) {
    struct Case {
        const char* name;
        // The frame counter comes by reference because the hooks set here read it later, during
        // Run.
        std::function<void(WindowLoop&, NativeWindow&, Engine&, const int& frame)> arrange;
        WindowLoop::End end;
        int frames;
    };
    const Case cases[] = {
        {"window closed after frame 2",
         [](WindowLoop& loop, NativeWindow& window, Engine&, const int& frame) {
             // Capturing reference parameters by reference binds to the caller's objects, so the
             // hook stays valid after this function returns.
             loop.SetAfterFrame([&window, &frame](const WindowLoop::Frame&) {
                 if (frame == 2) window.RequestClose();
             });
         },
         WindowLoop::End::WindowClosed, 2},
        {"engine quits in frame 3",
         [](WindowLoop& loop, NativeWindow&, Engine& running, const int& frame) {
             loop.SetAfterFrame([&running, &frame](const WindowLoop::Frame&) {
                 if (frame == 3) running.RequestQuit();
             });
         },
         WindowLoop::End::QuitRequested, 3},
        {"caller stops after frame 4",
         [](WindowLoop& loop, NativeWindow&, Engine&, const int& frame) {
             loop.SetStopWhen([&frame] { return frame == 4; });
         },
         WindowLoop::End::Stopped, 4},
        {"SIGTERM in frame 2",
         [](WindowLoop& loop, NativeWindow&, Engine&, const int& frame) {
             // Must come before the raise, since the default action of SIGTERM would end the whole
             // test process.
             StopSignals::Install();
             loop.SetAfterFrame([&frame](const WindowLoop::Frame&) {
                 if (frame == 2) std::raise(SIGTERM);
             });
         },
         WindowLoop::End::StopSignal, 2},
    };
    for (const Case& c : cases) {
        // Each case gets its own window and engine, because every run ends by shutting its engine
        // down.
        GlSession gl{{80, 60}};
        ASSERT_TRUE(gl.renderer) << gl.error;
        Engine fresh{Quiet()};
        auto& quits = fresh.CreateObject("recorder").AddComponent<QuitRecorder>();
        WindowLoop loop(*gl.window, *gl.renderer, fresh, Uncapped(50));
        int frame = 0;
        c.arrange(loop, *gl.window, fresh, frame);
        EXPECT_EQ(loop.Run([&frame](DrawList&, Vec2) { ++frame; }), c.end) << c.name;
        EXPECT_EQ(loop.frames(), c.frames) << c.name;
        EXPECT_TRUE(quits.quit) << c.name << ": the engine was not shut down";
        // Keeps the signal raised by one case from reaching the runs that follow in this process.
        StopSignals::Reset();
    }
}

TEST_F(WindowLoopTest, AStallIsSteppedAsATenthOfASecondAtMost) {
    WindowLoop loop = Loop(Uncapped(3));
    std::vector<float> deltas;
    loop.SetAfterFrame([&](const WindowLoop::Frame& f) {
        deltas.push_back(f.realDelta);
        // Sleeping after frame 1 makes the gap before frame 2 at least 0.25 s, which is stepped as
        // 0.1.
        if (f.number == 1) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    });
    loop.Run([](DrawList&, Vec2) {});
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_FLOAT_EQ(deltas[1], 0.1f);
    // The time cut off is dropped, not carried into frame 3.
    EXPECT_LT(deltas[2], 0.1f);
    // The engine's clock adds up the capped steps, so it falls behind real time after a stall.
    EXPECT_NEAR(engine.clock().unscaledTime(), deltas[0] + deltas[1] + deltas[2], 1e-5);
}

}  // namespace
}  // namespace zubo
