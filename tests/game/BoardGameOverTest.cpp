/*
 * Runs the game-over sweep and the magic hat against a live board scene. Sweep tests set the
 * controller's stage, call SweepBoard and let simulated time pass with RunFor, because the greying
 * and the choice of panel take time; then they read materials, stage and stored preferences. Hat
 * tests fill slots, hand a shape's piece to the board's UseMagicHat and pass the answer on to
 * ApplyMagicHat, so the board decides and the shape changes.
 */
#include "BoardFixture.h"

#include "services/AdsControl.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/PlayerPrefsKey.h"
#include "services/SimulatedAdsClient.h"
#include "session/MagicHatManager.h"

#include <optional>

namespace zubo::test {
namespace {

// Gives gtest a plain vector to compare with a brace-written list, in the order the board found
// the numbers.
std::vector<int> ToVector(const BoardGrid::Values& values) { return std::vector<int>(values.begin(), values.end()); }

using BoardGameOver = BoardScene;

TEST_F(BoardGameOver, SweepGreysTheBoardInBandsFromTheTopRightCorner) {
    gc->gameover = GameOverStage::HatOffer;
    gc->SweepBoard(false);
    EXPECT_FALSE(turn->AcceptsInput());
    // Stops partway: three corners are grey and the fourth is not, which proves the order of the
    // bands and not just the end state.
    RunFor(0.4f);
    // The top row and the right column are done; the bottom-left corner waits for the last band.
    EXPECT_EQ(Material(4, 4), Board::kGameOverGrey);
    EXPECT_EQ(Material(4, 0), Board::kGameOverGrey);
    EXPECT_EQ(Material(0, 4), Board::kGameOverGrey);
    EXPECT_EQ(Material(0, 0), Color::White());
    // The stage has not moved yet at this point; the panel tests below wait 2 seconds before they
    // read it.
    EXPECT_EQ(gc->gameover, GameOverStage::HatOffer);
    RunFor(1.0f);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) EXPECT_EQ(Material(x, y), Board::kGameOverGrey) << x << "," << y;
    // Input is still refused with all 25 slots grey: the end of the sweep does not hand the turn
    // back.
    EXPECT_FALSE(turn->AcceptsInput());
}

TEST_F(BoardGameOver, SecondChanceLiftsTheGreyAndKeepsTheCells) {
    FillAll({{1, 1, 5}, {3, 2, 6}});
    gc->SweepBoard(false);
    RunFor(1.5f);
    // Without this check the white materials below would prove nothing, as an unswept board is
    // white too.
    ASSERT_EQ(Material(1, 1), Board::kGameOverGrey);
    board->ContinueGameAfterGameover();
    RunFor(0.2f);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) EXPECT_EQ(Material(x, y), Color::White());
    EXPECT_TRUE(Slot(1, 1).IsFilledByCell);
    EXPECT_EQ(Slot(3, 2).value, 6);
    EXPECT_EQ(Renderer(Slot(3, 2)).sprite(), cellSprites[6]);
}

struct PanelCase {
    const char* name;
    // Stage before the sweep: 1 is the hat offer, 2 the video offer, 3 the end of the chain.
    int gameover;
    bool boardFull;
    int hats;   // -1: no hat store in the scene
    int video;  // -1: no ads facade; 0: no video ready; 1: a video ready
    int gameoverAfter;
    std::optional<int> stored;  // "numofgameover"; none: left alone
};

class BoardGameOverPanel : public BoardScene, public ::testing::WithParamInterface<PanelCase> {};

// From stage 1 a hat in store keeps the stage at 1, a ready video without a hat moves it to 2, and
// with neither it goes to 3. A full board goes to 3 even with three hats and a video.
TEST_P(BoardGameOverPanel, ChoosesThePanelByHowFarTheChainHasGone) {
    const PanelCase& c = GetParam();
    if (c.hats >= 0) {
        // The store gets one engine step before its count is set, and the count must be in place
        // before the sweep chooses a panel.
        MagicHatManager::Create(engine);
        engine.Step();
        MagicHatManager::instance->SetNumOfMagicHat(c.hats);
    }
    if (c.video >= 0) {
        AdsControl::Create(engine);
        engine.Step();
        // The cast is not checked at run time, so it relies on the facade holding the simulated
        // client.
        static_cast<SimulatedAdsClient&>(AdsControl::Instance()->client()).rewardReady = c.video == 1;
    }
    gc->gameover = static_cast<GameOverStage>(c.gameover);
    gc->SweepBoard(c.boardFull);
    RunFor(2.0f);
    EXPECT_EQ(static_cast<int>(gc->gameover), c.gameoverAfter);
    Preferences& prefs = engine.preferences();
    // This tests whether a number is expected, not whether it is nonzero: an expected 0 comes here
    // too. The default of -1 then tells a missing key from a stored 0.
    if (c.stored) {
        EXPECT_EQ(prefs.GetInt(GameController::key_quantity_of_gameover, -1), *c.stored);
    } else {
        EXPECT_FALSE(prefs.HasKey(GameController::key_quantity_of_gameover));
    }
    EXPECT_FALSE(turn->AcceptsInput());
}

