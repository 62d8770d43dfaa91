/*
 * Checks what a game leaves in the preferences store and what the next launch makes of it: saving,
 * resuming, refusing damaged data, taking over an old save file, and the defaults of a first
 * start. Tests either play a game or prepare the store through beforeStart, then launch and
 * compare board, trays, score and counters. Log fragments show which loading path was taken, since
 * a fresh game alone does not tell why it is fresh. The store outlives a session, so tests that
 * loop over cases quit first and then delete it.
 */
#include "SessionFixture.h"

#include "../game/LegacySaveFixture.h"
#include "board/BoardLayout.h"
#include "board/CellMold.h"
#include "board/RowColCounter.h"
#include "board/SumLabels.h"
#include "platform/Button.h"
#include "services/AudioManager.h"
#include "services/SkinManager.h"
#include "session/GameStateManager.h"
#include "session/MagicHatManager.h"
#include "session/ScoreManager.h"

#include <fstream>

namespace zubo::test {
namespace {

using testing_fixture::kLegacySaveText;
using testing_fixture::ReplaceOnce;

// The texts that make up a stored game in the normal mode. Score, move count and game-over count
// have keys of their own and are checked separately.
const std::string_view kGameKeys[] = {PlayerPrefsKey::KEY_SHAPE_INFO_1, PlayerPrefsKey::KEY_SHAPE_INFO_2,
                                      PlayerPrefsKey::KEY_SHAPE_INFO_3, PlayerPrefsKey::KEY_BOARD_INFO};

class SessionSave : public PlaySession {
protected:
    // Clicks through the input system by operation name. A missing button fails the test here, as
    // otherwise no save would happen and later checks would mislead.
    void PressPause() {
        bool pressed = false;
        for (Button* b : engine().input().ButtonsWithOperation("ButtonPause")) {
            b->Click();
            pressed = true;
        }
        ASSERT_TRUE(pressed);
    }
    bool AnyGameKey() {
        for (std::string_view key : kGameKeys)
            if (prefs().HasKey(key)) return true;
        return false;
    }
    // The marker for a missing key keeps it distinct from an empty text when two saves are
    // compared.
    std::vector<std::string> StoredTexts() {
        std::vector<std::string> out;
        for (std::string_view key : kGameKeys) out.push_back(prefs().GetString(key, "<absent>"));
        return out;
    }
    // Call it before Launch, which looks for the file. The temporary stream closes at the end of
    // the statement, so the text is complete on disk by then, and binary mode keeps its bytes
    // unchanged.
    void WriteLegacyFile(std::string_view text) {
        std::ofstream(folder.path() + "/ZUBOGAMEDATA.uml", std::ios::binary) << text;
    }
    bool BoardIsFreshAndEmpty() {
        const BoardInfoNew live = board().layout().GetBoardInfoNew();
        // Size and slot count are checked first, because the loop below would pass an empty list.
        if (!(live.boardSize == Vec2(5, 5)) || live._cellInfo1DList.size() != 25) return false;
        for (const CellMoldInfo& slot : live._cellInfo1DList)
            if (slot.IsFilledByCell) return false;
        return true;
    }
};

TEST_F(SessionSave, AnUntouchedGameIsClearedNotWrittenAtEverySavePoint) {
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    // 0 means that nothing has been placed yet; after a first placement the state is 1, as the
    // next test shows.
    ASSERT_EQ(gc().CheckGameState(), 0);
    // Three ways into a save: the pause button, the app being paused, and the hat button.
    const std::function<void()> savePoints[] = {[&] { PressPause(); }, [&] { session->Pause(); },
                                                [&] { hud().ButtonMagicHat(); }};
    for (const auto& save : savePoints) {
        // Left over from an older game: an untouched new one must not keep it alive.
        for (std::string_view key : kGameKeys) prefs().SetString(key, "stale");
        // Non-zero leftovers, so the zeros expected below can only come from the save itself.
        prefs().SetInt(PlayerPrefsKey::KEY_CURRENT_SCORE, 50);
        prefs().SetInt(PlayerPrefsKey::KEY_QUANTITY_OF_GAMEOVER, 2);
        MagicHatManager::instance->SetNumOfMagicHat(0);  // the hat button saves only without hats
        save();
        EXPECT_FALSE(AnyGameKey());
        EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_CURRENT_SCORE, -1), 0);
        EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_QUANTITY_OF_GAMEOVER, -1), 0);
        // The move count is absent and not 0, unlike the score and the game-over count.
        EXPECT_FALSE(prefs().HasKey(PlayerPrefsKey::KEY_NUM_OF_MOVE_NORMAL));
    }
}

