#include "session/TutorialLesson.h"

#include "board/Board.h"
#include "board/CellMold.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "session/GameController.h"
#include "session/Turn.h"
#include "shapes/Shape.h"
#include "shapes/ShapeBehavior.h"
#include "shapes/SpawnManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zubo {

namespace {

constexpr const char* kHandTemplate = "Prefab/Hand";
// One pass of the hand: it fades in on the shape, travels to the target, fades out there.
constexpr float kHandFadeIn = 1.0f;
constexpr float kHandTravel = 1.5f;
constexpr float kHandFadeOut = 0.5f;
// The equation's terms come one after another.
constexpr float kTermInterval = 0.1f;
// From the press that confirms to the lesson's end: the clearing plays out first.
constexpr float kLeaveAfter = 3.0f;
constexpr int kFirstColumn = 2;

ShapeInfo Record(std::vector<CellInfo> cells, int index, int angle) {
    ShapeInfo info;
    info.SetShapeInfo(std::move(cells), false, index, angle);
    return info;
}

}  // namespace

const char* TutorialLesson::StepName(Step step) {
    switch (step) {
        case Step::Dealing: return "Dealing";
        case Step::WaitingForMove: return "WaitingForMove";
        case Step::Equation: return "Equation";
        case Step::Confirming: return "Confirming";
        case Step::Clearing: return "Clearing";
        case Step::Leaving: return "Leaving";
    }
    return "?";
}

void TutorialLesson::SetUp() {
    GameController* gc = session.get();
    SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
    if (trays == nullptr) {
        engine().log().Log("Tutorial: no trays to deal into");
        return;
    }
    // A vertical pair 4 over 2, then a 3 and a 1: the four make 10 in one column.
    trays->DrawShapePrefab(Record({{{0, 0}, 4}, {{0, 1}, 2}}, 0, 90), Record({{{0, 0}, 3}}, 1, 0),
                           Record({{{0, 0}, 1}}, 2, 0));
    for (int k = 1; k < 3; ++k) {
        Shape* shape = trays->ShapeOfTray(k);
        ShapeBehavior* behavior = shape ? shape->gameObject().GetComponent<ShapeBehavior>() : nullptr;
        if (behavior == nullptr) continue;
        behavior->DisableDrag();
        behavior->DisableCells();
    }
    step_ = Step::Dealing;
}

void TutorialLesson::AwaitTray(int tray) {
    awaitedTray_ = tray;
    step_ = Step::WaitingForMove;
    handClock_ = 0.0f;
    GameController* gc = session.get();
    SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
    if (Shape* shape = trays ? trays->ShapeOfTray(tray) : nullptr) {
        if (auto* behavior = shape->gameObject().GetComponent<ShapeBehavior>()) {
            behavior->canTouchBlock = true;
            behavior->EnableCells();
        }
    }
    Board* board = gc ? gc->playBoard.get() : nullptr;
    const int column = tray == 0 ? kFirstColumn : FilledColumn();
    // The first free slot of the column from the bottom: where the next cell belongs.
    handTarget_ = TrayPosition(tray);
    for (int row = 0; board && row < board->height(); ++row)
        if (const CellMold* slot = board->SlotAt(column, row); slot && !slot->IsFilledByCell) {
            handTarget_ = tray == 0 ? board->SlotAt(kFirstColumn, kFirstColumn)->transform().position()
                                    : slot->transform().position();
            break;
        }
    if (gc && !gc->hand) gc->hand = engine().Instantiate(kHandTemplate);
    engine().log().Log("Tutorial: waiting for tray " + std::to_string(tray + 1));
}

Vec3 TutorialLesson::TrayPosition(int tray) const {
    const GameController* gc = session.get();
    const SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
    const Shape* shape = trays ? trays->ShapeOfTray(tray) : nullptr;
    return shape ? shape->transform().position() : Vec3{};
}

int TutorialLesson::FilledColumn() const {
    const GameController* gc = session.get();
    const Board* board = gc ? gc->playBoard.get() : nullptr;
    int found = -1;
    for (int c = 0; board && c < board->width(); ++c)
        for (int r = 0; r < board->height(); ++r)
            if (const CellMold* slot = board->SlotAt(c, r); slot && slot->IsFilledByCell && slot->value >= 1) found = c;
    return found;
}

void TutorialLesson::LockAllColumnsBut(int column) {
    GameController* gc = session.get();
    Board* board = gc ? gc->playBoard.get() : nullptr;
    for (int c = 0; board && c < board->width(); ++c) {
        if (c == column) continue;
        for (int r = 0; r < board->height(); ++r)
            if (CellMold* slot = board->SlotAt(c, r)) slot->IsFilledByCell = true;
    }
}

