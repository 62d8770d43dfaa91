#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"

#include <string>
#include <vector>

namespace zubo {

class GameController;
class Shape;

// The first lesson's steps: a fixed deal whose shapes are freed one at a time, each drop shown by the
// hand, the column's equation built term by term, a press anywhere to confirm, the column cleared
// without points, then the next lesson. The screens show what it holds; it decides what comes next.
class TutorialLesson : public Component {
public:
    enum class Step { Dealing, WaitingForMove, Equation, Confirming, Clearing, Leaving };

    // Set where the scene is made up.
    Ref<GameController> session;
    // Where the lesson's end leads.
    std::string nextScene = "Tutorial2";

    // The fixed deal; run by the session once the empty board stands.
    void SetUp();
    // A shape of the deal is on the board.
    void ShapeLanded(Shape& shape);

    Step step() const { return step_; }
    static const char* StepName(Step step);
    // The tray (0 to 2) whose shape the hand shows; -1 when no drop is awaited.
    int awaitedTray() const { return step_ == Step::WaitingForMove ? awaitedTray_ : -1; }
    // The equation's terms shown so far ("4", "+", "2", ..., "=", "10").
    const std::vector<std::string>& shownTerms() const { return shown_; }
    std::string EquationText() const;
    // Where the hand points now; meaningful while a drop is awaited.
    Vec3 handTarget() const { return handTarget_; }

    // The player confirmed the equation: the column clears and the lesson ends.
    void Confirm();

protected:
    void Update() override;

private:
    void AwaitTray(int tray);
    void LockAllColumnsBut(int column);
    int FilledColumn() const;
    void BuildEquation(int column);
    void MoveHand(float delta);
    Vec3 TrayPosition(int tray) const;

    Step step_ = Step::Dealing;
    int awaitedTray_ = 0;
    std::vector<std::string> terms_;
    std::vector<std::string> shown_;
    float clock_ = 0.0f;
    float handClock_ = 0.0f;
    Vec3 handTarget_;
};

}  // namespace zubo