TEST_F(SessionSave, ATouchedGameWritesItselfTheSameEachTime) {
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    // One placement turns the game into a touched one, which is written where an untouched one
    // would be cleared.
    PlaceSomewhere(1);
    ASSERT_EQ(gc().CheckGameState(), 1);
    PressPause();
    const std::array<ShapeInfo, 3> shapes = TrayInfos();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(prefs().GetString(PlayerPrefsKey::ShapeInfoKey(k), ""), SavedGameCodec::ShapeToJson(shapes[k])) << k;
    // The piece just placed is still reported by its tray, now marked as on the board.
    EXPECT_TRUE(shapes[0].filledOnBoard);
    EXPECT_EQ(prefs().GetString(PlayerPrefsKey::KEY_BOARD_INFO, ""),
              SavedGameCodec::BoardToJson(board().layout().GetBoardInfoNew()));
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_CURRENT_SCORE, -1), gc().score);
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_NUM_OF_MOVE_NORMAL, -1), 1);
    // A normal game must leave the keys of the rotate mode alone.
    EXPECT_FALSE(prefs().HasKey(PlayerPrefsKey::KEY_NUM_OF_MOVE_ROTATE));

    // Saving again through another save point, with no move in between, must give the same four
    // texts.
    const std::vector<std::string> first = StoredTexts();
    session->Pause();
    session->Resume();
    EXPECT_EQ(StoredTexts(), first);
}

TEST_F(SessionSave, StoredTextsAreCompactWithTheirFieldsInOrder) {
    beforeStart = [](Engine& e) {
        // Fixed numbers instead of a random deal, so the expected texts can be written out. The 3
        // goes from tray 1 to slot (0, 0), and the 5 sits in column 2, row 4.
        StoreGame(e.preferences(), {Shape1(0, 3), Shape2(1, 1, 2), Shape1(2, 4)}, MakeBoard(5, 5, {{2, 4, 5}}), 0);
    };
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    ASSERT_TRUE(finger().DropOnSlot(1, {0, 0}));
    ASSERT_TRUE(WaitForPlayer());
    PressPause();
    EXPECT_EQ(
        prefs().GetString(PlayerPrefsKey::KEY_SHAPE_INFO_1, ""),
        R"({"_cells":[{"position":{"x":0.0,"y":0.0},"value":3}],"filledOnBoard":true,"index":0,"rotationAngle":0})");
    // The third shape was never moved, so its text differs from the first in filledOnBoard,
    // besides value and index.
    EXPECT_EQ(
        prefs().GetString(PlayerPrefsKey::KEY_SHAPE_INFO_3, ""),
        R"({"_cells":[{"position":{"x":0.0,"y":0.0},"value":4}],"filledOnBoard":false,"index":2,"rotationAngle":0})");
    const std::string boardText = prefs().GetString(PlayerPrefsKey::KEY_BOARD_INFO, "");
    // Searching backwards from position 0 can only match at the start, so this is a prefix check.
    // The second slot is (0, 1): rows run fastest within a column.
    EXPECT_EQ(boardText.rfind(R"({"boardSize":{"x":5.0,"y":5.0},"_cellInfo1DList":[)"
                              R"({"IsFilledByCell":true,"position":{"x":0.0,"y":0.0},"value":3},)"
                              R"({"IsFilledByCell":false,"position":{"x":0.0,"y":1.0},"value":0},)",
                              0),
              0u)
        << boardText;
    const auto stored = SavedGameCodec::BoardFromJson(boardText);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->_cellInfo1DList.size(), 25u);
    // Index 14 is 2 * 5 + 4, column times height plus row.
    EXPECT_EQ(stored->_cellInfo1DList[14], CellMoldInfo(true, {2, 4}, 5)) << "column 2, row 4";
}

