/*
 * Checks that a tap turns a waiting tray shape in the rotate scene alone, that a turned shape
 * lands as turned, and that the two modes keep separate games. A game is put in the preferences
 * through `beforeStart` ahead of a launch; the tests then act through finger gestures and read
 * back the trays, the board and the move count. Pausing writes the game out, so it has to come
 * before any look at the stored keys.
 */
#include "SessionFixture.h"

#include "app/GameSetup.h"
#include "board/BoardLayout.h"

#include <set>

namespace zubo::test {
namespace {

class RotateMode : public PlaySession {
protected:
    // The first tray gets a piece of two cells because turning it moves its cells. Wherever it
    // lands, a line adds up to 1 + 2 + 1 = 4 at most.
    static void StorePairIn(Engine& e, bool rotateMode) {
        StoreGame(e.preferences(), {Shape2(0, 1, 2), Shape1(1, 3), Shape1(2, 4)}, MakeBoard(5, 5, {{4, 4, 1}}), 6, 4,
                  rotateMode);
    }
    // In the mode of the scene that starts on it.
    std::function<void(Engine&)> PairFor(const char* scene) {
        // Compared as std::string, since comparing two `const char*` would compare addresses.
        const bool rotate = std::string(scene) != GameSetup::kNormalScene;
        return [rotate](Engine& e) { StorePairIn(e, rotate); };
    }
    std::vector<Vec2> CellPlaces(int tray) {
        std::vector<Vec2> out;
        for (const CellInfo& c : Gestures::TrayShape(engine(), tray)->GetShapeInfo()._cells) out.push_back(c.position);
        return out;
    }
};

TEST_F(RotateMode, ATapTurnsATrayShapeOnlyInTheRotateScene) {
    const struct {
        const char* scene;
        bool turns;
    } cases[] = {{GameSetup::kRotateScene, true}, {GameSetup::kNormalScene, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        beforeStart = PairFor(c.scene);
        Launch(c.scene);
        ASSERT_TRUE(WaitForPlayer());
        const std::vector<Vec2> before = CellPlaces(1);
        const int moves = gc().numOfMove;
        ASSERT_EQ(Gestures::TrayShape(engine(), 1)->rotationAngle, 0);
        ASSERT_TRUE(finger().Tap(1));
        RunFor(0.5f);
        ASSERT_TRUE(WaitForPlayer());
        Shape& pair = *Gestures::TrayShape(engine(), 1);
        EXPECT_EQ(pair.rotationAngle != 0, c.turns);
        EXPECT_EQ(CellPlaces(1) != before, c.turns);
        EXPECT_FALSE(pair.filledOnBoard);
        EXPECT_EQ(gc().numOfMove, moves) << "a turn is no move";
        // The turn is part of the saved shape.
        hud().ButtonPause();
        // Tray 1 of the gestures is shape key 0. `c.turns` doubles as the mode flag, because the
        // scene that turns shapes is the rotate scene.
        const auto stored =
            SavedGameCodec::ShapeFromJson(prefs().GetString(GameStateManager::ShapeKey(0, c.turns), ""));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->rotationAngle, pair.rotationAngle);
        session->Quit();
        // Clears what this scene saved, so the next case starts from its own stored game alone.
        ForgetStore();
    }
}

TEST_F(RotateMode, ATurnedShapeIsDraggedOntoTheBoardAsTurned) {
    beforeStart = PairFor(GameSetup::kRotateScene);
    Launch(GameSetup::kRotateScene);
    ASSERT_TRUE(WaitForPlayer());
    ASSERT_TRUE(finger().Tap(1));
    ASSERT_TRUE(WaitForPlayer());
    RunFor(0.3f);
    ASSERT_NE(Gestures::TrayShape(engine(), 1)->rotationAngle, 0);
    PlaceSomewhere(1);
    EXPECT_TRUE(Gestures::TrayShape(engine(), 1)->filledOnBoard);
    EXPECT_EQ(gc().numOfMove, 5) << "the rotate game resumed with its own 4 moves";
    std::set<int> rows;
    int filled = 0;
    for (const CellMoldInfo& slot : board().layout().GetBoardInfoNew()._cellInfo1DList) {
        // The 1 on (4, 4) was there before the drop, so only the pair's cells are counted.
        if (!slot.IsFilledByCell || slot.position == Vec2(4, 4)) continue;
        ++filled;
        rows.insert(static_cast<int>(slot.position.y));
    }
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(rows.size(), 2u) << "the pair no longer lies in one row";
}

TEST_F(RotateMode, EachModeKeepsItsOwnMoveCount) {
    beforeStart = [](Engine& e) {
        StorePairIn(e, false);  // 4 moves in the normal game
        StoreGame(e.preferences(), {Shape2(0, 1, 2), Shape1(1, 3), Shape1(2, 4)}, MakeBoard(5, 5, {{4, 4, 1}}), 6, 9,
                  true);
    };
    Launch(GameSetup::kRotateScene);
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(gc().numOfMove, 9);
    PlaceSomewhere(2);
    EXPECT_EQ(gc().numOfMove, 10);
    hud().ButtonPause();
    // The default of -1 keeps a missing key from passing as a real count.
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_NUM_OF_MOVE_ROTATE, -1), 10);
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_NUM_OF_MOVE_NORMAL, -1), 4);
    session->Quit();

    // With no hook, the second launch starts from what the first one left behind. Storing the
    // games again would hide a move written to the wrong mode.
    beforeStart = nullptr;
    Launch(GameSetup::kNormalScene);
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(gc().numOfMove, 4);
    EXPECT_FALSE(Gestures::TrayShape(engine(), 2)->filledOnBoard) << "the rotate game's move went into its own game";
}

}  // namespace
}  // namespace zubo::test
