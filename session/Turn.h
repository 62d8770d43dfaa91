#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "session/TurnState.h"

#include <string_view>

namespace zubo {

class GameController;

// The turn of a play scene: which part of a move is under way, and the one gate that lets the
// player touch the trays (open while the game waits for a move or a shape is held). Whatever moves,
// lands, clears, announces or opens a panel reports it here; what follows a move is decided here
// once. An event that does not belong to the state it comes in is logged and changes nothing.
class Turn : public Component {
public:
    // The session this turn belongs to; set where the scene is made up.
    Ref<GameController> session;

    static constexpr const char* kLogChannel = "turn";

    TurnState state() const { return state_; }
    bool AcceptsInput() const { return state_ == TurnState::Waiting || state_ == TurnState::Holding; }

    // A game starts or starts again: its deal may still be sliding in.
    void GameStarted(bool dealing);

    // New shapes slide in; a deal made during a move slides in beside it.
    void DealStarted();
    void DealSettled();

    // What the player does with a tray shape.
    void PiecePicked();
    void PieceReturned();
    void PieceDropped();
    void PieceDroppedOnHat();
    void ReshapeStarted();
    void ReshapeEnded();
    void PieceLanded();
    // The lines a landed shape filled start to fall.
    void ClearingStarted();
    // A lesson's shape has landed and the lesson has said what may be touched next.
    void LessonMoveDone();

    // What follows a move. A clearing that needs no banner ends with no line or one line cleared;
    // one with a banner ends when the banner has gone.
    enum class Cleared { NoLine, OneLine };
    void ClearingFinished(Cleared cleared);
    void BannerStarted();
    void BannerFinished(bool clearAll);
    void BonusOpened();
    void BonusClosed();
    void RankPopUpOpened();
    void RankPopUpClosed();
    void GameOverStarted();
    void RescueFinished();
    // A panel opened by a display button (pause, the magic-hat shop) and its close.
    void PanelOpened();
    void PanelClosed();

    // What a move earned that the turn hands out once it is over. A milestone makes the player
    // wait for its bonus.
    void MilestoneReached();
    bool bonusPending() const { return bonusPending_; }
    // The rank bar has passed into a new best rank: its pop-up follows the move.
    void RankReached() { rankArmed_ = true; }
    bool rankArmed() const { return rankArmed_; }

    // After a bonus: empty trays get a deal, else a shape that no longer fits ends the game.
    void RefillOrCheck(bool canShowNoti);

private:
    enum class After { NoLine, OneLine, Banner, Bonus };
    void Decide(After after, bool clearAll);
    bool OpenBonus(bool clearAll);
    bool ShowRank(After after);
    void ShowRankNow();
    void CheckLater(float seconds);
    void HandToPlayer();

    void Enter(TurnState next) { state_ = next; }
    // Moves to `next` when the turn is in `from`, else logs the event and stays.
    bool Move(std::string_view event, TurnState from, TurnState next);
    void Ignore(std::string_view event) const;

    void SetBonusPending(bool pending) { bonusPending_ = pending; }
    void SetRankArmed(bool armed) { rankArmed_ = armed; }

    TurnState state_ = TurnState::Dealing;
    bool bonusPending_ = false;
    bool rankArmed_ = false;
};

}  // namespace zubo
