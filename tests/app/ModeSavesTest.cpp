// The normal game and the rotate mode each keep their own saved game and best score: starting one never
// resumes, clears or overwrites the other's.
#include "SessionFixture.h"

#include "../game/LegacySaveFixture.h"
#include "app/GameSetup.h"
#include "board/BoardLayout.h"

#include <fstream>
#include <map>

namespace zubo::test {
namespace {

using testing_fixture::kLegacySaveText;
using testing_fixture::ReplaceOnce;

// Several launches share one data folder here: each test plays one mode, quits, then starts the
// other on what was stored. A check after a switch therefore sees what the earlier session really
// wrote, not what it still held in memory.
class ModeSaves : public PlaySession {
protected:
    // A normal game of an earlier version: 6 points, 4 moves, its first game over behind it.
    static void StoreNormalGame(Engine& e) {
        // The trailing 1 is the count of game overs already behind the stored game. It brings the
        // normal game back at GameOverStage::HatOffer, where a fresh game stands at None.
        StoreGame(e.preferences(), {Shape2(0, 1, 2), Shape1(1, 3), Shape1(2, 4)}, MakeBoard(5, 5, {{4, 4, 1}}), 6, 4,
                  false, 1);
        ScoreManager::SaveBestScore(e.preferences(), 500);
    }
    // Everything the normal game keeps, as stored.
    std::map<std::string, std::string> NormalGameKeys() {
        // The fallbacks "<absent>" and -1 keep a deleted key apart from one stored as empty or 0,
        // so comparing two of these maps catches removal as well as overwriting.
        std::map<std::string, std::string> out;
        for (std::string_view key : {PlayerPrefsKey::KEY_SHAPE_INFO_1, PlayerPrefsKey::KEY_SHAPE_INFO_2,
                                     PlayerPrefsKey::KEY_SHAPE_INFO_3, PlayerPrefsKey::KEY_BOARD_INFO})
            out[std::string(key)] = prefs().GetString(key, "<absent>");
        for (std::string_view key : {PlayerPrefsKey::KEY_CURRENT_SCORE, PlayerPrefsKey::KEY_BEST_SCORE,
                                     PlayerPrefsKey::KEY_NUM_OF_MOVE_NORMAL, PlayerPrefsKey::KEY_QUANTITY_OF_GAMEOVER})
            out[std::string(key)] = std::to_string(prefs().GetInt(key, -1));
        return out;
    }
    // Slots come out in the board list's order, so comparing two results checks position, value
    // and order together.
    std::vector<CellMoldInfo> Filled() {
        std::vector<CellMoldInfo> out;
        for (const CellMoldInfo& slot : board().layout().GetBoardInfoNew()._cellInfo1DList)
            if (slot.IsFilledByCell) out.push_back(slot);
        return out;
    }
    void PressPause() { hud().ButtonPause(); }
};

TEST_F(ModeSaves, ARotateGameStartsFreshBesideAStoredNormalGameAndLeavesItAsItWas) {
    beforeStart = StoreNormalGame;
    Launch(GameSetup::kRotateScene);
    // Must be reset before the normal scene is launched below: storing the game again there would
    // hide any damage the rotate session did to it.
    beforeStart = nullptr;
    ASSERT_TRUE(WaitForPlayer());
    // Taken once the rotate game is up, so the comparison after the restart covers the move, the
    // save and the restart. Harm done by the start itself would show in the values the normal
    // launch reads at the end.
    const std::map<std::string, std::string> normal = NormalGameKeys();
    EXPECT_TRUE(Filled().empty()) << "the rotate mode resumed the normal game";
    EXPECT_EQ(gc().score, 0);
    EXPECT_EQ(gc().numOfMove, 0);
    EXPECT_EQ(gc().gameover, GameOverStage::None);
    EXPECT_EQ(trays().numOfShapeOnMold, 3);
    EXPECT_EQ(gc().bestScore, 0) << "the rotate mode shows its own best";
    EXPECT_EQ(hud().labelBestScore->shownNumber(), 0);

    // A move, a save, a restart: each touches only the rotate mode's keys.
    PlaceSomewhere(1);
    PressPause();
    EXPECT_TRUE(prefs().HasKey(PlayerPrefsKey::KEY_ROTATE_BOARD_INFO));
    // The default of -1 makes a missing key fail differently from a stored count of 0.
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_NUM_OF_MOVE_ROTATE, -1), 1);
    gc().RestartGame();
    EXPECT_FALSE(prefs().HasKey(PlayerPrefsKey::KEY_ROTATE_BOARD_INFO));
    EXPECT_EQ(NormalGameKeys(), normal);
    session->Quit();

