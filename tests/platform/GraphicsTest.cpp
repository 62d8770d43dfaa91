#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/SpriteRenderer.h"
#include "tests/platform/QuietEngine.h"
#include "tests/platform/SolidSprite.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zubo {
namespace {

std::array<int, 3> Rgb(const Texture& t, int x, int yFromBottom) {
    const std::uint8_t* p = t.Pixel(x, t.height - 1 - yFromBottom);
    return {p[0], p[1], p[2]};
}

// A 100 x 200 screen, a camera of half-height 5: 20 pixels per unit, the origin at (50, 100).
class GraphicsTest : public ::testing::Test {
protected:
    GraphicsTest() : engine(Options()) {
        engine.sortingLayers().SetLayers({"Default", "Top"});
        GameObject& eye = engine.CreateObject("Camera");
        eye.transform().SetLocalPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::Black();
    }
    static EngineOptions Options() {
        EngineOptions o = Quiet();
        o.screenSize = {100, 200};
        return o;
    }
    SpriteRenderer& Square(Color c, Vec3 at, const char* layer, int order) {
        GameObject& o = engine.CreateObject("Square");
        o.transform().SetLocalPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(SolidSprite(c, 8, 8));
        r.SetSortingLayerName(layer);
        r.SetSortingOrder(order);
        return r;
    }

    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(GraphicsTest, ScreenCaptureShowsTheLayerAndOrderOnTop) {
    // Red on the later layer, though made first and with the lowest order; blue over green by order.
    Square(Color::Red(), {0, 0, 0}, "Top", -10);
    Square(Color(0, 1, 0), {0.5f, 0, 0}, "Default", 0);
    Square(Color(0, 0, 1), {1.0f, 0, 0}, "Default", 1);
    const Texture shot = engine.graphics().CaptureScreen();
    ASSERT_EQ(shot.width, 100);
    ASSERT_EQ(shot.height, 200);
    EXPECT_EQ(Rgb(shot, 55, 100), (std::array<int, 3>{255, 0, 0}));  // red over green and blue
    EXPECT_EQ(Rgb(shot, 65, 100), (std::array<int, 3>{0, 0, 255}));  // blue over green
    EXPECT_EQ(Rgb(shot, 50, 130), (std::array<int, 3>{0, 0, 0}));    // above them: the background
}

TEST_F(GraphicsTest, CameraPictureFollowsTheAskedSizeAndLeavesTheScreenAlone) {
    Square(Color::Red(), {-2, 4, 0}, "Default", 0);  // near the view's top-left corner (-2.5, 5)
    const Texture picture = engine.graphics().RenderCamera(*camera, {50, 100});
    ASSERT_EQ(picture.width, 50);
    ASSERT_EQ(picture.height, 100);
    // 10 pixels per unit now: the square's centre at (5, 90) from the bottom-left.
    EXPECT_EQ(Rgb(picture, 5, 90), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Rgb(picture, 40, 10), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(engine.screen().size(), (Vec2{100, 200}));
}

TEST_F(GraphicsTest, AreaPictureShowsThatPartOfTheWorldOnlyFromTheAskedLayers) {
    // Beyond the camera's view (x up to 2.5), and a square on the top layer over part of it.
    Square(Color::Red(), {4, 0, 0}, "Default", 0);
    Square(Color(0, 0, 1), {4, 0.5f, 0}, "Top", 0);
    const Rect area{{3, -1}, {5, 2}};  // 2 x 3 units
    struct Case {
        std::vector<std::string> layers;
        std::array<int, 3> overlap;  // at (4, 0.25): both squares
    };
    for (const Case& c : {Case{{}, {0, 0, 255}}, Case{{"Default"}, {255, 0, 0}}}) {
        SCOPED_TRACE(c.layers.empty() ? "every layer" : "the default layer");
        const Texture picture = engine.graphics().RenderArea(*camera, area, {40, 60}, c.layers);
        ASSERT_EQ(picture.width, 40);
        ASSERT_EQ(picture.height, 60);
        // 20 pixels a unit: the world's (x, y) at ((x - 3) * 20, (y + 1) * 20).
        EXPECT_EQ(Rgb(picture, 20, 14), (std::array<int, 3>{255, 0, 0}));  // (4, -0.3): red alone
        EXPECT_EQ(Rgb(picture, 20, 25), c.overlap);
        EXPECT_EQ(Rgb(picture, 2, 2), (std::array<int, 3>{0, 0, 0}));  // (3.1, -0.9): the background
    }
}

// A picture from the archive has only its size until it is drawn; the first draw reads it, once.
TEST_F(GraphicsTest, PixelsWaitingInASourceAreReadWhenFirstDrawn) {
    struct Case {
        bool readable;
        std::array<int, 3> seen;
    };
    for (const Case& c : {Case{true, {255, 0, 0}}, Case{false, {0, 0, 0}}}) {
        SCOPED_TRACE(c.readable);
        auto texture = std::make_shared<Texture>();
        texture->width = texture->height = 8;
        int reads = 0;
        texture->SetPixelSource([&reads, readable = c.readable](std::vector<std::uint8_t>& rgba) {
            ++reads;
            rgba.assign(8 * 8 * 4, 255);
            for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i + 1] = rgba[i + 2] = 0;
            return readable;
        });
        auto sprite = std::make_shared<Sprite>();
        sprite->pixelSize = {8, 8};
        sprite->pixelsPerUnit = 8;
        sprite->texture = texture;
        GameObject& o = engine.CreateObject("Lazy");
        o.AddComponent<SpriteRenderer>().SetSprite(sprite);
        EXPECT_TRUE(texture->rgba.empty()) << "nothing read before a draw";

        EXPECT_EQ(Rgb(engine.graphics().CaptureScreen(), 50, 100), c.seen);
        EXPECT_EQ(Rgb(engine.graphics().CaptureScreen(), 50, 100), c.seen);
        EXPECT_EQ(reads, 1) << "read once, whether it worked or not";
        EXPECT_EQ(texture->rgba.empty(), !c.readable) << "a failed read leaves no half picture";
        engine.Destroy(o);
        engine.Step();
    }
}

}  // namespace
}  // namespace zubo
