/*
 * Plays games that are over as soon as they load and checks which panel opens, what is stored, and
 * how a game goes on after an offer. A board with one hole and shapes too big for it goes into the
 * store before launch, so the first game over needs no moves. Video readiness is set after launch
 * and before the panel is awaited. To continue, a test removes the panel, tells the controller
 * whether a hat is used, and then has the board continue.
 */
#include "SessionFixture.h"

#include "board/Cell.h"
#include "platform/Text.h"
#include "services/AdsControl.h"
#include "services/SimulatedAdsClient.h"
#include "session/GameStateManager.h"
#include "session/MagicHatManager.h"

#include <optional>

namespace zubo::test {
namespace {

// The part after the last slash is the name Panels() reports for an open panel.
constexpr const char* kAskPanel = "Prefab/Canvas/CanvasGameoverAsk";
constexpr const char* kVideoPanel = "Prefab/Canvas/CanvasGameOverAds";
constexpr const char* kFinalPanel = "Prefab/Canvas/CanvasGameOver";

// Only the top-left slot is empty. A 2 there would bring column 0 to 10 (the board is not "full");
// with fives all round no single number completes anything (it is).
BoardInfoNew OneHoleBoard(bool reachable) {
    // In FilledBoard's list -1 empties a slot and other numbers replace the five. Column 0 then
    // holds 2+2+2+2 = 8, two short of 10. With fives only, column 0 and row 0 each hold 20
    // already.
    if (reachable) return PlaySession::FilledBoard(5, {{0, 0, -1}, {0, 1, 2}, {0, 2, 2}, {0, 3, 2}, {0, 4, 2}});
    return PlaySession::FilledBoard(5, {{0, 0, -1}});
}

// The game-over panels stand in as empty templates, so the test sees which one the game opened.
class SessionGameOver : public PlaySession {
protected:
    static void RegisterPanels(Engine& e) {
        for (const char* path : {kAskPanel, kVideoPanel, kFinalPanel})
            e.resources().RegisterTemplate(path, [](GameObject&) {});
    }
    // A stored game whose waiting shapes fit nowhere, so the game ends as it starts.
    void StartStuck(const std::array<ShapeInfo, 3>& shapes, bool reachable, int hats, int storedGameovers,
                    int score = 50) {
        // Captured by value, because the function outlives this call and runs again at each later
        // launch.
        beforeStart = [=](Engine& e) {
            RegisterPanels(e);
            e.preferences().SetInt(PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, hats);
            StoreGame(e.preferences(), shapes, OneHoleBoard(reachable), score, 4, false, storedGameovers);
        };
        Launch();
    }
    // Call it after a launch, since the client is reached through the AdsControl instance, and
    // before the panel opens.
    void SetVideoReady(bool ready) {
        ASSERT_TRUE(AdsControl::Instance());
        static_cast<SimulatedAdsClient&>(AdsControl::Instance()->client()).rewardReady = ready;
    }
    // Unlike PlaceSomewhere it does not wait for the player's turn, which would fail when the
    // placement ends the game.
    void PlaceAnywhere(int tray) {
        Vec2 slot;
        ASSERT_TRUE(FindFit(tray, slot));
        ASSERT_TRUE(finger().DropOnSlot(tray, slot));
    }
    std::vector<std::string> Panels() { return PlayScene::LivePanels(engine()); }
    bool WaitForPanel() {
        return StepUntil([this] { return !Panels().empty(); }, 60 * 5);
    }
    // What a panel does once the player chose: it goes.
    void ClosePanels() {
        // Panels hang beside the HUD under the same parent, so the HUD is the one child to spare.
        for (GameObject* child : hud().gameObject().parent()->children())
            if (child != &hud().gameObject()) engine().Destroy(*child);
        engine().Step();
    }
    // Each shape needs at least two free slots, so none fits the single hole. The third is the
    // only one with three cells, which makes it the one a rescue picks.
    static std::array<ShapeInfo, 3> Pairs() { return {Shape2(0, 1, 1), Shape2(1, 1, 1), Shape3(2, 1, 1, 1)}; }
};

struct ChoiceCase {
    const char* name;
    bool reachable;  // a single cell could still complete a line
    // Game overs counted before this launch; the launch adds one.
    int storedGameovers;
    int hats;
    bool video;
    const char* panel;
    // The stage as a number: 1 is the hat offer, 2 the video offer, 3 the end. Stages that cannot
    // be offered are skipped, so it can exceed storedGameovers + 1.
    int gameoverAfter;
    // Equals the stage while an offer is open and is 0 once the game has ended for good.
    int storedAfter;
};

class SessionGameOverChoice : public SessionGameOver, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SessionGameOverChoice, OpensThePanelTheChainHasReached) {
    const ChoiceCase& c = GetParam();
    StartStuck(Pairs(), c.reachable, c.hats, c.storedGameovers);
    // Right after launch only the count has moved, for example from 1 to 2. Skipping stages comes
    // later, which leaves time to set the video below.
    ASSERT_EQ(static_cast<int>(gc().gameover), c.storedGameovers + 1);
    SetVideoReady(c.video);
    ASSERT_TRUE(WaitForPanel());
    // Gives a wrongly opened second panel time to appear; the list must hold exactly one name.
    RunFor(0.5f);
    const std::string expected = std::string(c.panel).substr(std::string(c.panel).rfind('/') + 1);
    EXPECT_EQ(Panels(), std::vector<std::string>{expected});
    EXPECT_EQ(static_cast<int>(gc().gameover), c.gameoverAfter);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_QUANTITY_OF_GAMEOVER, -1), c.storedAfter);
    EXPECT_FALSE(turn().AcceptsInput());
    EXPECT_FALSE(gc().isPlaying);
    // The ended game is no longer in the store.
    EXPECT_FALSE(prefs().HasKey(PlayerPrefsKey::KEY_BOARD_INFO));
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_CURRENT_SCORE, -1), 0);
    // 50 is StartStuck's default score: the current score is reset, the best one stays.
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_BEST_SCORE, 0), 50);
}

