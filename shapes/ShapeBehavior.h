#pragma once

#include "platform/Component.h"
#include "platform/PointerHandler.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"
#include "platform/Vec3.h"

#include <optional>

namespace zubo {

class Board;
class Cell;
class Shape;
class ShapeEvents;
class SpawnManager;
class Template;

// The pointer handler of a tray shape: pick up, drag with the preview, land on the board, use a magic
// hat over the hat button, or go back to the tray. In the rotate mode a press without a move turns it.
// What the player did goes to the trays' events; the game decides what it means.
class ShapeBehavior : public Component, public PointerHandler {
public:
    // Held pointer travel, in world units, that turns a rotate-mode press into a drag (a third of a cell).
    static constexpr float kRotateDragThreshold = 2.52f / 3.0f;
    static constexpr float kLift = 1.5f;
    static constexpr float kMagicHatReach = 0.8f;

    Template* cellPrefab = nullptr;  // scene data; nothing reads it
    // Set by the trays that deal the shape.
    Ref<SpawnManager> SM;
    Ref<Board> board;
    bool _isClicked = false;
    bool canTouchBlock = true;
    bool isRotated = false;

    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

    void FillShapeInBoard();
    void ShapeMoveBackToMold(bool isUseMagicHat);
    void DisableDrag() { canTouchBlock = false; }
    void DisableCells();
    void EnableCells();
    void HideAllRed();
    void CanClearRowCol();

    Shape* shape() const;
    // The magic-hat button in world space at depth 0; none without the head-up display.
    std::optional<Vec3> MagicHatButtonPosition() const;

private:
    const ShapeEvents& Events() const;
    bool TutorialMode() const;
    bool Guarded() const;
    void PickUp();
    void FollowPointer();
    void Release();
    void TakeReleasePose(Shape& s);
    void TapInRotateMode();
    void DropHeldShape();
    void UseMagicHat(Shape& s);
    void ReturnToTray();
    bool WithinHatReach() const;
    std::optional<Vec3> PointerWorld() const;
    std::optional<Vec3> HeldPosition() const;
    Routine Landing();
    Routine SettleCell(Ref<Cell> cell, Vec3 slot);
    Routine BackToMold();
    Routine LowerWhenBack();
    void TintCells(float alpha);
    int HatCount() const;
    void PlayWoodPlace();

    Vec3 _position;
    bool call1Time = true;
    // Rotate mode: a press waits to see whether it becomes a drag or a tap.
    bool pressPending_ = false;
    Vec3 pressWorld_;
    RoutineHandle backToMold_;
    RoutineHandle lowering_;
    Vec3 liftFrom_;
    float liftStartTime_ = 0.0f;
};

}  // namespace zubo
