/*
 * Drives the turn's state machine with the events that moves, deals, panels and clearings report,
 * and checks the state it reaches and whether input is accepted. The tables hold events as
 * callable values, and each case replays them after a fresh GameStarted(false) on the fixture's
 * one Turn. Of the states tabled, Waiting and Holding take input and the others hold it back. The
 * last two tests follow a move to its end, where the room left on the board decides between the
 * game over and the player's next turn.
 */
#include "BoardFixture.h"

#include <functional>
#include <vector>

namespace zubo::test {
namespace {

class TurnFlow : public BoardScene {
protected:
    using Event = std::function<void(Turn&)>;
    // Turns a member function without arguments into an Event, so the tables can name methods
    // directly. The pointer is captured by value and stays valid after Do returns. Methods that
    // take arguments, such as ClearingFinished, need a lambda instead.
    static Event Do(void (Turn::*event)()) {
        return [event](Turn& t) { (t.*event)(); };
    }
    // Counts the lines on the turn's own channel, so what other parts of the engine log does not
    // disturb the comparison.
    int TurnLines() { return static_cast<int>(engine.log().LinesIn(Turn::kLogChannel).size()); }
    // No tray shape fits any more: every slot is taken.
    void FillBoard() {
        // The last argument alternates between 0 and 1 like a chessboard, so no row or column is
        // filled with one value.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) Fill(x, y, (x + y) % 2);
    }
};

TEST_F(TurnFlow, EachPartOfAMoveHoldsTheGateAsThePlayerSeesIt) {
    struct Case {
        const char* name;
        std::vector<Event> events;
        TurnState state;
    };
    const Case cases[] = {
        {"PickedIsStillTheMove", {Do(&Turn::PiecePicked)}, TurnState::Holding},
        {"PutBack", {Do(&Turn::PiecePicked), Do(&Turn::PieceReturned)}, TurnState::Waiting},
        {"Dropped", {Do(&Turn::PiecePicked), Do(&Turn::PieceDropped)}, TurnState::Landing},
        {"Landed", {Do(&Turn::PiecePicked), Do(&Turn::PieceDropped), Do(&Turn::PieceLanded)}, TurnState::Clearing},
        {"OnTheHat", {Do(&Turn::PiecePicked), Do(&Turn::PieceDroppedOnHat)}, TurnState::Reshaping},
        {"BackFromTheHat",
         {Do(&Turn::PiecePicked), Do(&Turn::PieceDroppedOnHat), Do(&Turn::ReshapeEnded)},
         TurnState::Waiting},
        {"Turning", {Do(&Turn::ReshapeStarted)}, TurnState::Reshaping},
        {"ADeal", {Do(&Turn::DealStarted)}, TurnState::Dealing},
        {"ADealIn", {Do(&Turn::DealStarted), Do(&Turn::DealSettled)}, TurnState::Waiting},
        {"APanel", {Do(&Turn::PanelOpened)}, TurnState::Paused},
        {"APanelClosed", {Do(&Turn::PanelOpened), Do(&Turn::PanelClosed)}, TurnState::Waiting},
        // A deal made at a landing slides in beside the clearing; the move keeps the turn.
        {"ADealDuringTheClearing",
         {Do(&Turn::PiecePicked), Do(&Turn::PieceDropped), Do(&Turn::PieceLanded), Do(&Turn::DealStarted),
          Do(&Turn::DealSettled)},
         TurnState::Clearing},
    };
    for (const Case& c : cases) {
        // Starts over from whatever state the last case left, so the order of the rows does not
        // matter.
        turn->GameStarted(false);
        for (const Event& e : c.events) e(*turn);
        EXPECT_EQ(turn->state(), c.state) << c.name << ": " << TurnStateName(turn->state());
        // Derived from the expected state, not from the turn's own, so the gate is checked
        // independently of the state it reports.
        const bool open = c.state == TurnState::Waiting || c.state == TurnState::Holding;
        EXPECT_EQ(turn->AcceptsInput(), open) << c.name;
    }
}

TEST_F(TurnFlow, AnEventOutOfPlaceIsLoggedAndChangesNothing) {
    struct Case {
        const char* name;
        std::vector<Event> before;
        Event event;
    };
    const Case cases[] = {
        {"DroppedWithoutAPick", {}, Do(&Turn::PieceDropped)},
        {"LandedWithoutADrop", {}, Do(&Turn::PieceLanded)},
        {"BackWithoutAHat", {}, Do(&Turn::ReshapeEnded)},
        {"RescuedWithoutAGameOver", {}, Do(&Turn::RescueFinished)},
        {"PickedWhileLanding", {Do(&Turn::PiecePicked), Do(&Turn::PieceDropped)}, Do(&Turn::PiecePicked)},
        {"ReturnedWhileDealing", {Do(&Turn::DealStarted)}, Do(&Turn::PieceReturned)},
    };
    for (const Case& c : cases) {
        turn->GameStarted(false);
        for (const Event& e : c.before) e(*turn);
        // State and line count are taken after the preparing events, so the comparison covers the
        // misplaced event alone: PickedWhileLanding must stay in Landing and add exactly one line.
        const TurnState before = turn->state();
        const int lines = TurnLines();
        c.event(*turn);
        EXPECT_EQ(turn->state(), before) << c.name;
        EXPECT_EQ(TurnLines(), lines + 1) << c.name;
    }
}

// The end of a clearing, of a banner and of a bonus go through one decision; only how long the
// player sees the last move before the game ends differs.
TEST_F(TurnFlow, WithNoRoomLeftEveryEndOfAMoveLeadsToTheGameOver) {
    struct Case {
        const char* name;
        std::function<void(Turn&)> end;
        float stillPlaying;  // seconds after the end with no game over yet
    };
    const Case cases[] = {
        {"NoLineCleared", [](Turn& t) { t.ClearingFinished(Turn::Cleared::NoLine); }, 0.0f},
        {"OneLineCleared", [](Turn& t) { t.ClearingFinished(Turn::Cleared::OneLine); }, 0.45f},
        {"BannerGone", [](Turn& t) { t.BannerFinished(false); }, 0.0f},
    };
    FillBoard();
    for (const Case& c : cases) {
        // The case before ended in a game over. A stage left over from it could satisfy the
        // HatOffer check below without this case having done anything.
        gc->gameover = GameOverStage::None;
        turn->GameStarted(false);
        turn->PiecePicked();
        turn->PieceDropped();
        turn->PieceLanded();
        c.end(*turn);
        // A zero skips this check, as the game over may then come at once.
        if (c.stillPlaying > 0.0f) {
            RunFor(c.stillPlaying);
            EXPECT_EQ(gc->gameover, GameOverStage::None) << c.name;
        }
        // Together with the run above this brackets the delay: after one cleared line there is no
        // game over at 0.45 s, and there is one by 0.55 s. The other ends have 0.1 s.
        RunFor(0.1f);
        EXPECT_EQ(gc->gameover, GameOverStage::HatOffer) << c.name;
        EXPECT_EQ(turn->state(), TurnState::GameOver) << c.name;
        EXPECT_FALSE(turn->AcceptsInput()) << c.name;
        // Gives what the game over set going three seconds of scene time before the next case uses
        // the same scene.
        RunFor(3.0f);
    }
}

// The board is not filled here, so a shape still fits.
TEST_F(TurnFlow, WithRoomLeftTheMoveEndsInThePlayersTurn) {
    for (Turn::Cleared cleared : {Turn::Cleared::NoLine, Turn::Cleared::OneLine}) {
        turn->GameStarted(false);
        turn->PiecePicked();
        turn->PieceDropped();
        turn->PieceLanded();
        EXPECT_FALSE(turn->AcceptsInput());
        turn->ClearingFinished(cleared);
        // Checked without running the scene: when there is room, even a cleared line hands the
        // turn back at once.
        EXPECT_EQ(turn->state(), TurnState::Waiting);
        EXPECT_EQ(gc->gameover, GameOverStage::None);
    }
}

}  // namespace
}  // namespace zubo::test
