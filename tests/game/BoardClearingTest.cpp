#include "BoardFixture.h"

#include "board/SumLabels.h"
#include "board/ZuboConst.h"
#include "platform/ParticleSystem.h"

#include <optional>

namespace zubo::test {
namespace {

using Type = ZuboConst::NotificationType;
using BoardClearing = BoardScene;

// ---- the scoring table, through the score added and the banner asked for ----

struct ScoringCase {
    const char* name;
    std::vector<Placed> cells;
    int pointsAdded;
    std::optional<Type> banner;
    int waves;
    int filledAfter;
};

class BoardScoring : public BoardScene, public ::testing::WithParamInterface<ScoringCase> {};

TEST_P(BoardScoring, PlacementScoresAndAnnounces) {
    const ScoringCase& c = GetParam();
    for (const Placed& cell : c.cells) Fill(cell.x, cell.y, cell.value);
    StartClearing();
    RunFor(5.0f);
    EXPECT_EQ(gc->score, c.pointsAdded);
    EXPECT_EQ(noti->lastShown, c.banner);
    EXPECT_EQ(board->comboStreak, c.waves);
    EXPECT_EQ(FilledCount(), c.filledAfter);
    EXPECT_EQ(board->comboStreakBonus, 0);
    EXPECT_EQ(board->scoreAddedPerStreak, 0);
    // Each case leaves room for the trays' single cells: the player's turn again.
    EXPECT_TRUE(turn->AcceptsInput());
    EXPECT_EQ(gc->gameover, GameOverStage::None);
}

// Row 0 sums 12 and column 0 sums 10 through their shared 2: column 0 clears first, then row 0.
const std::vector<Placed> kStreak{{0, 0, 2}, {1, 0, 4}, {2, 0, 6}, {0, 1, 5}, {0, 2, 3}};
// As above, and row 1 sums 15 until column 0 takes its 5: rows 0 and 1 clear together second.
const std::vector<Placed> kStreakMulti{{0, 0, 2}, {1, 0, 4}, {2, 0, 6}, {0, 1, 5}, {3, 1, 6}, {4, 1, 4}, {0, 2, 3}};

std::vector<Placed> With(std::vector<Placed> cells, Placed extra) {
    cells.push_back(extra);
    return cells;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoardScoring,
    ::testing::Values(ScoringCase{"NothingAtTen", {{0, 0, 3}, {1, 1, 6}}, 0, std::nullopt, 0, 2},
                      ScoringCase{"OneColumnOfTwoCells", {{0, 0, 4}, {0, 1, 6}, {3, 3, 1}}, 4, std::nullopt, 1, 1},
                      // A column and a row through one 4: five distinct cells, two lines.
                      ScoringCase{"CrossingLinesShareACell",
                                  {{2, 0, 3}, {2, 2, 4}, {2, 4, 3}, {0, 2, 2}, {4, 2, 4}, {1, 1, 1}},
                                  10 + 30,
                                  Type::MultipleLine,
                                  1,
                                  1},
                      ScoringCase{"ThreeRowsAtOnce",
                                  {{0, 0, 4}, {1, 0, 6}, {2, 2, 4}, {3, 2, 6}, {0, 4, 4}, {4, 4, 6}, {4, 1, 1}},
                                  12 + 60,
                                  Type::MultipleLine,
                                  1,
                                  1},
                      ScoringCase{"LastLineSweepsTheBoard", {{0, 0, 5}, {1, 0, 5}}, 4 + 100, Type::ClearAll, 1, 0},
                      ScoringCase{"TwoColumnsSweepTheBoard",
                                  {{0, 0, 4}, {0, 1, 6}, {3, 2, 5}, {3, 3, 5}},
                                  8 + 30 + 100,
                                  Type::MultipleLineWithClearAll,
                                  1,
                                  0},
                      ScoringCase{"StreakOfTwoWaves", With(kStreak, {4, 4, 1}), 10 + 30, Type::ComboStreak, 2, 1},
                      ScoringCase{"StreakSweepsTheBoard", kStreak, 10 + 30 + 100, Type::ComboStreakWithClearAll, 2, 0},
                      ScoringCase{"StreakWithMoreLinesThanWaves", With(kStreakMulti, {4, 4, 1}), 14 + 30 + 60,
                                  Type::MultiLineWithComboStreak, 2, 1},
                      ScoringCase{"StreakWithMoreLinesSweepsTheBoard", kStreakMulti, 14 + 30 + 100 + 60,
                                  Type::MultiLineComboStreakWithClearAll, 2, 0}),
    [](const ::testing::TestParamInfo<ScoringCase>& p) { return std::string(p.param.name); });

// ---- waves and their timing ----

TEST_F(BoardClearing, WavesClearOneAfterAnotherAndScoreAtTheEnd) {
    FillAll({{0, 0, 2}, {1, 0, 4}, {2, 0, 6}, {0, 1, 5}, {0, 2, 3}, {4, 4, 1}});
    StartClearing();
    // The first wave empties column 0 at once; row 0 now sums 10 but waits for the next wave.
    EXPECT_FALSE(Slot(0, 0).IsFilledByCell);
    EXPECT_FALSE(Slot(0, 2).IsFilledByCell);
    EXPECT_TRUE(Slot(1, 0).IsFilledByCell);
    EXPECT_FALSE(turn->AcceptsInput());
    EXPECT_EQ(board->comboStreakBonus, 1);
    EXPECT_EQ(board->scoreAddedPerStreak, 6);

    // Three cells: 0.3 s of falling plus 0.1 s, then the next test clears row 0.
    RunFor(0.35f);
    EXPECT_TRUE(Slot(1, 0).IsFilledByCell);
    EXPECT_EQ(board->comboStreak, 0);
    RunFor(0.1f);
    EXPECT_FALSE(Slot(1, 0).IsFilledByCell);
    EXPECT_FALSE(Slot(2, 0).IsFilledByCell);
    EXPECT_EQ(board->comboStreak, 1);
    EXPECT_EQ(board->scoreAddedPerStreak, 10);

    // Second wave: two cells, 0.2 + 0.1 s; then the last test waits 0.5 s before it scores.
    RunFor(0.7f);
    EXPECT_EQ(board->comboStreak, 2);
    EXPECT_EQ(gc->score, 0);
    RunFor(0.1f);
    EXPECT_EQ(gc->score, 40);
    EXPECT_EQ(BannerText(), "2 " + Localized("zubo_bonus_combostreak") + " +30");
    EXPECT_FALSE(turn->AcceptsInput());
    // The banner hands the turn back when it has flown: 0.9 s.
    RunFor(0.95f);
    EXPECT_TRUE(turn->AcceptsInput());
}

TEST_F(BoardClearing, NothingToClearScoresAfterATenthOfASecond) {
    Fill(0, 0, 3);
    StartClearing();
    EXPECT_FALSE(turn->AcceptsInput());
    RunFor(0.05f);
    EXPECT_FALSE(turn->AcceptsInput());
    RunFor(0.1f);
    EXPECT_TRUE(turn->AcceptsInput());
}

TEST_F(BoardClearing, ClearedCellsFallAsCopiesWithScoreSignsAndALightLine) {
    FillAll({{0, 0, 2}, {0, 1, 5}, {0, 2, 3}, {4, 4, 1}});
    StartClearing();
    EXPECT_EQ(CountLive<Rigidbody2D>(), 3);
    // A burst of squares on every cleared slot, gone when its last square has died (about a second).
    EXPECT_EQ(CountLiveEffects(), 3);
    std::vector<LightLineManager*> lines = engine.FindObjectsOfType<LightLineManager>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->gameObject().parent(), board->gameObject().parent());
    // Each copy of a cleared slot shows the cell's picture; the slot shows the empty picture again.
    for (Rigidbody2D* body : engine.FindObjectsOfType<Rigidbody2D>()) {
        EXPECT_EQ(body->gameObject().GetComponent<CellMold>(), nullptr);
        EXPECT_NE(body->gameObject().GetComponent<SpriteRenderer>()->sprite(), emptySprite);
        EXPECT_FLOAT_EQ(body->gravityScale(), 4.0f);
    }
    EXPECT_EQ(Renderer(Slot(0, 1)).sprite(), emptySprite);
    EXPECT_EQ(Renderer(Slot(0, 1)).color(), Color::White());