// The lambda turns each case's name into the test's name, so names must be unique and hold only
// characters gtest accepts, with no spaces.
INSTANTIATE_TEST_SUITE_P(Chain, BoardGameOverPanel,
                         ::testing::Values(PanelCase{"FullBoardGoesStraightToTheEnd", 1, true, 3, 1, 3, 0},
                                           PanelCase{"FirstTimeWithAHatOffersTheHat", 1, false, 2, 1, 1, 1},
                                           PanelCase{"FirstTimeWithoutAHatOffersTheVideo", 1, false, 0, 1, 2, 2},
                                           PanelCase{"FirstTimeWithoutHatOrVideoEnds", 1, false, 0, 0, 3, 0},
                                           PanelCase{"FirstTimeWithoutServicesEnds", 1, false, -1, -1, 3, 0},
                                           PanelCase{"SecondTimeOffersTheVideoAgain", 2, false, 3, 1, 2, 2},
                                           PanelCase{"SecondTimeWithoutVideoEnds", 2, false, 3, 0, 3, 0},
                                           PanelCase{"ThirdTimeEnds", 3, false, 3, 1, 3, 0},
                                           PanelCase{"OutsideTheChainShowsNothing", 5, false, 3, 1, 5, std::nullopt}),
                         [](const ::testing::TestParamInfo<PanelCase>& p) { return std::string(p.param.name); });

TEST_F(BoardGameOver, TheFinalPanelAsksForAnAdvertisementWithTheConfiguredChance) {
    AdsControl::Create(engine);
    engine.Step();
    struct Case {
        int percent;
        int gameover;
        int asked;  // advertisement requests counted by the facade
    };
    // At stage 3 the percentage decides: 100 asks once, 0 not at all. The last case has 100
    // percent but stops at the hat offer, so nothing is asked.
    const Case cases[] = {{100, 3, 1}, {0, 3, 0}, {100, 1, 0}};
    MagicHatManager::Create(engine);
    engine.Step();
    // One hat holds the stage 1 case at the hat offer; without it the chain would move on.
    MagicHatManager::instance->SetNumOfMagicHat(1);
    for (const Case& c : cases) {
        // The three cases share one preference store, so the request counted in the first would
        // otherwise show up in the second.
        engine.preferences().DeleteKey(PlayerPrefsKey::KEY_ADS_COUNTER);
        FirebaseRemoteConfig::intersEndPercent = c.percent;
        gc->gameover = static_cast<GameOverStage>(c.gameover);
        gc->SweepBoard(false);
        RunFor(2.0f);
        EXPECT_EQ(engine.preferences().GetInt(PlayerPrefsKey::KEY_ADS_COUNTER, 0), c.asked) << c.percent;
    }
    // The percentage is static and outlives the fixture; left alone, it would leak into later
    // tests.
    FirebaseRemoteConfig::ResetToDefaults();
}

TEST_F(BoardGameOver, AFailedFitTestAfterAMoveRunsTheWholeChain) {
    // The trays' singles fit nowhere on a full board without a line at 10.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) Fill(x, y, (x + y) % 2 == 0 ? 0 : 1);
    EXPECT_FALSE(gc->IsGameCanContinue());
    EXPECT_TRUE(board->Snapshot().CheckBoardFull());
    // No time passes between this call and the check, so the test sees the first stage and not
    // where the sweep would take it.
    gc->CheckGameCanContinue();
    EXPECT_EQ(gc->gameover, GameOverStage::HatOffer);
}

// ---- the magic hat on the board ----

using BoardMagicHat = BoardScene;

TEST_F(BoardMagicHat, UsefulNumbersListRowsFirstWithoutRepeats) {
    struct Case {
        const char* name;
        std::vector<Placed> cells;
        std::vector<int> useful;
    };
    // A number is useful when it brings a line to 10: row 2 holds 2+2+3 = 7, so 3. In the last
    // case rows 0 and 2 need 4 and 5, and column 4 needs 5 again, which is not repeated.
    const Case cases[] = {
        {"OnlyRowTwoAtSeven", {{0, 2, 2}, {1, 2, 2}, {3, 2, 3}}, {3}},
        {"ColumnAndRowNeedTheSame", {{1, 0, 6}}, {4}},
        {"BelowFourIsNoUse", {{2, 2, 3}}, {}},
        {"EmptyBoard", {}, {}},
        {"RowNeedsComeFirst", {{1, 0, 3}, {2, 0, 3}, {4, 2, 5}}, {4, 5}},
    };
    for (const Case& c : cases) {
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                // The cases share one board, so both the flag and the number of each slot go back
                // to empty first.
                Slot(x, y).IsFilledByCell = false;
                Slot(x, y).value = 0;
            }
        for (const Placed& p : c.cells) Fill(p.x, p.y, p.value);
        EXPECT_EQ(ToVector(board->Snapshot().FindListValue()), c.useful) << c.name;
    }
}

