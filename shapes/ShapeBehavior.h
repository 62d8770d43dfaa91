#pragma once

#include "platform/Component.h"
#include "platform/PointerHandler.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec3.h"

namespace zubo {

class AudioManager;
class Board;
class GameController;
class MagicHatManager;
class Shape;
class SpawnManager;
class Template;

// The pointer handler of a tray shape: pick up, drag with the preview, land on the board, use a magic
// hat over the hat button, or go back to the tray. In the rotate mode a press without a move turns it.
class ShapeBehavior : public Component, public PointerHandler {
public:
    // Held pointer travel, in world units, that turns a rotate-mode press into a drag (a third of a cell).
    static constexpr float kRotateDragThreshold = 2.52f / 3.0f;
    static constexpr float kLift = 1.5f;
    static constexpr float kMagicHatReach = 0.8f;

    Template* cellPrefab = nullptr;  // scene data; nothing reads it
    Ref<SpawnManager> SM;
    Ref<MagicHatManager> magicHatManager;
    Ref<AudioManager> audioManager;
    Ref<Board> board;
    Ref<GameController> gameManager;
    bool _isClicked = false;
    bool canTouchBlock = true;
    bool isRotated = false;

    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

    void FillShapeInBoard();
    void ShapeMoveBackToMold(bool isUseMagicHat);
    void UpdateNumberOfMagicHat();
    void DisableDrag() { canTouchBlock = false; }
    void DisableCells();
    void EnableCells();
    void HideAllRed();
    void CanClearRowCol();

    Shape* shape() const;

protected:
    void Start() override;

private:
    bool Guarded() const;
    void PickUp();
    void FollowPointer();
    void Release();
    void ReturnToTray();
    bool WithinHatReach() const;
    Routine Landing();

    Vec3 _position;
    bool call1Time = true;
    // Rotate mode: a press waits to see whether it becomes a drag or a tap.
    bool pressPending_ = false;
    Vec3 pressWorld_;
};

}  // namespace zubo
