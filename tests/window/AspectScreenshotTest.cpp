// The play screen drawn by the GPU in windows of four shapes, a tall phone's, a tablet's and two
// landscape desktop windows': the cells on the board's top and bottom rows and in the three trays
// show where the game has them, no part of the display covering them, the two corner buttons show
// their pictures, and the background fills the screen around the layout; a full-screen poster
// keeps its shape.
#include "app/PlayScene.h"
#include "app/SceneLookup.h"
#include "board/Board.h"
#include "board/Cell.h"
#include "board/CellMold.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/PngCodec.h"
#include "platform/UIRect.h"
#include "screens/CanvasMainGame.h"
#include "session/GameController.h"
#include "session/SavedGameCodec.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"
#include "tests/app/StuckGameScript.h"
#include "tests/window/HiddenWindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace zubo {
namespace {

using Json = nlohmann::ordered_json;

struct Rgb {
    int r, g, b;
};

enum class Look { Cell, Background, ButtonFace, Dark, Lit };

bool Matches(Look look, Rgb c) {
    switch (look) {
        case Look::Cell:
            return c.r > c.b + 40;  // warm wood, not a blue slot or panel
        // The background behind the scene at night, a dark navy (31, 39, 54) or a shade darker.
        case Look::Background: return std::abs(c.r - 29) < 10 && std::abs(c.g - 37) < 10 && std::abs(c.b - 51) < 10;
        // The lit upper part of a corner button's grey-blue face, lighter than the panel or the
        // background behind it.
        case Look::ButtonFace: return c.b > c.r && c.r + c.g + c.b > 300;
        case Look::Dark: return c.r + c.g + c.b < 60;
        case Look::Lit: return c.r + c.g + c.b > 150;
    }
    return false;
}

const char* Name(Look look) {
    switch (look) {
        case Look::Cell: return "cell";
        case Look::Background: return "background";
        case Look::ButtonFace: return "button";
        case Look::Dark: return "dark";
        case Look::Lit: return "lit";
    }
    return "";
}

struct Probe {
    std::string what;
    Vec2 screen;
    Look look;
};

struct WindowShape {
    const char* name;
    Vec2 size;
};

// A resumed game with ones along the top and bottom rows (no line near ten) and a single 3 in
// each tray.
Json EdgeRowsGame() {
    BoardInfoNew board;
    board.boardSize = {5, 5};
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const bool filled = y == 0 || y == 4;
            board._cellInfo1DList.push_back(CellMoldInfo(filled, {float(x), float(y)}, filled ? 1 : 0));
        }
    Json script;
    script["seed"] = 4;
    script["prefs"]["KEY_USED_NEW_SAVE_DATA_SYSTEM"] = 1;
    script["prefs"]["KEY_BOARD_INFO"] = SavedGameCodec::BoardToJson(board);
    for (int k = 0; k < 3; ++k) {
        ShapeInfo single;
        single.SetShapeInfo({CellInfo({0, 0}, 3)}, false, k, 0);
        script["prefs"]["KEY_SHAPE_INFO_" + std::to_string(k + 1)] = SavedGameCodec::ShapeToJson(single);
    }
    script["steps"] = Json::array({Json{{"wait", 1.5}}});
    return script;
}

class AspectScreenshot : public HiddenWindowFixture<::testing::TestWithParam<WindowShape>> {
protected:
    Vec2 WindowSize() const override { return GetParam().size; }

    static Rgb At(const Texture& t, Vec2 screen) {
        const int x = std::clamp(static_cast<int>(screen.x), 0, t.width - 1);
        const int y = std::clamp(t.height - 1 - static_cast<int>(screen.y), 0, t.height - 1);
        const std::uint8_t* p = t.Pixel(x, y);
        return {p[0], p[1], p[2]};
    }

