#include "app/HeadlessSession.h"
#include "app/ScreenFollower.h"
#include "app/TempFolder.h"
#include "platform/Camera.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

namespace zubo {
namespace {

// A window the player resizes: the camera is fitted again from the scene's size each time, never
// from the size the last fit left, so going back to the first shape gives the first view again.
TEST(ScreenFollower, TheCameraFollowsEachNewScreenShapeFromTheScenesOwnSize) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    HeadlessSession::Setup setup;
    setup.dataFolder = folder.path();
    setup.screen = {1080, 1920};
    HeadlessSession session(setup);
    Engine& engine = session.engine();
    engine.StepFrames(3);
    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_FLOAT_EQ(Camera::Main()->orthographicSize, 10.0f) << "a 9:16 screen keeps the scene's size";

    struct Case {
        Vec2 screen;
        float size;
    };
    for (const Case c :
         {Case{{1920, 1080}, 10.0f}, Case{{600, 1200}, 0.5625f * 10.0f * 2.0f}, Case{{1080, 1920}, 10.0f}}) {
        engine.screen().SetSize(c.screen);
        engine.Step();
        EXPECT_NEAR(Camera::Main()->orthographicSize, c.size, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

}  // namespace
}  // namespace zubo