// A full board ends the game even with hats and a video at hand. From the second game over on,
// hats no longer count: with 2 left the video is still offered.
INSTANTIATE_TEST_SUITE_P(
    Chain, SessionGameOverChoice,
    ::testing::Values(ChoiceCase{"FullBoardEndsAtOnce", false, 0, 3, true, kFinalPanel, 3, 0},
                      ChoiceCase{"FirstWithAHatOffersTheHat", true, 0, 2, true, kAskPanel, 1, 1},
                      ChoiceCase{"FirstWithoutHatOffersTheVideo", true, 0, 0, true, kVideoPanel, 2, 2},
                      ChoiceCase{"FirstWithoutHatOrVideoEnds", true, 0, 0, false, kFinalPanel, 3, 0},
                      ChoiceCase{"SecondOffersTheVideo", true, 1, 2, true, kVideoPanel, 2, 2},
                      ChoiceCase{"SecondWithoutVideoEnds", true, 1, 2, false, kFinalPanel, 3, 0},
                      ChoiceCase{"ThirdEnds", true, 2, 2, true, kFinalPanel, 3, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SessionGameOver, WithoutThePanelsTheGameEndsForGood) {
    // This build's fallback when an offer's panel does not exist: as if the player declined it.
    const struct {
        int hats;
        bool video;
    } cases[] = {{2, true}, {0, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hats) + " hats, video " + std::to_string(c.video));
        beforeStart = [&c](Engine& e) {
            // Removing them makes sure that no panel can open, whatever the launch has registered.
            for (const char* path : {kAskPanel, kVideoPanel, kFinalPanel}) e.resources().RemoveTemplate(path);
            e.preferences().SetInt(PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, c.hats);
            StoreGame(e.preferences(), Pairs(), OneHoleBoard(true), 50, 4);
        };
        Launch();
        SetVideoReady(c.video);
        // There is no panel to wait for, so a fixed time has to cover the whole chain.
        RunFor(3.0f);
        EXPECT_EQ(gc().gameover, GameOverStage::Final);
        EXPECT_FALSE(gc().isPlaying);
        EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_QUANTITY_OF_GAMEOVER, -1), 0);
        EXPECT_FALSE(prefs().HasKey(PlayerPrefsKey::KEY_SHAPE_INFO_1));
        // Quitting saves, so the store can be deleted only afterwards; otherwise the next case
        // would start with leftovers.
        session->Quit();
        ForgetStore();
    }
}

struct RescueCase {
    const char* name;
    std::array<ShapeInfo, 3> shapes;
    bool useHat;
    int chosenTray;  // 1..3
};

class SessionRescue : public SessionGameOver, public ::testing::WithParamInterface<RescueCase> {};

// Works on its own copy, so the table can wrap a shape inline.
ShapeInfo Placed(ShapeInfo s) {
    s.filledOnBoard = true;
    return s;
}