void TutorialLesson::ShapeLanded(Shape& shape) {
    GameController* gc = session.get();
    if (gc == nullptr) return;
    if (step_ != Step::WaitingForMove) engine().log().Log("Tutorial: a shape landed out of turn");
    const int column = FilledColumn();
    if (shape.index == 0 && column >= 0) LockAllColumnsBut(column);
    if (Turn* t = gc->turn.get()) t->LessonMoveDone();
    const SpawnManager* trays = gc->spawnManager.get();
    if (trays && trays->numOfShapeOnMold > 0) {
        AwaitTray(shape.index + 1);
        return;
    }
    gc->DestroyHand();
    BuildEquation(column);
}

void TutorialLesson::BuildEquation(int column) {
    terms_.clear();
    shown_.clear();
    const GameController* gc = session.get();
    const Board* board = gc ? gc->playBoard.get() : nullptr;
    int sum = 0;
    for (int r = 0; board && r < board->height(); ++r) {
        const CellMold* slot = board->SlotAt(column, r);
        if (slot == nullptr || !slot->IsFilledByCell || slot->value < 1) continue;
        if (!terms_.empty()) terms_.push_back("+");
        terms_.push_back(std::to_string(slot->value));
        sum += slot->value;
    }
    terms_.push_back("=");
    terms_.push_back(std::to_string(sum));
    step_ = Step::Equation;
    clock_ = 0.0f;
}

std::string TutorialLesson::EquationText() const {
    std::string text;
    for (const std::string& term : shown_) text += (text.empty() ? "" : " ") + term;
    return text;
}

void TutorialLesson::Confirm() {
    if (step_ != Step::Confirming) return;
    step_ = Step::Clearing;
    clock_ = 0.0f;
    // The board clears without points in a lesson.
    if (GameController* gc = session.get(); gc && gc->playBoard) gc->playBoard->StartClearing();
}

void TutorialLesson::MoveHand(float delta) {
    GameController* gc = session.get();
    GameObject* hand = gc ? gc->hand.get() : nullptr;
    if (hand == nullptr) return;
    handClock_ += delta;
    const float phase = std::fmod(handClock_, kHandFadeIn + kHandTravel + kHandFadeOut);
    const float travel = std::clamp((phase - kHandFadeIn) / kHandTravel, 0.0f, 1.0f);
    // Out-circ: quick at first, settling on the target.
    const float eased = std::sqrt(1.0f - (1.0f - travel) * (1.0f - travel));
    const Vec3 from = TrayPosition(awaitedTray_);
    const Vec3 at = from + (handTarget_ - from) * eased;
    hand->transform().SetPosition({at.x, at.y, -9.0f});
    const float alpha = phase < kHandFadeIn                 ? phase / kHandFadeIn
                        : phase < kHandFadeIn + kHandTravel ? 1.0f
                                                            : 1.0f - (phase - kHandFadeIn - kHandTravel) / kHandFadeOut;
    if (auto* sprite = hand->GetComponentInChildren<SpriteRenderer>()) {
        Color tint = sprite->color();
        tint.a = std::clamp(alpha, 0.0f, 1.0f);
        sprite->SetColor(tint);
    }
}

void TutorialLesson::Update() {
    const float delta = engine().clock().deltaTime();
    GameController* gc = session.get();
    switch (step_) {
        case Step::Dealing: {
            const SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
            if (trays && !trays->IsSlidingIn()) AwaitTray(0);
            break;
        }
        case Step::WaitingForMove: MoveHand(delta); break;
        case Step::Equation:
            clock_ += delta;
            while (shown_.size() < terms_.size() && clock_ >= kTermInterval * static_cast<float>(shown_.size() + 1))
                shown_.push_back(terms_[shown_.size()]);
            if (shown_.size() == terms_.size()) step_ = Step::Confirming;
            break;
        case Step::Confirming:
            // A press anywhere on the screen counts.
            if (engine().input().GetMouseButtonDown(0)) {
                engine().log().Log("CLICK");
                Confirm();
            }
            break;
        case Step::Clearing:
            clock_ += delta;
            if (clock_ >= kLeaveAfter) {
                step_ = Step::Leaving;
                engine().scenes().LoadScene(nextScene);
            }
            break;
        case Step::Leaving: break;
    }
}

}  // namespace zubo