    static void Keep(const Texture& shot, const std::string& name) {
        const char* folder = std::getenv("ZUBO_SCREENSHOT_DIR");
        if (folder == nullptr || shot.width == 0) return;
        const auto bytes = PngCodec::Encode(shot, false);
        std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Where the probes go, read from the game as it was drawn.
    static std::vector<Probe> Probes(const Engine& engine, Vec2 size) {
        std::vector<Probe> probes;
        const Camera* camera = Camera::Main();
        const GameController* gc = SceneLookup::Find<GameController>(engine);
        const Board* board = gc ? gc->playBoard.get() : nullptr;
        if (camera == nullptr || board == nullptr) return probes;
        const auto onScreen = [camera](const Transform& t) { return camera->WorldToScreenPoint(t.position()); };
        const CellMold* a = board->SlotAt(0, 0);
        const CellMold* b = board->SlotAt(1, 0);
        if (a == nullptr || b == nullptr) return probes;
        // A quarter of a cell up and left of the centre: the cell's face, clear of its number.
        const float pitch = onScreen(b->transform()).x - onScreen(a->transform()).x;
        const Vec2 face{-0.28f * pitch, 0.28f * pitch};
        for (int x = 0; x < 5; ++x)
            for (int y : {0, 4})
                if (const CellMold* slot = board->SlotAt(x, y))
                    probes.push_back({"slot " + std::to_string(x) + "," + std::to_string(y),
                                      onScreen(slot->transform()) + face, Look::Cell});
        if (const SpawnManager* trays = gc->spawnManager.get())
            for (int k = 0; k < 3; ++k)
                if (const Shape* shape = trays->ShapeOfTray(k))
                    if (const Cell* cell = shape->GetMainCell())
                        probes.push_back(
                            {"tray " + std::to_string(k + 1), onScreen(cell->transform()) + face * 0.7f, Look::Cell});
        if (const CanvasMainGame* hud = PlayScene::Display(engine))
            for (const Button* button : {hud->buttonMagicHat.get(), hud->buttonPause.get()})
                if (const UIRect* rect = button ? button->gameObject().GetComponent<UIRect>() : nullptr) {
                    // Up and left of the centre: the lit part of the face, clear of the hat and the bars.
                    const Rect r = rect->ScreenRect();
                    probes.push_back({button->gameObject().name(),
                                      {r.min.x + r.width() * 0.3f, r.min.y + r.height() * 0.75f},
                                      Look::ButtonFace});
                }
        probes.push_back({"left edge", {1, size.y * 0.5f}, Look::Background});
        probes.push_back({"bottom edge", {size.x * 0.5f, 1}, Look::Background});
        return probes;
    }
};

TEST_P(AspectScreenshot, TheLayoutShowsWholeWithTheBackgroundAroundIt) {
    const Vec2 size = GetParam().size;
    std::vector<Probe> probes;
    const Texture shot = PlayInWindow(EdgeRowsGame().dump(), [&](Engine& engine) { probes = Probes(engine, size); });
    ASSERT_EQ(shot.width, static_cast<int>(size.x));
    ASSERT_EQ(shot.height, static_cast<int>(size.y));
    Keep(shot, std::string("zubo_aspect_") + GetParam().name);
    ASSERT_EQ(probes.size(), 2u * 5u + 3u + 2u + 2u);
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_TRUE(p.screen.x >= 0 && p.screen.y >= 0 && p.screen.x < size.x && p.screen.y < size.y)
            << "off the screen at " << p.screen.x << "," << p.screen.y;
        const Rgb c = At(shot, p.screen);
        EXPECT_TRUE(Matches(p.look, c)) << Name(p.look) << " at " << p.screen.x << "," << p.screen.y << ": " << c.r
                                        << " " << c.g << " " << c.b;
    }
}

// A house poster after a declined rescue keeps its 9:16 shape, the dimmed screen dark beside it
// (above and below it on a taller screen).
TEST_P(AspectScreenshot, TheHousePosterKeepsItsShape) {
    const Vec2 size = GetParam().size;
    Json script = testing::StuckGame(3);
    script["ads"] = {{"rewardReady", true}};
    script["prefs"]["AdsCounter"] = 2;
    script["steps"] = Json::array({Json{{"wait", 3.5}}, Json{{"press", "ButtonNoThanks"}}, Json{{"wait", 2.5}}});
    const Texture shot = PlayInWindow(script.dump());
    ASSERT_EQ(shot.width, static_cast<int>(size.x));
    Keep(shot, std::string("zubo_aspect_poster_") + GetParam().name);
    const bool wide = size.x / size.y > 9.0f / 16.0f;
    const Vec2 beside = wide ? Vec2{2, size.y * 0.5f} : Vec2{size.x * 0.5f, 2};
    for (const Probe& p :
         {Probe{"beside the poster", beside, Look::Dark}, Probe{"the poster", size * 0.5f, Look::Lit}}) {
        const Rgb c = At(shot, p.screen);
        EXPECT_TRUE(Matches(p.look, c)) << p.what << ": " << Name(p.look) << " at " << p.screen.x << "," << p.screen.y
                                        << ": " << c.r << " " << c.g << " " << c.b;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, AspectScreenshot,
                         ::testing::Values(WindowShape{"TallPhone9x21", {270, 630}},
                                           WindowShape{"Tablet3x4", {480, 640}},
                                           WindowShape{"Landscape4x3", {640, 480}},
                                           WindowShape{"Desktop16x9", {640, 360}}),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace zubo
