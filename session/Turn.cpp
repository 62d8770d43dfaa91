#include "session/Turn.h"

#include "platform/Engine.h"
#include "session/GameController.h"

#include <string>

namespace zubo {

namespace {

// A delay the player sees between a single line's clearing and what it leads to.
constexpr float kAfterOneLine = 0.5f;
// With no move left, the rank pop-up is up this long before the game-over check.
constexpr float kRankBeforeGameOver = 2.5f;

}  // namespace

void Turn::Ignore(std::string_view event) const {
    engine().log().Log(std::string("Turn: ") + std::string(event) + " while " + TurnStateName(state_), kLogChannel);
}

bool Turn::Move(std::string_view event, TurnState from, TurnState next) {
    if (state_ != from) {
        Ignore(event);
        return false;
    }
    Enter(next);
    return true;
}

void Turn::MilestoneReached() {
    SetBonusPending(true);
    if (AcceptsInput()) Enter(TurnState::Bonus);
}

void Turn::GameStarted(bool dealing) { Enter(dealing ? TurnState::Dealing : TurnState::Waiting); }

void Turn::DealStarted() {
    // A deal made at a move's landing slides in while the lines fall; the move keeps the turn.
    switch (state_) {
        case TurnState::Dealing:
        case TurnState::Waiting:
        case TurnState::Holding:
        case TurnState::Reshaping: Enter(TurnState::Dealing); break;
        default: break;
    }
}

void Turn::DealSettled() {
    if (state_ == TurnState::Dealing) Enter(TurnState::Waiting);
}

void Turn::PiecePicked() {
    if (state_ == TurnState::Holding) return;
    Move("piece picked", TurnState::Waiting, TurnState::Holding);
}

void Turn::PieceReturned() { Move("piece returned", TurnState::Holding, TurnState::Waiting); }

void Turn::PieceDropped() { Move("piece dropped", TurnState::Holding, TurnState::Landing); }

void Turn::PieceDroppedOnHat() { Move("piece dropped on the hat", TurnState::Holding, TurnState::Reshaping); }

void Turn::ReshapeStarted() {
    if (state_ == TurnState::Reshaping) return;
    Move("reshape started", TurnState::Waiting, TurnState::Reshaping);
}

void Turn::ReshapeEnded() { Move("reshape ended", TurnState::Reshaping, TurnState::Waiting); }

void Turn::PieceLanded() { Move("piece landed", TurnState::Landing, TurnState::Clearing); }

void Turn::LessonMoveDone() { Move("lesson move done", TurnState::Clearing, TurnState::Waiting); }

void Turn::ClearingStarted() {
    if (state_ == TurnState::Clearing) return;
    if (state_ != TurnState::Landing) Ignore("clearing started");
    Enter(TurnState::Clearing);
}

void Turn::ClearingFinished(Cleared cleared) {
    if (state_ != TurnState::Clearing) Ignore("clearing finished");
    Decide(cleared == Cleared::OneLine ? After::OneLine : After::NoLine, false);
}

void Turn::BannerStarted() {
    if (state_ != TurnState::Clearing && state_ != TurnState::Announcing) Ignore("banner started");
    Enter(TurnState::Announcing);
}

void Turn::BannerFinished(bool clearAll) {
    if (state_ != TurnState::Announcing) Ignore("banner finished");
    Decide(After::Banner, clearAll);
}

void Turn::BonusOpened() {
    SetBonusPending(false);
    Enter(TurnState::Bonus);
}

void Turn::BonusClosed() {
    if (state_ != TurnState::Bonus) Ignore("bonus closed");
    SetBonusPending(false);
    Decide(After::Bonus, false);
}

void Turn::RankPopUpOpened() { Enter(TurnState::RankPopUp); }

void Turn::RankPopUpClosed() {
    if (state_ != TurnState::RankPopUp) Ignore("rank pop-up closed");
    SetRankArmed(false);
    HandToPlayer();
}

void Turn::GameOverStarted() { Enter(TurnState::GameOver); }

void Turn::RescueFinished() { Move("rescue finished", TurnState::GameOver, TurnState::Waiting); }

void Turn::PanelOpened() {
    if (AcceptsInput() || state_ == TurnState::Dealing) Enter(TurnState::Paused);
}

void Turn::PanelClosed() {
    // The buttons that open these panels work only while the player could move.
    Enter(TurnState::Waiting);
}

// ---- what follows a move ----

// Written once for every way a move can end: a bonus earned, then a new rank, then the trays; the
// player gets the turn only when none of them is left.
void Turn::Decide(After after, bool clearAll) {
    GameController* gc = session.get();
    if (gc == nullptr) {
        engine().log().Log("Turn: a move ended with no session to follow it", kLogChannel);
        return;
    }
    if (gc->tutorialMode) return;
    if (after != After::Bonus && OpenBonus(clearAll)) return;
    if (rankArmed() && !clearAll && ShowRank(after)) return;
    if (after == After::Bonus) {
        HandToPlayer();
        RefillOrCheck(true);
        return;
    }
    if (!gc->IsGameCanContinue()) {
        if (after == After::OneLine)
            CheckLater(kAfterOneLine);
        else
            gc->CheckGameCanContinue();
        return;
    }
    HandToPlayer();
}

bool Turn::OpenBonus(bool clearAll) {
    GameController* gc = session.get();
    // A cleared board earns a hat from the second move on; a milestone always does.
    const bool clearAllBonus = clearAll && gc->numOfMove > 1;
    if (!bonusPending() && !clearAllBonus) return false;
    Enter(TurnState::Bonus);
    const bool both = bonusPending() && clearAllBonus;
    gc->OpenBonusPanel(both, both ? 2 : 1);
    return true;
}

bool Turn::ShowRank(After after) {
    GameController* gc = session.get();
    Enter(TurnState::RankPopUp);
    if (gc->IsGameCanContinue()) {
        ShowRankNow();
        gc->SetButtonsEnabled(false);
        return true;
    }
    if (after == After::NoLine) {
        ShowRankNow();
        CheckLater(kAfterOneLine);
    } else {
        Invoke("ShowYourRank", kAfterOneLine, [this] { ShowRankNow(); });
        CheckLater(kRankBeforeGameOver);
    }
    return true;
}

void Turn::ShowRankNow() {
    if (GameController* gc = session.get()) gc->ShowRankPopUp();
}

void Turn::CheckLater(float seconds) {
    Invoke("CallCheckGameContinue", seconds, [this] {
        if (GameController* gc = session.get()) gc->CheckGameCanContinue();
    });
}

void Turn::HandToPlayer() {
    Enter(TurnState::Waiting);
    if (GameController* gc = session.get()) gc->SetButtonsEnabled(true);
}

void Turn::RefillOrCheck(bool canShowNoti) {
    GameController* gc = session.get();
    if (gc == nullptr) return;
    // A bonus still to come hands the turn back itself; only empty trays need a deal before it.
    if (gc->numOfShapesWaiting() <= 0) {
        gc->Deal(canShowNoti);
        return;
    }
    if (!bonusPending()) gc->CheckGameCanContinue();
}

}  // namespace zubo