TEST_P(SessionRescue, TurnsTheLargestWaitingShapeIntoTheNumberALineNeeds) {
    const RescueCase& c = GetParam();
    // The hat offer comes with hats in store; the video offer without.
    StartStuck(c.shapes, true, c.useHat ? 2 : 0, 0);
    SetVideoReady(true);
    ASSERT_TRUE(WaitForPanel());
    ClosePanels();
    // Taken before the rescue, to show later that the other trays kept their shapes and the new
    // single sits where its tray is.
    std::array<int, 3> countsBefore{};
    std::array<Vec3, 3> trayPlaces{};
    for (int k = 0; k < 3; ++k) {
        countsBefore[k] = trays().ShapeOfTray(k)->cellCount();
        trayPlaces[k] = trays().Mold(k)->transform().position();
    }

    // The choice between hat and video has to reach the controller before the board continues.
    gc().UseMagicHatWhenGameOver(c.useHat);
    board().ContinueGameAfterGameover();
    EXPECT_TRUE(gc().isPlaying);
    ASSERT_TRUE(WaitForPlayer());
    RunFor(0.5f);

    for (int k = 0; k < 3; ++k) {
        Shape& s = *trays().ShapeOfTray(k);
        if (k + 1 == c.chosenTray) {
            ASSERT_EQ(s.cellCount(), 1) << "tray " << k + 1;
            EXPECT_EQ(s.GetMainCell()->value, 2) << "the number column 0 needs";
            const Vec3 at = s.transform().position();
            EXPECT_NEAR(at.x, trayPlaces[k].x, 1e-3f);
            EXPECT_NEAR(at.y, trayPlaces[k].y, 1e-3f);
        } else {
            EXPECT_EQ(s.cellCount(), countsBefore[k]) << "tray " << k + 1;
        }
    }
    // A hat rescue uses one of the two hats; a video rescue starts with none and takes none.
    EXPECT_EQ(MagicHatManager::instance->GetNumOfMagicHat(), c.useHat ? 1 : 0);
    EXPECT_EQ(hud().txtMagicHatQuantity->text(), c.useHat ? "1" : "0");
    EXPECT_TRUE(turn().AcceptsInput());

    // The player drops the new number in the hole and the column goes: 5 cells, 2 points each.
    ASSERT_TRUE(finger().DropOnSlot(c.chosenTray, {0, 0}));
    RunFor(2.0f);
    for (int y = 0; y < 5; ++y) EXPECT_FALSE(board().SlotAt(0, y)->IsFilledByCell) << y;
    // The stored 50 plus 5 cells at 2 points.
    EXPECT_EQ(gc().score, 60);
}

// The pick goes by cell count, then by lower tray. In the last case tray 1 has three cells but is
// already placed, so the two pairs tie and tray 2 is taken.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SessionRescue,
    ::testing::Values(
        RescueCase{"AllPairsTakeTheFirstTray",
                   {PlaySession::Shape2(0, 1, 1), PlaySession::Shape2(1, 3, 1), PlaySession::Shape2(2, 1, 4)},
                   true,
                   1},
        RescueCase{"TiesGoToTheLowerTray",
                   {PlaySession::Shape2(0, 1, 1), PlaySession::Shape3(1, 1, 1, 1), PlaySession::Shape3(2, 1, 1, 1)},
                   false,
                   2},
        RescueCase{"TheLargestWins",
                   {PlaySession::Shape2(0, 1, 1), PlaySession::Shape2(1, 1, 1), PlaySession::Shape3(2, 1, 1, 1)},
                   true,
                   3},
        RescueCase{
            "APlacedShapeIsNoCandidate",
            {Placed(PlaySession::Shape3(0, 1, 1, 1)), PlaySession::Shape2(1, 1, 1), PlaySession::Shape2(2, 1, 1)},
            false,
            2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SessionGameOver, TheHatComesOnceThenTheVideoThenTheEnd) {
    StartStuck(Pairs(), true, 2, 0);
    SetVideoReady(true);
    ASSERT_TRUE(WaitForPanel());
    EXPECT_EQ(Panels(), std::vector<std::string>{"CanvasGameoverAsk"});
    ClosePanels();
    gc().UseMagicHatWhenGameOver(true);
    board().ContinueGameAfterGameover();
    ASSERT_TRUE(WaitForPlayer());

    // The rescued 2 clears column 0; the pairs and the corner still fit nowhere on the full columns.
    ASSERT_TRUE(finger().DropOnSlot(3, {0, 0}));
    // Waits for a panel and not for the player, because this drop ends the game again.
    ASSERT_TRUE(WaitForPanel());
    EXPECT_EQ(Panels(), std::vector<std::string>{"CanvasGameOverAds"});
    EXPECT_EQ(gc().gameover, GameOverStage::VideoOffer);
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_QUANTITY_OF_GAMEOVER, -1), 2);
    EXPECT_EQ(MagicHatManager::instance->GetNumOfMagicHat(), 1) << "a hat is left, but it is offered only once";
    ClosePanels();
    // False takes the video route, so the remaining hat must still be there below.
    gc().UseMagicHatWhenGameOver(false);
    board().ContinueGameAfterGameover();
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(MagicHatManager::instance->GetNumOfMagicHat(), 1);

    // The video turned the first pair into a single, which fits the empty column; the pair left
    // does not fit after it.
    ASSERT_EQ(Gestures::TrayShape(engine(), 1)->cellCount(), 1);
    PlaceAnywhere(1);
    ASSERT_TRUE(WaitForPanel());
    EXPECT_EQ(Panels(), std::vector<std::string>{"CanvasGameOver"});
    EXPECT_EQ(gc().gameover, GameOverStage::Final);
}

}  // namespace
}  // namespace zubo::test