TEST_F(BoardMagicHat, AFullLineCountsForNothing) {
    // Column 0 full with 8 in all; row 4 at 4 needs a 6.
    FillAll({{0, 0, 1}, {0, 1, 1}, {0, 2, 2}, {0, 3, 2}, {0, 4, 2}, {3, 4, 2}});
    // The column lacks 2 to reach 10, but with no free slot that 2 must not be offered; -1 keeps
    // it out of the list.
    EXPECT_EQ(board->Snapshot().GetColumnFilledSumUnlessFull(0), -1);
    EXPECT_EQ(ToVector(board->Snapshot().FindListValue()), std::vector<int>{6});
}

TEST_F(BoardMagicHat, TheShapeBecomesItsFirstCellWithTheNumberALineNeeds) {
    struct Case {
        const char* name;
        std::vector<int> values;
        int expected;
    };
    const Case cases[] = {
        {"TakesTheMissingAmount", {5, 1, 2}, 3},
        {"KeepsTheOneUsefulNumberEvenWhenAlreadyShown", {3, 6}, 3},
    };
    // Row 2 adds up to 7; no other line to 4..9.
    FillAll({{0, 2, 2}, {1, 2, 2}, {3, 2, 3}});
    for (const Case& c : cases) {
        Shape& shape = MakeShape(c.values);
        // Taken before the hat is used, to show that the same cell object survives with a new
        // number rather than being replaced.
        Cell* first = shape.cells[0].get();
        shape.ApplyMagicHat(board->UseMagicHat(shape.AsPiece()));
        ASSERT_EQ(shape.cells.size(), 1u) << c.name;
        EXPECT_EQ(shape.cells[0].get(), first) << c.name;
        EXPECT_EQ(first->value, c.expected) << c.name;
        EXPECT_EQ(first->gameObject().GetComponent<SpriteRenderer>()->sprite(),
                  cellSprites[static_cast<std::size_t>(c.expected)]);
        RunFor(0.25f);
        // It shrinks away; the caller brings it back.
        EXPECT_EQ(first->transform().localScale(), Vec3(0, 0, 0)) << c.name;
    }
}

// An empty board needs no number, so the hat picks from 0 to 6 and must avoid the old one. Several
// rounds per number give a wrong pick more chances to show.
TEST_F(BoardMagicHat, WithNothingUsefulTheNumberIsAnyOtherOne) {
    for (int old = 0; old <= 6; ++old) {
        for (int round = 0; round < 5; ++round) {
            Shape& shape = MakeShape({old, 2});
            shape.ApplyMagicHat(board->UseMagicHat(shape.AsPiece()));
            const int now = shape.cells[0]->value;
            EXPECT_NE(now, old);
            EXPECT_GE(now, 0);
            EXPECT_LE(now, 6);
            engine.DestroyImmediate(shape.gameObject());
        }
    }
}

TEST_F(BoardMagicHat, TwoUsefulNumbersNeverGiveBackTheOldOne) {
    // Row 0 needs 4, column 4 needs 5.
    FillAll({{0, 0, 6}, {4, 2, 5}});
    ASSERT_EQ(ToVector(board->Snapshot().FindListValue()), (std::vector<int>{4, 5}));
    // The shape already shows 4, so of the two useful numbers 5 must come out in each round.
    for (int round = 0; round < 10; ++round) {
        Shape& shape = MakeShape({4});
        shape.ApplyMagicHat(board->UseMagicHat(shape.AsPiece()));
        EXPECT_EQ(shape.cells[0]->value, 5);
        engine.DestroyImmediate(shape.gameObject());
    }
}

TEST_F(BoardMagicHat, TutorialKeepsTheFirstCellThatCompletesALine) {
    // Both the controller and the board hold a tutorial flag, and the test sets the two together.
    gc->tutorialMode = true;
    board->tutorialMode = true;
    // Column 2 adds up to 7: the 3 completes it; the numbers stay as they are.
    FillAll({{2, 0, 3}, {2, 1, 4}});
    Shape& shape = MakeShape({5, 3, 1});
    Cell* three = shape.cells[1].get();
    shape.ApplyMagicHat(board->UseMagicHat(shape.AsPiece()));
    ASSERT_EQ(shape.cells.size(), 1u);
    EXPECT_EQ(shape.cells[0].get(), three);
    EXPECT_EQ(three->value, 3);

    // Neither 5 completes a line here: column 2 needs 3, row 0 needs 7 and row 1 needs 6. The
    // shape then keeps both cells.
    Shape& none = MakeShape({5, 5});
    none.ApplyMagicHat(board->UseMagicHat(none.AsPiece()));
    EXPECT_EQ(none.cells.size(), 2u);
}

}  // namespace
}  // namespace zubo::test
