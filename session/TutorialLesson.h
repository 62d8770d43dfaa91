#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zubo {

class Board;
class GameObject;
class GameController;
class Shape;

// A lesson's steps beside its session: a fixed board and deal, the hand showing each move (a drop,
// the hat, a turn), the line's equation built term by term, a press anywhere to confirm, the line
// cleared without points, then the lesson's end. The screens show what it holds; it decides what
// comes next, and the scene decides where its end leads.
class TutorialLesson : public Component {
public:
    // A column of 4 + 2 + 3 + 1; the hat turning an L into the 3 a row needs; an L that fits once turned.
    enum class Kind { Column, Hat, Rotation };
    enum class Step { Dealing, WaitingForMove, Equation, Confirming, Clearing, Leaving };
    // What the hand shows while a move is awaited.
    enum class Move { None, Drop, Hat, Turn };

    // Set where the scene is made up.
    Ref<GameController> session;
    Kind kind = Kind::Column;
    // Where the lesson's end leads.
    std::function<void()> onFinished;
    // The lesson's own hat button on screen (pixels); the head-up display is hidden in a lesson.
    std::function<std::optional<Vec3>()> hatButtonOnScreen;

    // The grid the lesson is played on: the full board, or five columns of three rows.
    Vec2 BoardSize() const;
    // The fixed board and deal; run by the session once the empty grid stands.
    void SetUp();
    // A shape of the deal is on the board.
    void ShapeLanded(Shape& shape);
    // A drop that missed: the shape went back to its tray.
    void ShapeReturned(Shape& shape);
    // A shape is back in its tray changed: turned, or turned by the hat into one cell.
    void ShapeReshaped(Shape& shape);
    // The hat took the shape; the lesson has one hat to give.
    void HatUsed();
    int hatsLeft() const { return hatsLeft_; }

    Step step() const { return step_; }
    static const char* StepName(Step step);
    static const char* MoveName(Move move);
    static const char* KindName(Kind kind);
    Move awaitedMove() const { return step_ == Step::WaitingForMove ? move_ : Move::None; }
    // The tray (0 to 2) whose shape the hand shows; -1 when no move is awaited.
    int awaitedTray() const { return step_ == Step::WaitingForMove ? awaitedTray_ : -1; }
    // The slot the hand points at for a drop: (column, row), or none.
    std::optional<Vec2> handSlot() const;
    // The slot the awaited shape's main cell goes into for that drop: the hand's slot, but for the turned
    // L, whose main cell is not where the hand points.
    std::optional<Vec2> dropSlot() const;
    // The equation's terms shown so far ("4", "+", "2", ..., "=", "10").
    const std::vector<std::string>& shownTerms() const { return shown_; }
    std::string EquationText() const;
    // The line the equation adds up: a row or a column, and its index; -1 before the equation.
    bool explainsRow() const { return explainsRow_; }
    int explainedLine() const { return explainedLine_; }
    // Where the hand points now; meaningful while a move is awaited.
    Vec3 handTarget() const { return handTarget_; }

    // The player confirmed the equation: the line clears and the lesson ends.
    void Confirm();

protected:
    void Update() override;

private:
    void SetUpBoard(Board& board);
    void Deal();
    void Begin();
    void AwaitDrop(int tray, std::optional<Vec2> slot);
    void AwaitHat();
    void AwaitTurn();
    void ShowHandLater(float seconds);
    void ShowHandAgain();
    void FreeTray(int tray);
    std::optional<Vec2> SlotForNextColumnCell() const;
    std::optional<Vec2> AnyFreeSlot() const;
    bool FindTenLine(bool& isRow, int& index) const;
    void BuildEquation(bool isRow, int index);
    void PulseLabel(bool on);
    void ShowOverlay();
    void FadeOverlay();
    void MoveHand(float delta);
    void TapHand(float delta);
    void ShowHandPicture(const char* path, float alpha);
    Vec3 TrayPosition(int tray) const;
    Board* TheBoard() const;

    Step step_ = Step::Dealing;
    Move move_ = Move::None;
    int awaitedTray_ = 0;
    std::optional<Vec2> handSlot_;
    int hatsLeft_ = 0;
    int column_ = -1;  // the first lesson's column, once its first shape is down
    bool explainsRow_ = false;
    int explainedLine_ = -1;
    std::vector<std::string> terms_;
    std::vector<std::string> shown_;
    float clock_ = 0.0f;
    float handClock_ = 0.0f;
    Vec3 handTarget_;
    Ref<GameObject> overlay_;
};

}  // namespace zubo