    Launch(GameSetup::kNormalScene);
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(gc().score, 6);
    EXPECT_EQ(gc().numOfMove, 4);
    EXPECT_EQ(gc().gameover, GameOverStage::HatOffer);
    EXPECT_EQ(gc().bestScore, 500);
    EXPECT_EQ(Filled(), (std::vector<CellMoldInfo>{CellMoldInfo(true, {4, 4}, 1)}));
}

TEST_F(ModeSaves, EachModeResumesItsOwnGameAfterARelaunch) {
    Launch(GameSetup::kNormalScene);
    ASSERT_TRUE(WaitForPlayer());
    PlaceSomewhere(1);
    PlaceSomewhere(2);
    const std::vector<CellMoldInfo> normalBoard = Filled();
    const int normalScore = gc().score;
    session->Quit();

    Launch(GameSetup::kRotateScene);
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_TRUE(Filled().empty());
    PlaceSomewhere(3);
    const std::vector<CellMoldInfo> rotateBoard = Filled();
    ASSERT_FALSE(rotateBoard.empty());
    // If both boards were equal, resuming the wrong mode's game would pass the checks below.
    ASSERT_NE(rotateBoard, normalBoard);
    Relaunch();
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(Filled(), rotateBoard);
    EXPECT_EQ(gc().numOfMove, 1);
    // Tray 3 tells the two games apart: the rotate game placed only that one, the normal game only
    // trays 1 and 2. The same tray must therefore read as unplaced once the normal game is back.
    EXPECT_TRUE(Gestures::TrayShape(engine(), 3)->filledOnBoard);
    session->Quit();

    Launch(GameSetup::kNormalScene);
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(Filled(), normalBoard);
    EXPECT_EQ(gc().score, normalScore);
    EXPECT_EQ(gc().numOfMove, 2);
    EXPECT_FALSE(Gestures::TrayShape(engine(), 3)->filledOnBoard);
}

TEST_F(ModeSaves, EachModeRaisesOnlyItsOwnBestScore) {
    // 4 + 5 in the first column; the single 1 of tray 1 makes it 10.
    beforeStart = [](Engine& e) {
        // The last argument, true, stores this game under the rotate mode's keys, with score 0 and
        // 2 moves. The best score of 500 below is saved without a mode and so belongs to the
        // normal game.
        StoreGame(e.preferences(), {Shape1(0, 1), Shape1(1, 3), Shape1(2, 4)}, MakeBoard(5, 5, {{0, 0, 4}, {0, 1, 5}}),
                  0, 2, true);
        ScoreManager::SaveBestScore(e.preferences(), 500);
    };
    Launch(GameSetup::kRotateScene);
    beforeStart = nullptr;
    ASSERT_TRUE(WaitForPlayer());
    ASSERT_TRUE(finger().DropOnSlot(1, {0, 2}));
    ASSERT_TRUE(WaitForPlayer());
    // With no points scored, the equalities below would hold at 0 and prove nothing.
    ASSERT_GT(gc().score, 0);
    EXPECT_EQ(gc().bestScore, gc().score);
    EXPECT_EQ(ScoreManager::GetBestScore(prefs(), true), gc().score);
    EXPECT_EQ(ScoreManager::GetBestScore(prefs()), 500);
    RunFor(2.0f);  // the best label rolls to its number
    EXPECT_EQ(hud().labelBestScore->shownNumber(), gc().score);
}

TEST_F(ModeSaves, TheOldSaveFileIsTakenOverByTheNormalGameOnly) {
    if (!ZUBO_LEGACY_XML) GTEST_SKIP() << "this build reads no old save file";
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before the launch that may look for it. The replacement empties slot (1,0), which held a 2.
    std::ofstream(folder.path() + "/ZUBOGAMEDATA.uml", std::ios::binary) << ReplaceOnce(
        kLegacySaveText, "<IsFilledByCell>true</IsFilledByCell><position><x>1</x><y>0</y></position><value>2</value>",
        "<IsFilledByCell>false</IsFilledByCell><position><x>1</x><y>0</y></position><value>0</value>");
    Launch(GameSetup::kRotateScene);
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_FALSE(Logged("Has uml file"));
    EXPECT_EQ(gc().score, 0);
    EXPECT_TRUE(Filled().empty());
    // Had the rotate start set this flag, the normal launch below would have no reason to import
    // the file, and the old game's 1234 points would not come back.
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_USED_NEW_SAVE_DATA_SYSTEM, 0), 0) << "the file is still to be read";
    session->Quit();

    Launch(GameSetup::kNormalScene);
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_TRUE(Logged("Has uml file"));
    EXPECT_EQ(gc().score, 1234);
}

}  // namespace
}  // namespace zubo::test
