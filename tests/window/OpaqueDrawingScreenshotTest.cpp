// The game's screens drawn with opaque pictures unblended and hidden quads skipped, and drawn the
// old way (everything blended, everything drawn): by the GPU and by the software rasterizer, the
// pictures must be the same to the byte.
#include "platform/Engine.h"
#include "platform/SoftwareRenderer.h"
#include "tests/app/StuckGameScript.h"
#include "tests/window/HiddenWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zubo {
namespace {

using Json = nlohmann::ordered_json;

// One screen to compare: the script that leads to it, and a name that becomes part of the test's
// name, where GoogleTest accepts only letters, digits and underscores.
struct Screen {
    const char* name;
    Json script;
};

Json Wait(float s) { return Json{{"wait", s}}; }
Json Press(const char* op) { return Json{{"press", op}}; }

Json GameOver() {
    Json script = testing::StuckGame(0);
    script["steps"] = Json::array({Wait(3.5f)});
    return script;
}

class OpaqueDrawingScreenshot : public HiddenWindowFixture<::testing::TestWithParam<Screen>> {
protected:
    // The first differing pixel, or an empty text.
    static std::string Difference(const Texture& got, const Texture& expected) {
        // Sizes are compared first, so the loop never asks the expected picture for a pixel it
        // lacks. All four bytes of a pixel must match, with no tolerance.
        if (got.width != expected.width || got.height != expected.height) return "the sizes differ";
        for (int y = 0; y < got.height; ++y)
            for (int x = 0; x < got.width; ++x)
                if (!std::equal(got.Pixel(x, y), got.Pixel(x, y) + 4, expected.Pixel(x, y)))
                    return "pixel " + std::to_string(x) + ", row " + std::to_string(y);
        return {};
    }
};

// Compares inside the callback, while the engine still holds the finished scene. Both lists are
// built from it with no step between, so a difference can come only from the way of drawing.
TEST_P(OpaqueDrawingScreenshot, LooksTheSameAsEverythingBlendedAndDrawn) {
    // A failed ASSERT in the callback returns from the callback alone, and a script that fails may
    // not reach it; the flag shows that the comparison ran to its end.
    bool compared = false;
    PlayInWindow(GetParam().script.dump(), [&](Engine& engine) {
        const Vec2 size = window->framebufferSize();
        DrawList plain;
        plain.SetOpaqueDrawing(false);
        engine.graphics().drawer().Build(engine, plain, size);
        DrawList optimised;
        engine.graphics().drawer().Build(engine, optimised, size);
        // Without an opaque batch the two lists would be blended alike and the comparison would
        // say nothing about opaque drawing.
        EXPECT_TRUE(std::any_of(optimised.batches().begin(), optimised.batches().end(),
                                [](const DrawBatch& b) { return b.blend == BlendMode::Opaque; }));

        // The renderer keeps this setting between calls, so it is set before each of the two
        // renderings.
        renderer->SetSkipHidden(false);
        const Texture gpuBefore = renderer->RenderToTexture(plain);
        renderer->SetSkipHidden(true);
        const Texture gpuAfter = renderer->RenderToTexture(optimised);
        ASSERT_GT(gpuAfter.width, 0);
        EXPECT_EQ(Difference(gpuAfter, gpuBefore), "") << "drawn by the GPU";

        SoftwareRenderer softBefore;
        softBefore.SetSkipHidden(false);
        // Left at its default setting, unlike softBefore, where skipping is turned off.
        SoftwareRenderer softAfter;
        EXPECT_EQ(Difference(softAfter.RenderToTexture(optimised), softBefore.RenderToTexture(plain)), "")
            << "drawn by the software rasterizer";
        compared = true;
    });
    EXPECT_TRUE(compared);
}

// Json::array keeps the steps a list even when there is just one. Clearing waits only 0.2 seconds
// after its second drop, so the picture is taken while the board is still changing.
INSTANTIATE_TEST_SUITE_P(
    Screens, OpaqueDrawingScreenshot,
    ::testing::Values(
        Screen{"Home", Json{{"scene", "Home"}, {"steps", Json::array({Wait(1)})}}},
        Screen{"Settings", Json{{"scene", "Home"}, {"steps", Json::array({Wait(1), Press("ButtonSetting"), Wait(1)})}}},
        Screen{"Play", Json{{"scene", "MainGame"}, {"steps", Json::array({Wait(1.5f)})}}},
        Screen{"Clearing", Json{{"scene", "MainGame"},
                                {"steps", Json::array({Wait(1), Json{{"drop", {{"tray", 1}, {"slot", {2, 2}}}}},
                                                       Json{{"drop", {{"tray", 2}, {"slot", {0, 0}}}}}, Wait(0.2f)})}}},
        Screen{"Pause",
               Json{{"scene", "MainGame"}, {"steps", Json::array({Wait(1), Press("ButtonPause"), Wait(0.6f)})}}},
        Screen{"GameOver", GameOver()}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zubo