    // The copies start falling one after another, every 0.08 s, each with a sign over it.
    RunFor(0.1f);
    EXPECT_EQ(CountLive<FlyingScoreManager>(), 1);
    RunFor(0.2f);
    EXPECT_EQ(CountLive<FlyingScoreManager>(), 3);
    // The light line has swept up to y = 4 and gone back to its pool; the signs go after 1.2 s.
    RunFor(0.6f);
    EXPECT_TRUE(engine.FindObjectsOfType<LightLineManager>().empty());
    RunFor(0.9f);
    EXPECT_EQ(CountLive<FlyingScoreManager>(), 0);
    EXPECT_EQ(CountLiveEffects(), 0);
    // Each copy goes 1.5 s after it started to fall.
    EXPECT_EQ(CountLive<Rigidbody2D>(), 0);
}

TEST_F(BoardClearing, TheLastTrayShapeBringsANewDealAtTheFirstWaveTest) {
    FillAll({{0, 0, 4}, {0, 1, 6}, {3, 3, 1}});
    trays->numOfShapeOnMold = 0;
    StartClearing();
    EXPECT_EQ(trays->numOfShapeOnMold, 3);
}

TEST_F(BoardClearing, TutorialClearsWithoutPointsDealOrSigns) {
    gc->tutorialMode = true;
    board->tutorialMode = true;
    trays->numOfShapeOnMold = 0;
    FillAll({{0, 0, 4}, {0, 1, 6}, {1, 0, 6}, {1, 1, 4}});
    StartClearing();
    RunFor(0.3f);
    EXPECT_EQ(CountLive<FlyingScoreManager>(), 0);
    RunFor(3.0f);
    EXPECT_EQ(FilledCount(), 0);
    EXPECT_EQ(gc->score, 0);
    EXPECT_EQ(trays->numOfShapeOnMold, 0);
    EXPECT_FALSE(noti->lastShown.has_value());
    // The line count is kept for the tutorial's own script.
    EXPECT_EQ(board->comboStreakBonus, 4);
}

TEST_F(BoardClearing, SumLabelsRollDownAfterAClearing) {
    FillAll({{0, 0, 4}, {0, 1, 6}, {1, 1, 2}});
    board->labels().UpdateCounter();
    RunFor(0.5f);
    EXPECT_EQ(Shown(ColumnLabel(0)), "10");
    EXPECT_EQ(Shown(RowLabel(1)), "8");
    StartClearing();
    RunFor(1.0f);
    EXPECT_EQ(Shown(ColumnLabel(0)), "0");
    EXPECT_EQ(Shown(RowLabel(1)), "2");
    EXPECT_EQ(Shown(RowLabel(0)), "0");
    EXPECT_EQ(Shown(ColumnLabel(1)), "2");
}

TEST_F(BoardClearing, NoRoomLeftAfterTheMoveEndsTheGame) {
    // Trays hold a square; after the column clears, no 2 x 2 is free anywhere.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if ((x + y) % 2 == 0 && !(x == 0 && y < 2)) Fill(x, y, 0);
    FillAll({{0, 0, 4}, {0, 1, 6}});
    Shape& square = MakeShape({1, 1, 1, 1});
    trays->Shape1 = &square;
    trays->Shape2 = nullptr;
    trays->Shape3 = nullptr;
    StartClearing();
    RunFor(1.2f);
    EXPECT_EQ(gc->gameover, GameOverStage::None);
    // A single line ends the game half a second after the scoring.
    RunFor(0.4f);
    EXPECT_EQ(gc->gameover, GameOverStage::HatOffer);
    EXPECT_FALSE(turn->AcceptsInput());
}

TEST_F(BoardClearing, AfterABannerOrBonusNewShapesComeOnlyForEmptyTrays) {
    struct Case {
        const char* name;
        bool milestone;
        int waiting;
        bool roomLeft;
        int waitingAfter;
        int gameoverAfter;
    };
    const Case cases[] = {
        {"MilestoneWithEmptyTraysDeals", true, 0, true, 3, 0},
        {"MilestoneWithShapesLeftWaits", true, 2, false, 2, 0},
        {"EmptyTraysDeal", false, 0, true, 3, 0},
        {"ShapesLeftWithoutRoomEndTheGame", false, 2, false, 2, 1},
        {"ShapesLeftWithRoomGoOn", false, 2, true, 2, 0},
    };
    for (const Case& c : cases) {
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                Slot(x, y).IsFilledByCell = !c.roomLeft;
                Slot(x, y).value = 0;
            }
        DealSingles();
        gc->gameover = GameOverStage::None;
        turn->BonusOpened();
        if (c.milestone) turn->MilestoneReached();
        trays->numOfShapeOnMold = c.waiting;
        turn->RefillOrCheck(false);
        EXPECT_EQ(trays->numOfShapeOnMold, c.waitingAfter) << c.name;
        EXPECT_EQ(static_cast<int>(gc->gameover), c.gameoverAfter) << c.name;
    }
}

TEST_F(BoardClearing, ADroppedTrayShapeFillsItsSlotsAndClearsTheLine) {
    FillAll({{0, 0, 4}, {3, 3, 1}});
    trays->DrawShapePrefab(Single(0, 6), Single(1, 2), Single(2, 3));
    RunFor(1.0f);
    ASSERT_TRUE(turn->AcceptsInput());
    DropTrayShape(0, 0, 1);
    // The cell lands and fills its slot; a frame later the clearing begins.
    RunFor(0.5f);
    EXPECT_FALSE(Slot(0, 0).IsFilledByCell);
    EXPECT_FALSE(Slot(0, 1).IsFilledByCell);
    EXPECT_EQ(trays->numOfShapeOnMold, 2);
    RunFor(1.0f);
    EXPECT_EQ(gc->score, 4);
    EXPECT_EQ(gc->numOfMove, 1);
    EXPECT_TRUE(turn->AcceptsInput());
    EXPECT_EQ(Shown(ColumnLabel(0)), "0");
}

}  // namespace
}  // namespace zubo::test
