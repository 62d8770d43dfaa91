// The rank bar and the ranking panels drawn by the GPU in a window (a virtual display under test):
// the strips and medals where the layout puts them, and each panel's box, medals and dimmed
// surroundings. With ZUBO_SCREENSHOT_DIR set, the frames are kept there as PNG files.
#include "app/PlayScene.h"
#include "board/BoardInfoNew.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/PngCodec.h"
#include "platform/native/GlRenderer.h"
#include "platform/native/NativeWindow.h"
#include "screens/CanvasMainGame.h"
#include "screens/CanvasShowNoti.h"
#include "screens/CanvasYourRanking.h"
#include "services/RankLadder.h"
#include "session/SavedGameCodec.h"
#include "session/ScoreManager.h"
#include "shapes/ShapeInfo.h"
#include "tests/window/HiddenWindowFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace zubo {
namespace {

using Json = nlohmann::ordered_json;

struct Rgb {
    int r, g, b;
};

int Apart(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
bool Dark(Rgb c) { return c.r < 45 && c.g < 45 && c.b < 60; }
bool Bright(Rgb c) { return c.r > 180 && c.g > 170 && c.b > 150; }

constexpr float kScale = 360.0f / 576.0f;

// A point given in reference pixels from the top-left of the 576 x 1024 layout.
Rgb At(const Texture& t, float x, float yFromTop) {
    const int px = std::clamp(static_cast<int>(x * kScale), 0, t.width - 1);
    const int py = std::clamp(static_cast<int>(yFromTop * kScale), 0, t.height - 1);
    const std::uint8_t* p = t.Pixel(px, py);
    return {p[0], p[1], p[2]};
}

class RankScreenshotTest : public HiddenWindowFixture<> {
protected:
    // A resumed game at `score` with a best of `best`; the tray cells are 4s, the first of which
    // clears column 0 (1 + 2 + 3) for 8 points when dropped on its top.
    static Json Game(int score, int best, bool drop) {
        BoardInfoNew board;
        board.boardSize = {5, 5};
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                const int value = x == 0 && y < 3 ? y + 1 : (x == 4 && y == 4 ? 1 : 0);
                board._cellInfo1DList.emplace_back(value > 0, Vec2(float(x), float(y)), value);
            }
        Json script;
        script["prefs"]["KEY_USED_NEW_SAVE_DATA_SYSTEM"] = 1;
        script["prefs"]["KEY_CURRENT_SCORE"] = score;
        script["prefs"]["ZUBOBestScore"] = best;
        script["prefs"]["key_num_of_move_normal"] = 5;
        script["prefs"]["KEY_BOARD_INFO"] = SavedGameCodec::BoardToJson(board);
        for (int k = 0; k < 3; ++k) {
            ShapeInfo four;
            four.SetShapeInfo({CellInfo({0, 0}, 4)}, false, k, 0);
            script["prefs"]["KEY_SHAPE_INFO_" + std::to_string(k + 1)] = SavedGameCodec::ShapeToJson(four);
        }
        script["steps"] = Json::array({Json{{"wait", 1.5}}});
        if (drop) script["steps"].push_back(Json{{"drop", {{"tray", 1}, {"slot", {0, 3}}}}});
        script["steps"].push_back(Json{{"wait", 2.5}});
        return script;
    }

    // Plays `script` in the window; `atEnd` may open a panel, which is given `settle` seconds.
    Texture Shoot(const Json& script, const std::string& name, const std::function<void(Engine&)>& atEnd = {},
                  float settle = 0.0f) {
        const Texture shot = PlayInWindow(script.dump(), [&](Engine& engine) {
            if (!atEnd) return;
            atEnd(engine);
            for (int frame = 0; frame < static_cast<int>(settle * 60.0f); ++frame) {
                engine.Step();
                Present(engine);
            }
        });
        Keep(shot, name);
        return shot;
    }

    static void Keep(const Texture& shot, const std::string& name) {
        const char* folder = std::getenv("ZUBO_SCREENSHOT_DIR");
        if (folder == nullptr || shot.width == 0) return;
        const auto bytes = PngCodec::Encode(shot, false);
        std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static void OpenBeside(Engine& engine, const char* path) {
        const CanvasMainGame* hud = PlayScene::Display(engine);
        ASSERT_NE(hud, nullptr);
        GameObject* made = engine.Instantiate(path, hud->gameObject().parent());
        ASSERT_NE(made, nullptr);
        if (CanvasYourRanking* ranking = made->GetComponent<CanvasYourRanking>())
            ranking->SetImage(RankLadder::Current().MedalOf(ScoreManager::GetBestScore(engine.preferences())));
    }
};

// A panel over the game: the screen around the box is dimmed, the box is light, the metal of the
// medal in the middle of it (left of its light star) is neither.
void ExpectPanel(const Texture& shot, float medalX, float medalY, float boxY) {
    ASSERT_EQ(shot.width, 360);
    EXPECT_TRUE(Dark(At(shot, 12, 1010))) << "the overlay dims the corner";
    EXPECT_TRUE(Dark(At(shot, 12, 40)));
    const Rgb box = At(shot, 68, boxY);
    EXPECT_TRUE(Bright(box)) << box.r << " " << box.g << " " << box.b;
    const Rgb medal = At(shot, medalX, medalY);
    EXPECT_GT(Apart(medal, box), 60) << medal.r << " " << medal.g << " " << medal.b;
}

TEST_F(RankScreenshotTest, TheRankBarShowsThisGamesStripTheBestsStripAndTheTrough) {
    // 200 of a best of 300: split, this game's strip to 62.5 %, the best's to 90.8 %.
    const Texture shot = Shoot(Game(200, 300, false), "rank_bar");
    ASSERT_EQ(shot.width, 360);
    const float left = 288 - 150 + 3, inner = 294, y = 151;
    const Rgb game = At(shot, left + 0.3f * inner, y);
    const Rgb best = At(shot, left + 0.84f * inner, y);
    const Rgb trough = At(shot, left + 0.97f * inner, y);
    EXPECT_GT(Apart(game, best), 60);
    EXPECT_GT(Apart(best, trough), 60);
    EXPECT_GT(Apart(game, trough), 60);
    const Rgb background = At(shot, 20, y);
    EXPECT_GT(Apart(At(shot, 288 - 150 - 23, y + 4), background), 60) << "the current medal stands left of the bar";
    EXPECT_GT(Apart(At(shot, 288 + 150 + 23, y + 4), background), 60) << "the best medal stands right of it";
}

TEST_F(RankScreenshotTest, TheRankPopUpShowsTheNewMedalInItsBox) {
    const Texture shot = Shoot(Game(250, 0, true), "rank_congrat");
    ExpectPanel(shot, 288 - 55, 417, 700);
}

TEST_F(RankScreenshotTest, TheLadderStopsAtTheBestMedal) {
    const Texture shot = Shoot(
        Game(200, 900, false), "rank_yours", [](Engine& e) { OpenBeside(e, CanvasYourRanking::kTemplatePath); }, 2.5f);
    ExpectPanel(shot, 288 - 45, 412, 700);
}

TEST_F(RankScreenshotTest, TheNoticeShowsTheLadderOfMedals) {
    const Texture shot = Shoot(
        Game(200, 900, false), "rank_notice", [](Engine& e) { OpenBeside(e, CanvasShowNoti::kTemplatePath); }, 1.0f);
    ExpectPanel(shot, 288 - 14, 332, 640);
}

}  // namespace
}  // namespace zubo
