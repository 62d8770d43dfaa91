// The game drawn by the GPU in a real window (a virtual display under test): a scripted game's
// last frame shows the board's slots and the placed cells where the board has them, world sprites
// keep their sorting order, and text comes out as glyphs.
#include "app/SceneLookup.h"
#include "board/Board.h"
#include "board/CellMold.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "platform/native/GlRenderer.h"
#include "platform/native/NativeWindow.h"
#include "session/GameController.h"
#include "tests/platform/SolidSprite.h"
#include "tests/window/HiddenWindowFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zubo {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const Texture& t, Vec2 screen) {
    const int x = std::clamp(static_cast<int>(screen.x), 0, t.width - 1);
    const int y = std::clamp(t.height - 1 - static_cast<int>(screen.y), 0, t.height - 1);
    const std::uint8_t* p = t.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

class WindowScreenshotTest : public HiddenWindowFixture<> {
protected:
};

// Where a slot's picture shows a wooden cell (warm) rather than an empty slot (the board's blue).
bool LooksLikeCell(Rgb c) { return c.r > c.b + 40; }

TEST_F(WindowScreenshotTest, ScriptedGameShowsTheBoardWithItsPlacedCellsInPlace) {
    std::vector<std::pair<Vec2, bool>> slots;  // screen position, filled
    const Texture shot =
        PlayInWindow(R"({"seed": 4, "steps": [{"wait": 1}, {"drop": {"tray": 1, "slot": [2, 2]}}, {"wait": 1.5}]})",
                     [&](Engine& engine) {
                         const GameController* gc = SceneLookup::Find<GameController>(engine);
                         const Board* board = gc ? gc->playBoard.get() : nullptr;
                         const Camera* camera = Camera::Main();
                         if (board == nullptr || camera == nullptr) return;
                         for (int column = 0; column < 5; ++column)
                             for (int row = 0; row < 5; ++row)
                                 if (const CellMold* slot = board->SlotAt(column, row))
                                     slots.push_back({camera->WorldToScreenPoint(slot->transform().position()),
                                                      slot->IsFilledByCell});
                     });
    EXPECT_GT(framesPresented, 100);
    ASSERT_EQ(shot.width, 360);
    ASSERT_EQ(shot.height, 640);
    ASSERT_EQ(slots.size(), 25u);
    int filled = 0;
    for (const auto& [screen, isFilled] : slots) {
        // A quarter of a cell off the centre: the cell's face, clear of its number.
        const Rgb c = At(shot, screen + Vec2{-0.28f, 0.28f} * (360.0f / 12.0f));
        SCOPED_TRACE(std::to_string(screen.x) + "," + std::to_string(screen.y));
        EXPECT_EQ(LooksLikeCell(c), isFilled) << c.r << " " << c.g << " " << c.b;
        filled += isFilled ? 1 : 0;
    }
    EXPECT_GT(filled, 0) << "the drop landed";
    EXPECT_LT(filled, 25);
}

TEST_F(WindowScreenshotTest, SpritesOverlapInSortingOrderAndTextShowsItsGlyphs) {
    EngineOptions options;
    options.echoLog = false;
    options.screenSize = window->framebufferSize();
    Engine engine(std::move(options));
    engine.sortingLayers().SetLayers({"Default", "Top"});
    engine.graphics().SetBackend(renderer.get());
    GameObject& eye = engine.CreateObject("Camera");
    eye.transform().SetLocalPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographicSize = 10;
    camera.backgroundColor = Color::Black();
    auto square = [&](Color c, float x, const char* layer, int order) {
        GameObject& o = engine.CreateObject("Square");
        o.transform().SetLocalPosition({x, 4, 0});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(SolidSprite(c, 4, 1));  // four units a side
        r.SetSortingLayerName(layer);
        r.SetSortingOrder(order);
    };
    square(Color::Red(), 0, "Top", -3);
    square(Color(0, 1, 0), -1, "Default", 5);
    square(Color(0, 0, 1), 1, "Default", 6);

    GameObject& root = engine.CreateObject("Canvas");
    root.AddComponent<Canvas>().referenceResolution = {360, 640};
    GameObject& label = engine.CreateObject("Label", &root);
    label.AddComponent<UIRect>().size = {300, 80};
    label.GetComponent<UIRect>()->SetAnchoredPosition({0, -150});
    Text& text = label.AddComponent<Text>();
    text.SetText("Zubo 10");
    text.SetFontSize(48);
    text.SetColor(Color::White());
    text.SetAlignment(TextAnchor::MiddleCenter);
    root.GetComponent<Canvas>()->Refresh();

    const Texture shot = engine.graphics().CaptureScreen();
    engine.graphics().SetBackend(nullptr);
    ASSERT_EQ(shot.width, 360);
    // 32 pixels a unit; the squares' row at y = 4 units is pixel 448 from the bottom.
    const Rgb middle = At(shot, {180, 448});
    EXPECT_GT(middle.r, 200) << "red is on the later layer";
    const Rgb right = At(shot, {180 + 2.5f * 32, 448});
    EXPECT_GT(right.b, 200) << "blue has the higher order";
    EXPECT_LT(right.g, 50);

    // Glyphs: white pixels inside the label, none beside it, and gaps between the letters.
    int white = 0, outside = 0;
    for (int y = 320 - 150 - 40; y < 320 - 150 + 40; ++y)
        for (int x = 0; x < 360; ++x) {
            const Rgb c = At(shot, {static_cast<float>(x), static_cast<float>(y)});
            const bool lit = c.r > 128 && c.g > 128 && c.b > 128;
            if (!lit) continue;
            if (x >= 30 && x < 330)
                ++white;
            else
                ++outside;
        }
    EXPECT_GT(white, 300);
    EXPECT_LT(white, 300 * 80 / 2) << "text, not a filled box";
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace zubo
