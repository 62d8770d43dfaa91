// The bonus panel through the real path: a placement reaches 1000 points or clears the board, the
// display opens the panel with the hats already added, the hat flies once or twice, and the turn
// comes back with the hat count shown only at the end.
#include "SessionFixture.h"

#include "platform/Button.h"
#include "screens/CanvasBonus.h"
#include "session/MagicHatManager.h"

#include <algorithm>

namespace zubo::test {
namespace {

struct BonusCase {
    const char* name;
    bool stray;  // a 1 elsewhere keeps the board from being cleared
    int score;
    int hatsAdded;
    int passes;
};

class BonusPanel : public PlaySession, public ::testing::WithParamInterface<BonusCase> {
protected:
    CanvasBonus* Panel() {
        std::vector<CanvasBonus*> panels = engine().FindObjectsOfType<CanvasBonus>();
        return panels.empty() ? nullptr : panels.front();
    }
    int Hats() { return MagicHatManager::instance->GetNumOfMagicHat(); }
};

TEST_P(BonusPanel, AddsTheHatsAtOnceFliesThemAndHandsTheTurnBack) {
    const BonusCase& c = GetParam();
    const BoardInfoNew board = c.stray ? MakeBoard(5, 5, {{0, 0, 6}, {3, 3, 1}}) : MakeBoard(5, 5, {{0, 0, 6}});
    const int score = c.score;
    beforeStart = [board, score](Engine& e) {
        e.preferences().SetInt(PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, 2);
        // A 4 beside the stored 6 in column 0 clears the column; a few moves are made already.
        StoreGame(e.preferences(), {Shape1(0, 4), Shape1(1, 1), Shape1(2, 2)}, board, score, 4);
    };
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    ASSERT_EQ(hud().txtMagicHatQuantity->text(), "2");
    ASSERT_TRUE(finger().DropOnSlot(1, {0, 1}));
    ASSERT_TRUE(StepUntil([this] { return Panel() != nullptr; }, 60 * 5));
    EXPECT_EQ(Hats(), 2 + c.hatsAdded) << "added when the panel opens";
    const float opened = engine().clock().time();
    RunFor(0.5f);
    EXPECT_FALSE(turn().AcceptsInput());
    EXPECT_FALSE(turn().bonusPending());
    EXPECT_EQ(hud().txtMagicHatQuantity->text(), "2") << "the count waits for the hat to arrive";
    EXPECT_TRUE(Logged("bonus_1000_score"));

    // The flight ends on the hat button.
    int passes = 0;
    ASSERT_TRUE(StepUntil(
        [this, &passes] {
            if (CanvasBonus* panel = Panel()) passes = panel->passes;
            return Panel() == nullptr;
        },
        60 * 8));
    EXPECT_EQ(passes, c.passes);
    const float lasted = engine().clock().time() - opened;
    EXPECT_NEAR(lasted, CanvasBonus::kPassSeconds * static_cast<float>(c.passes) + CanvasBonus::kHideSeconds, 0.1f);
    EXPECT_EQ(hud().txtMagicHatQuantity->text(), std::to_string(2 + c.hatsAdded));
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_TRUE(hud().buttonMagicHat->interactable);
    EXPECT_EQ(Hats(), 2 + c.hatsAdded);
}

class BonusFlight : public PlaySession {};

TEST_F(BonusFlight, TheHatLandsOnTheHatButtonAndTheRingAndBurstPopThere) {
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    hud().PlayEffect1000Score();
    engine().Step();
    std::vector<CanvasBonus*> panels = engine().FindObjectsOfType<CanvasBonus>();
    ASSERT_EQ(panels.size(), 1u);
    GameObject& content = *panels.front()->panelMain.get();
    auto piece = [&](const char* name) -> GameObject* {
        for (GameObject* child : content.children())
            if (child->name().starts_with(name)) return child;
        return nullptr;
    };
    ASSERT_NE(piece("Hat"), nullptr);
    const Vec3 button = hud().buttonMagicHat->transform().position();
    // Fade in, bounce, then the flight: 2 s after the start the hat is on the button, where it shrinks.
    RunFor(2.05f);
    for (const char* name : {"Hat", "Circle", "Bomb"}) {
        const Vec3 at = piece(name)->transform().position();
        EXPECT_NEAR(at.x, button.x, 1.0f) << name;
        EXPECT_NEAR(at.y, button.y, 1.0f) << name;
    }
    RunFor(0.3f);
    EXPECT_NEAR(piece("Hat")->transform().localScale().x, 0.59f, 0.01f);
}

TEST_F(BonusFlight, ANewRankWithNoMoveLeftShowsTheRankThenEndsTheGame) {
    constexpr const char* kRankPanel = "Prefab/Canvas/CanvasRankingCongrat";
    beforeStart = [](Engine& e) {
        // Stand-ins for the rank and game-over panels, so the test sees when each opens.
        for (const char* path : {kRankPanel, "Prefab/Canvas/CanvasGameOver"})
            e.resources().RegisterTemplate(path, [](GameObject&) {});
        // Fives everywhere but column 0, where a 4 on the 6 clears the column for 1000 points;
        // the two pairs left cannot stand in one column.
        StoreGame(e.preferences(), {Shape1(0, 4), Shape2(1, 1, 1), Shape2(2, 1, 1)},
                  FilledBoard(5, {{0, 0, 6}, {0, 1, -1}, {0, 2, -1}, {0, 3, -1}, {0, 4, -1}}), 996, 4);
    };
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    turn().RankReached();
    ASSERT_TRUE(finger().DropOnSlot(1, {0, 1}));
    auto open = [this](const char* name) {
        const std::vector<std::string> panels = PlayScene::LivePanels(engine());
        return std::find(panels.begin(), panels.end(), name) != panels.end();
    };
    ASSERT_TRUE(StepUntil([&] { return open("CanvasBonus"); }, 60 * 5));
    ASSERT_TRUE(StepUntil([&] { return !open("CanvasBonus"); }, 60 * 4));
    EXPECT_EQ(gc().gameover, GameOverStage::None);
    RunFor(0.35f);
    EXPECT_FALSE(open("CanvasRankingCongrat"));
    RunFor(0.2f);
    EXPECT_TRUE(open("CanvasRankingCongrat")) << "half a second after the bonus";
    RunFor(1.8f);
    EXPECT_EQ(gc().gameover, GameOverStage::None);
    RunFor(0.3f);
    EXPECT_GT(gc().gameover, GameOverStage::None) << "the game-over check two and a half seconds after";
}

INSTANTIATE_TEST_SUITE_P(Openings, BonusPanel,
                         ::testing::Values(
                             // 996 + 2 cells: 1000.
                             BonusCase{"ThousandPoints", true, 996, 1, 1},
                             // 960 + 4 + the clear-all's 100 passes 1000 on the same move.
                             BonusCase{"ClearAllWithThousandPoints", false, 960, 2, 2},
                             BonusCase{"ClearAllAlone", false, 100, 1, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zubo::test