TEST_F(SessionSave, ARelaunchResumesTheGameWhereItWasLeft) {
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    // Two of three shapes are placed, which leaves the one in tray 1 waiting and the move count at
    // 2.
    PlaceSomewhere(2);
    PlaceSomewhere(3);
    gc().score = 321;  // any score a game may have reached
    // Taken from the live game before it quits, so the resumed one is compared with what was
    // played and not with the stored text.
    const BoardInfoNew boardBefore = board().layout().GetBoardInfoNew();
    const std::array<ShapeInfo, 3> traysBefore = TrayInfos();
    const int movesBefore = gc().numOfMove;
    ASSERT_EQ(movesBefore, 2);
    // A game that came back once from its first game over.
    prefs().SetInt(PlayerPrefsKey::KEY_QUANTITY_OF_GAMEOVER, 1);

    Relaunch();  // quitting is a save point
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_TRUE(Logged("Read from new version"));
    EXPECT_TRUE(Logged("Has key"));
    EXPECT_FALSE(Logged("Has no key"));
    EXPECT_EQ(board().layout().GetBoardInfoNew(), boardBefore);
    EXPECT_EQ(TrayInfos(), traysBefore);
    EXPECT_EQ(trays().numOfShapeOnMold, 1);
    EXPECT_EQ(gc().score, 321);
    EXPECT_EQ(hud().labelScore->shownNumber(), 321);
    // The best score was 0 in this new store, so the resumed 321 becomes the best as well.
    EXPECT_EQ(gc().bestScore, 321);
    EXPECT_EQ(gc().numOfMove, movesBefore);
    // The stored count of 1 comes back as the stage, so the save on quitting has not reset it to
    // the running game's own value.
    EXPECT_EQ(gc().gameover, GameOverStage::HatOffer);

    // The placed trays stay empty: pressing them picks nothing up.
    EXPECT_FALSE(finger().DropOnSlot(2, {4, 4}));
    PlaceSomewhere(1);
    EXPECT_EQ(gc().numOfMove, 3);
}

