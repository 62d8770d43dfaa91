#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"
#include "shapes/ShapeEvents.h"
#include "shapes/ShapeInfo.h"

#include <array>
#include <optional>
#include <vector>

namespace zubo {

class Board;
class GameObject;
class MagicHatEffectManager;
class Shape;
class ShapeBehavior;
class Template;

// The three trays below the board and the shapes standing in them: dealing, restoring, sliding in,
// and the count of shapes not yet placed. What the player does with its shapes goes to `events`.
class SpawnManager : public Component {
public:
    Template* ShapePrefab = nullptr;        // scene data
    Ref<Board> board;                       // scene data: where the shapes land
    Ref<MagicHatEffectManager> hatEffects;  // scene data
    ShapeEvents events;
    Ref<GameObject> Mold1, Mold2, Mold3;
    Ref<Shape> Shape1, Shape2, Shape3;
    int numOfShapeOnMold = 0;

    void DrawShapePrefab();
    void DrawShapePrefab(bool canShowNoti);
    void DrawShapePrefab(const ShapeInfo& shapeInfo1, const ShapeInfo& shapeInfo2, const ShapeInfo& shapeInfo3);
    void GenerateListShapeCount();
    void ShapeMoveToMold();
    void ShapeMoveToMold(bool canShowNoti);
    void ClearMold();
    void DeleteChildObject(GameObject& parent);
    GameObject* GetAnyShapeOnMold() const;
    ShapeBehavior* GetShapeOnDrag() const;

    // The shape of tray k (0, 1, 2) and the tray itself.
    Shape* ShapeOfTray(int k) const;
    GameObject* Mold(int k) const;

    // A shape of this deal has landed on the board: one tray fewer waits.
    void ShapePlaced(Shape& shape);
    // What tray k holds in its saved form, also once its placed shape's object is gone; none when the
    // tray holds nothing of this deal.
    std::optional<ShapeInfo> TrayInfo(int k) const;

private:
    void CreateShapeObjects();
    void DealCells();
    void RepairAllZeroDeal();
    void SlideIn(bool variantB, bool canShowNoti);
    Routine SlideInRoutine(bool variantB, bool canShowNoti);

public:
    // New shapes are still sliding into their trays; the slide hands touch over when it ends.
    bool IsSlidingIn() const;

private:
    void PlayWhoosh();
    std::vector<Shape*> UnplacedShapes() const;

    std::vector<int> listShapeCount;
    RoutineHandle slideIn_;
    // A placed shape's object goes a while after its landing; its tray still holds it for the save.
    std::array<std::optional<ShapeInfo>, 3> placed_;
};

}  // namespace zubo
