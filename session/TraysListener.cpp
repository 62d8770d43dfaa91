/*
 * Turns what happens to a tray shape into steps of the session. Connect fills the trays'
 * ShapeEvents with lambdas: some answer questions such as whether touch is accepted, the others
 * report a pick, drag, drop, landing, reshape or deal. A placed shape runs through picked, dropped
 * and landed, which take the turn from Holding to Landing to Clearing; a returned one goes back to
 * Waiting, and one dropped on the hat goes through Reshaping. In tutorial mode the lesson takes
 * the place of the hat store and of the clearing.
 */
#include "session/TraysListener.h"

#include "board/Board.h"
#include "board/HatDraw.h"
#include "platform/Engine.h"
#include "services/FirebaseLogEvent.h"
#include "session/GameController.h"
#include "session/MagicHatManager.h"
#include "session/SessionView.h"
#include "session/Turn.h"
#include "session/TutorialLesson.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"

#include <string>

namespace zubo {

void TraysListener::Connect(GameController& session, SpawnManager& trays) {
    // Every lambda keeps its own copy of this Ref and tests it before use, because the trays may
    // raise an event when the session is absent. The questions then answer false, 0 or no
    // position, and the reports do nothing.
    const Ref<GameController> self(&session);
    ShapeEvents& events = trays.events;
    events.acceptsInput = [self] { return self && self->turn && self->turn->AcceptsInput(); };
    events.tutorialMode = [self] { return self && self->tutorialMode; };
    events.rotateMode = [self] { return self && self->isRotateMode; };
    events.hatCount = [self] {
        // A lesson gives its own hat, whatever the store holds.
        if (const TutorialLesson* steps = self && self->tutorialMode ? self->lesson.get() : nullptr)
            return steps->hatsLeft();
        // Reached in tutorial mode without a lesson object: no hats, rather than the count in the
        // player's store.
        if (self && self->tutorialMode) return 0;
        const MagicHatManager* hats = MagicHatManager::instance.get();
        return hats ? hats->GetNumOfMagicHat() : 0;
    };
    events.hatButton = [self] { return self ? self->MagicHatButtonPosition() : std::nullopt; };
    events.picked = [self](Shape&) {
        if (self) Picked(*self);
    };
    events.dragged = [self](Shape&) {
        if (!self) return;
        if (self->tutorialMode)
            self->DestroyHand();
        else if (SessionView* shown = self->View())
            shown->HideHintHand();
    };
    events.returned = [self](Shape& shape) {
        if (!self) return;
        // Undoes the switch-off that Picked made outside lessons.
        self->SetButtonsEnabled(true);
        if (Turn* t = self->turn.get()) t->PieceReturned();
        // The lesson hears after the turn, so a held shape that came back has already put the turn
        // in Waiting.
        if (TutorialLesson* steps = self->tutorialMode ? self->lesson.get() : nullptr) steps->ShapeReturned(shape);
    };
    events.dropped = [self](Shape&) {
        if (self) Dropped(*self);
    };
    events.landed = [self](Shape& shape) {
        if (self) Landed(*self, shape);
    };
    events.droppedOnHat = [self](Shape& shape) {
        if (self) DroppedOnHat(*self, shape);
    };
    events.turning = [self](Shape&) {
        // After a drop on the hat the turn is already Reshaping, and ReshapeStarted leaves it so.
        // A plain turn in the tray enters Reshaping from Waiting here.
        if (Turn* t = self ? self->turn.get() : nullptr) t->ReshapeStarted();
    };
    events.reshaped = [self](Shape& shape) {
        if (Turn* t = self ? self->turn.get() : nullptr) t->ReshapeEnded();
        if (TutorialLesson* steps = self && self->tutorialMode ? self->lesson.get() : nullptr)
            steps->ShapeReshaped(shape);
    };
    events.dealStarted = [self](bool holdButtons) {
        if (self) DealStarted(*self, holdButtons);
    };
    events.dealSettled = [self](bool checkMoves, bool holdButtons) {
        if (self) DealSettled(*self, checkMoves, holdButtons);
    };
}

void TraysListener::Picked(GameController& session) {
    if (Turn* t = session.turn.get()) t->PiecePicked();
    if (session.tutorialMode) {
        session.DestroyHand();
    } else if (SessionView* shown = session.View()) {
        shown->SetButtonsInteractable(false);
        shown->HideHintHand();
    }
}

void TraysListener::Landed(GameController& session, Shape& shape) {
    // Must come before StartClearing: it takes the turn from Landing to Clearing, a state in which
    // Turn::ClearingStarted returns without a change. In a lesson no clearing starts here; the
    // turn stays in Clearing until LessonMoveDone or another event moves it.
    if (Turn* t = session.turn.get()) t->PieceLanded();
    if (session.tutorialMode) {
        if (TutorialLesson* steps = session.lesson.get()) steps->ShapeLanded(shape);
        return;
    }
    session.StartClearing();
}

void TraysListener::Dropped(GameController& session) {
    if (Turn* t = session.turn.get()) t->PieceDropped();
    // Turn::OpenBonus reads this count: a cleared board earns a hat only when it is above 1, so
    // clearing the board with the first drop (count 1) earns none. Returned shapes and hat drops
    // do not count.
    session.numOfMove += 1;
}

void TraysListener::DroppedOnHat(GameController& session, Shape& shape) {
    session.SetButtonsEnabled(true);
    // Holding becomes Reshaping, which closes the trays to touch until the reshaped event brings
    // the turn back to Waiting.
    if (Turn* t = session.turn.get()) t->PieceDroppedOnHat();
    TutorialLesson* steps = session.tutorialMode ? session.lesson.get() : nullptr;
    // A lesson's hat is its own: the player's store stays as it is.
    if (steps)
        steps->HatUsed();
    else
        SpendHat(session);
    // The board works out the change from the shape's piece, and the shape then carries out that
    // answer.
    if (Board* board = session.playBoard.get()) shape.ApplyMagicHat(board->UseMagicHat(shape.AsPiece()));
    if (!steps) FirebaseLogEvent::CallFirebaseLogEvent(session.engine().log(), "use_magichat");
    session.CreateParticleExplosion();
}

void TraysListener::SpendHat(GameController& session) {
    MagicHatManager* hats = MagicHatManager::instance.get();
    if (!hats) {
        session.engine().log().Log("ShapeBehavior: no magic-hat store");
        return;
    }
    session.engine().log().Log("Magic hats: " + std::to_string(hats->GetNumOfMagicHat()));
    hats->SubtractMagicHat(1);
    // Read again after the subtraction, so the display shows the store's own count and not a
    // number worked out here.
    const int stock = hats->GetNumOfMagicHat();
    session.engine().log().Log("Magic hats left: " + std::to_string(stock));
    if (SessionView* shown = session.View()) shown->ShowMagicHatCount(stock);
    session.engine().log().Log("Magic hats shown: " + std::to_string(stock));
}

void TraysListener::DealStarted(GameController& session, bool holdButtons) {
    // A deal made while lines are clearing leaves the turn in Clearing, since Turn::DealStarted
    // enters Dealing only from Dealing, Waiting, Holding or Reshaping.
    if (Turn* t = session.turn.get()) t->DealStarted();
    if (holdButtons) session.SetButtonsEnabled(false);
}

void TraysListener::DealSettled(GameController& session, bool checkMoves, bool holdButtons) {
    // A deal that leaves no move hands over to the game-over flow, which owns touch and buttons from here.
    const bool gameOver = !session.tutorialMode && !session.IsGameCanContinue();
    // gameOver is worked out before this call, so whatever the check sets off cannot alter the
    // decision to return below.
    if (checkMoves && !session.tutorialMode) session.CheckGameCanContinue();
    if (gameOver) return;
    // A deal made by a placement that clears lines lands while the waves still run; the clearing
    // hands touch back when its last wave is scored, not the deal.
    Turn* t = session.turn.get();
    // Without a turn the state counts as Dealing, so the buttons can still come back on.
    const TurnState now = t ? t->state() : TurnState::Dealing;
    if (now != TurnState::Dealing && now != TurnState::Waiting && now != TurnState::Paused) return;
    if (holdButtons) session.SetButtonsEnabled(true);
    // Changes the state only from Dealing. If a panel was opened during the deal, the turn stays
    // Paused until PanelClosed.
    if (t) t->DealSettled();
}

}  // namespace zubo