// Once the object of a placed piece is destroyed, a save can no longer read the piece from it. The
// stored game must still show the tray as placed, whether or not an older text for that tray says
// it is waiting.
TEST_F(SessionSave, APlacedPieceStaysOnTheBoardAndOutOfItsTrayAfterItsObjectIsGone) {
    const struct {
        const char* name;
        bool savedWhileWaiting;  // an earlier save stored the piece as waiting
    } cases[] = {{"never saved before", false}, {"saved while it waited", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launch();
        ASSERT_TRUE(WaitForPlayer());
        if (c.savedWhileWaiting) {
            // Tray 2 goes first so that the game counts as touched. The pause then writes tray 1
            // as still waiting, which is the outdated text this case is about.
            PlaceSomewhere(2);
            session->Pause();
            session->Resume();
        }
        PlaceSomewhere(1);
        // Must be read before the wait below, as TrayInfos leaves a default entry for a tray whose
        // shape object is gone.
        const ShapeInfo placed = TrayInfos()[0];
        RunFor(6.0f);
        ASSERT_EQ(trays().ShapeOfTray(0), nullptr) << "a placed piece's object goes 5 s after its landing";
        const BoardInfoNew boardBefore = board().layout().GetBoardInfoNew();
        // Two shapes wait in the first case and one in the second, where tray 2 was used too.
        const int waiting = trays().numOfShapeOnMold;

        Relaunch();
        ASSERT_TRUE(WaitForPlayer());
        EXPECT_TRUE(Logged("Has key"));
        EXPECT_EQ(board().layout().GetBoardInfoNew(), boardBefore);
        EXPECT_EQ(trays().numOfShapeOnMold, waiting);
        // After the relaunch the tray has a shape object again, rebuilt from the store, so it can
        // be compared with the piece noted earlier.
        EXPECT_EQ(TrayInfos()[0], placed) << "the tray holds what it held: its placed piece";
        EXPECT_FALSE(finger().DropOnSlot(1, {4, 4}));
        session->Quit();
        ForgetStore();
    }
}

TEST_F(SessionSave, AStoredGameWithEveryTrayPlacedIsDealtANewSet) {
    // What a save between a deal's last landing and the clearing after it stores.
    const BoardInfoNew stored = MakeBoard(5, 5, {{0, 0, 3}, {2, 3, 5}});
    beforeStart = [&stored](Engine& e) {
        // The third argument of Shape1 marks a shape as placed, so no tray has anything left to
        // play. The score is 30 and the move count 6.
        StoreGame(e.preferences(), {Shape1(0, 1, true), Shape1(1, 2, true), Shape1(2, 3, true)}, stored, 30, 6);
    };
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_TRUE(Logged("Has key"));
    // Only the trays are dealt anew; board and score carry on from the store.
    EXPECT_EQ(board().layout().GetBoardInfoNew(), stored);
    EXPECT_EQ(gc().score, 30);
    EXPECT_EQ(trays().numOfShapeOnMold, 3);
    for (const ShapeInfo& tray : TrayInfos()) EXPECT_FALSE(tray.filledOnBoard);
    // Both buttons must answer again once the extra deal at the start is done.
    EXPECT_TRUE(hud().buttonPause->interactable);
    EXPECT_TRUE(hud().buttonMagicHat->interactable);
    PlaceSomewhere(2);
    // The stored 6 moves plus this one.
    EXPECT_EQ(gc().numOfMove, 7);
}

TEST_F(SessionSave, AnEmptySlotOfAStoredBoardAddsNothingToItsLines) {
    // A save made while a shape was held over the board stored its number in a slot it never filled.
    BoardInfoNew withPreview = MakeBoard(5, 5, {{1, 0, 6}});
    // Index 6 is column 1, row 1. Only the number is set and IsFilledByCell stays false, so slot
    // and number disagree.
    withPreview._cellInfo1DList[1 * 5 + 1].value = 4;
    beforeStart = [&withPreview](Engine& e) {
        StoreGame(e.preferences(), {Shape1(0, 4), Shape1(1, 2), Shape1(2, 3)}, withPreview, 20, 2);
    };
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_TRUE(Logged("Has key"));
    RunFor(0.5f);  // the labels roll to their sums
    // Loading drops the number of a slot that is not filled.
    EXPECT_EQ(board().SlotAt(1, 1)->value, 0);
    int shown = -1;
    // Column 1 holds just the 6 from slot (1, 0); counting the leftover 4 would show 10. The start
    // value of -1 is no possible sum.
    ASSERT_TRUE(board().labels().listTextColumnCounter[1]->ShownNumber(shown));
    EXPECT_EQ(shown, 6);

    // A save from now on stores the slot empty.
    session->Pause();
    const auto stored = SavedGameCodec::BoardFromJson(prefs().GetString(PlayerPrefsKey::KEY_BOARD_INFO, ""));
    ASSERT_TRUE(stored);
    // Compared with a board that never had the 4, so the number must be gone from the stored text
    // too.
    EXPECT_EQ(*stored, MakeBoard(5, 5, {{1, 0, 6}}));
}

TEST_F(SessionSave, WithoutItsBoardTheStoredGameIsNotResumed) {
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    PlaceSomewhere(1);
    gc().score = 40;
    session->Quit();
    // Set only now, so that it acts on the second launch. Shapes, score and move count stay in the
    // store, and only the board is missing.
    beforeStart = [](Engine& e) { e.preferences().DeleteKey(PlayerPrefsKey::KEY_BOARD_INFO); };
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_TRUE(Logged("Has no key"));
    EXPECT_TRUE(BoardIsFreshAndEmpty());
    EXPECT_EQ(trays().numOfShapeOnMold, 3);
    // The remaining parts must not leak into the new game: its score and moves start from 0
    // although 40 and 1 were stored.
    EXPECT_EQ(gc().score, 0);
    EXPECT_EQ(gc().numOfMove, 0);
    EXPECT_EQ(gc().bestScore, 40) << "the best is kept apart from the game";
    EXPECT_FALSE(prefs().HasKey(PlayerPrefsKey::KEY_NUM_OF_MOVE_NORMAL));
}

// One way to spoil a stored game that is otherwise complete and readable.
struct DamageCase {
    const char* name;
    std::function<void(Preferences&)> damage;
    const char* namedKey;  // the key the log line names; null for an intact store
};

class SessionDamagedSave : public SessionSave, public ::testing::WithParamInterface<DamageCase> {};

// Size and slot count are given separately so that they can contradict each other. Positions
// assume five rows, so slot 7 lies at (1, 2), and any value but 0 marks the slots as filled.
std::string BoardText(Vec2 size, int slots, int value = 0) {
    BoardInfoNew b;
    b.boardSize = size;
    for (int i = 0; i < slots; ++i) b._cellInfo1DList.emplace_back(value != 0, Vec2(float(i / 5), float(i % 5)), value);
    return SavedGameCodec::BoardToJson(b);
}

TEST_P(SessionDamagedSave, ADamagedStoredGameGivesAFreshGameAndSaysWhy) {
    const DamageCase& c = GetParam();
    beforeStart = [&c](Engine& e) {
        StoreGame(e.preferences(), {Shape1(0, 1), Shape2(1, 2, 3), Shape1(2, 4)}, MakeBoard(5, 5, {{1, 1, 5}}), 12, 3,
                  false, 1);
        // Runs after StoreGame, so it overwrites or spoils a valid entry.
        c.damage(e.preferences());
    };
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    // The control case: the same store without damage is resumed, which shows that the refusals in
    // the other cases come from the damage alone.
    if (c.namedKey == nullptr) {
        EXPECT_TRUE(Logged("Has key"));
        EXPECT_EQ(gc().score, 12);
        EXPECT_EQ(gc().numOfMove, 3);
        EXPECT_EQ(board().SlotAt(1, 1)->value, 5);
        return;
    }
    EXPECT_TRUE(Logged("Has no key"));
    // The log has to name the key at fault, not just report that no game was found.
    EXPECT_TRUE(Logged(std::string("Stored game under ") + c.namedKey)) << c.namedKey;
    EXPECT_TRUE(BoardIsFreshAndEmpty());
    EXPECT_EQ(trays().numOfShapeOnMold, 3);
    EXPECT_EQ(gc().score, 0);
    EXPECT_EQ(gc().numOfMove, 0);
    // The stored game-over count was 1; a refused game must not pass it on to the fresh one.
    EXPECT_EQ(gc().gameover, GameOverStage::None);
    // The fresh game plays.
    PlaceSomewhere(1);
    EXPECT_EQ(gc().numOfMove, 1);
}

// Each text serves both as the key to spoil and as the name expected in the log. At namespace
// scope the lambdas below can use them without a capture.
const char* kShape2 = "KEY_SHAPE_INFO_2";
const char* kShape3 = "KEY_SHAPE_INFO_3";
const char* kBoard = "KEY_BOARD_INFO";

// Each row breaks one rule and keeps the others, so a refusal points to a single check. In the
// last row the third key holds a shape with index 1, which the second key already uses, and index
// 2 is missing.
INSTANTIATE_TEST_SUITE_P(
    Stores, SessionDamagedSave,
    ::testing::Values(
        DamageCase{"Intact", [](Preferences&) {}, nullptr},
        DamageCase{"ShapeDoesNotParse", [](Preferences& p) { p.SetString(kShape2, R"({"_cells":[{"posi)"); }, kShape2},
        DamageCase{"BoardListShort",
                   [](Preferences& p) {
                       // One slot fewer than the 25 that the size asks for.
                       p.SetString(kBoard, BoardText({5, 5}, 24));
                   },
                   kBoard},
        DamageCase{"BoardListLong",
                   [](Preferences& p) {
                       // One slot more than the size asks for; the surplus must not simply be
                       // ignored.
                       p.SetString(kBoard, BoardText({5, 5}, 26));
                   },
                   kBoard},
        DamageCase{"BoardTooWide",
                   [](Preferences& p) {
                       // 6 * 5 = 30 matches the list, so only the width can be the reason.
                       p.SetString(kBoard, BoardText({6, 5}, 30));
                   },
                   kBoard},
        DamageCase{"BoardWithoutRows",
                   [](Preferences& p) {
                       // 5 * 0 = 0 matches the empty list, so a check of the count alone would let
                       // it through.
                       p.SetString(kBoard, BoardText({5, 0}, 0));
                   },
                   kBoard},
        DamageCase{"BoardSizeNotWhole",
                   [](Preferences& p) {
                       // 2.5 * 2 = 5 matches the five slots, so only the fraction gives it away.
                       p.SetString(kBoard, BoardText({2.5f, 2}, 5));
                   },
                   kBoard},
        DamageCase{"SlotHoldsSeven",
                   [](Preferences& p) {
                       // Size and count are right; only the number 7 in the slots is not accepted.
                       p.SetString(kBoard, BoardText({5, 5}, 25, 7));
                   },
                   kBoard},
        DamageCase{"CellHoldsSeven",
                   [](Preferences& p) { p.SetString(kShape3, SavedGameCodec::ShapeToJson(PlaySession::Shape1(2, 7))); },
                   kShape3},
        DamageCase{"TrayIndexTwice",
                   [](Preferences& p) { p.SetString(kShape3, SavedGameCodec::ShapeToJson(PlaySession::Shape1(1, 4))); },
                   kShape3}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SessionSave, TheOldSaveFileIsTakenOverOnceAfterAnUpdate) {
    if (!ZUBO_LEGACY_XML) GTEST_SKIP() << "this build reads no old save file";
    // The old file with its middle slot of the bottom row emptied, so that the pair in tray 2 still fits.
    WriteLegacyFile(ReplaceOnce(
        kLegacySaveText, "<IsFilledByCell>true</IsFilledByCell><position><x>1</x><y>0</y></position><value>2</value>",
        "<IsFilledByCell>false</IsFilledByCell><position><x>1</x><y>0</y></position><value>0</value>"));
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_TRUE(Logged("Read from old version"));
    EXPECT_TRUE(Logged("Has uml file"));
    // This mark is what sends later launches to the store instead of the file.
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_USED_NEW_SAVE_DATA_SYSTEM, 0), 1);
    // The old board is 3 by 2 and keeps that size instead of becoming 5 by 5. The slot emptied
    // above, column 1 of row 0, is empty here as well.
    const BoardInfoNew expectedBoard = MakeBoard(3, 2, {{0, 1, 4}, {2, 1, 6}});
    EXPECT_EQ(board().layout().GetBoardInfoNew(), expectedBoard);
    EXPECT_EQ(gc().score, 1234);
    const std::array<ShapeInfo, 3> shapes = TrayInfos();
    EXPECT_TRUE(shapes[0].filledOnBoard);
    EXPECT_EQ(shapes[1]._cells, (std::vector<CellInfo>{CellInfo({-0.5f, 0.5f}, 3), CellInfo({0.5f, 0.5f}, 0)}));
    EXPECT_EQ(shapes[2]._cells.size(), 3u);
    EXPECT_EQ(shapes[2].rotationAngle, 270);
    // The first tray's shape is already placed, so two are left.
    EXPECT_EQ(trays().numOfShapeOnMold, 2);

    // From now on the game lives in the store; the file is left as it was and read no more.
    Relaunch();
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_TRUE(Logged("Read from new version"));
    EXPECT_TRUE(Logged("Has key"));
    // The file is still on disk, so this shows that the second launch did not turn to it.
    EXPECT_FALSE(Logged("Has uml file"));
    EXPECT_EQ(board().layout().GetBoardInfoNew(), expectedBoard);
    EXPECT_EQ(gc().score, 1234);
}

TEST_F(SessionSave, AnUnreadableOldSaveFileGivesAFreshGame) {
    if (!ZUBO_LEGACY_XML) GTEST_SKIP() << "this build reads no old save file";
    // The text of a spoiled file and what the log must say about it: half a file, a renamed board
    // key, and a cell holding 7.
    const struct {
        std::string text;
        const char* logged;
    } cases[] = {
        {std::string(kLegacySaveText.substr(0, kLegacySaveText.size() / 2)), "not well-formed XML"},
        {ReplaceOnce(kLegacySaveText, "<key>zubo_cellsmold</key>", "<key>zubo_cells</key>"), "zubo_cellsmold"},
        {ReplaceOnce(kLegacySaveText, "<value>6</value></CellInfo>", "<value>7</value></CellInfo>"), "zubo_shape_two"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        WriteLegacyFile(c.text);
        Launch();
        ASSERT_TRUE(WaitForPlayer());
        EXPECT_TRUE(Logged("Has uml file"));
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_TRUE(BoardIsFreshAndEmpty());
        EXPECT_EQ(gc().score, 0);
        EXPECT_EQ(trays().numOfShapeOnMold, 3);
        // The mark is set even when reading fails, so an unreadable file is tried only once.
        EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_USED_NEW_SAVE_DATA_SYSTEM, 0), 1);
        session->Quit();
        // Removes the mark together with the store. Without this the next case would start from
        // the new store and never open its file.
        ForgetStore();
    }
}

TEST_F(SessionSave, AFirstStartReadsEveryStoredValueAsItsDefault) {
    Launch();
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_TRUE(Logged("Read from old version"));
    EXPECT_TRUE(Logged("Has no uml file"));
    Preferences& p = prefs();
    // Through their owners.
    EXPECT_EQ(AudioManager::instance->CheckSoundIsOn(), 1);
    EXPECT_EQ(AudioManager::instance->CheckBGMusicIsOn(), 1);
    EXPECT_TRUE(gc().CheckCanVibrate());
    EXPECT_EQ(MagicHatManager::instance->GetNumOfMagicHat(), 3);
    EXPECT_EQ(hud().txtMagicHatQuantity->text(), "3");
    EXPECT_EQ(ScoreManager::GetBestScore(p), 0);
    EXPECT_EQ(ScoreManager::LoadScore(p), 0);
    EXPECT_EQ(SkinManager::instance->currentSkin, 1);
    EXPECT_EQ(gc().LoadNumOfMove(), 0);
    GameStateManager& state = *gc().saves.get();
    // Loading from an empty store reports that nothing is there and does not make up a default
    // shape or board.
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(state.LoadShape(k)) << k;
    EXPECT_FALSE(state.LoadBoardInfo());
    // The first start itself marks the old file as considered.
    EXPECT_EQ(p.GetInt(PlayerPrefsKey::KEY_USED_NEW_SAVE_DATA_SYSTEM, 0), 1);
    // The rest are read with these defaults where their screens use them.
    const struct {
        // Each key is read with 5 as the default. Getting 5 back means nothing is stored, while
        // KEY_REOPEN gives 0 because the start has written it.
        std::string_view key;
        int def;
        int expected;
    } ints[] = {{PlayerPrefsKey::KEY_SHARE_FACEBOOK, 5, 5},
                {PlayerPrefsKey::KEY_SHARE_TWITTER, 5, 5},
                // Every start clears a pending reopen of the hat panel, the first one too.
                {PlayerPrefsKey::KEY_REOPEN, 5, 0},
                {PlayerPrefsKey::KEY_QUANTITY_OF_GAMEOVER, 5, 5},
                {PlayerPrefsKey::KEY_NUM_OF_MOVE_ROTATE, 5, 5},
                {PlayerPrefsKey::KEY_FIRST_OPEN, 5, 5},
                {PlayerPrefsKey::KEY_FIRST_OPEN_ROTATE, 5, 5},
                {PlayerPrefsKey::KEY_CHECK_WAIT, 5, 5},
                {PlayerPrefsKey::KEY_V1_2, 5, 5},
                {PlayerPrefsKey::KEY_THEME, 5, 5},
                {PlayerPrefsKey::KEY_ADS_COUNTER, 5, 5}};
    // A default that comes back means the key was never written by the first start.
    for (const auto& k : ints) EXPECT_EQ(p.GetInt(k.key, k.def), k.expected) << k.key;
    // For these the key itself must be missing, so they are checked without a default.
    EXPECT_FALSE(p.HasKey(PlayerPrefsKey::KEY_START_WAIT_GIFT));
    EXPECT_FALSE(p.HasKey(PlayerPrefsKey::KEY_TIME_NEXT_GIFT));
    EXPECT_FALSE(p.HasKey(PlayerPrefsKey::KEY_NUM_OF_MOVE_NORMAL));
}

}  // namespace
}  // namespace zubo::test
