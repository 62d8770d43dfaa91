#pragma once

#include "board/HatDraw.h"
#include "board/Piece.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"
#include "shapes/ShapeGenerator.h"
#include "shapes/ShapeInfo.h"
#include "shapes/ShapeScale.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zubo {

class MagicHatEffectManager;
class SpawnManager;

class Cell;
class GameObject;
class SkinManager;
class Resources;
class Template;
enum class SkinType;

// A tray piece of one to four numbered cells; cells[0] is the main cell. Its cells are child objects.
class Shape : public Component {
public:
    static const std::array<Vec2, 4> cellPositions;
    static const std::array<Vec2, 8> list8ElementsAround;
    // Spacing of cells inside a tray shape: the board's slot spacing at the cells' 0.7 scale.
    static constexpr float kCellSpacing = 2.52f * 0.7f;
    // The scale of a shape resting in its tray, from the deal on.
    static constexpr float kRestingScale = 0.93f;
    // Every slide of a turn lasts this long.
    static constexpr float kTurnSeconds = 0.1f;
    static constexpr const char* kShapePath = "Prefabs/Shape";
    static constexpr const char* kCellPath = "Prefabs/Cell";
    // The sorting layer of a held shape's cells, which the play scene draws over the head-up display.
    static constexpr const char* kHeldLayer = "Held";

    // The cell (a picture that shows its number) and the shape that carries cells and takes the pointer.
    static void RegisterTemplates(Resources& resources);

    // Scene data
    Template* cellPrefab = nullptr;
    Ref<GameObject> lightHat;
    Ref<GameObject> lightHatTemp;
    std::shared_ptr<const Sprite> spriteTransparentCell;

    Ref<SkinManager> skinManager;
    // Set by the trays that deal the shape: they carry its events and the hat button's glow.
    Ref<SpawnManager> trays;
    Ref<MagicHatEffectManager> hatEffects;
    std::vector<Ref<Cell>> cells;
    bool filledOnBoard = false;
    int index = 0;
    int rotationAngle = 0;
    float distanceOfCellWhenDrag = 0.0f;
    float distanceOfCellWhenOnMold = 0.0f;
    std::vector<Vec3> originalPos;

    // Generation
    int RandomCellCount();
    int RandomCellValue();
    std::array<int, 4> GenerateCellsValue();
    static bool CheckIsDeathBlock(const std::array<int, 4>& list);
    void ClearDeathBlocks();
    void DrawCells(int cellsCount);
    void RandomCells(int cellsCount);
    void DrawSavedCells();
    void RandomShape2Cells();
    void RandomShape3Cells();
    Cell* GetMainCell() const;
    std::optional<std::vector<Vec2>> GetListCellNeighbour() const;
    int cellCount() const { return static_cast<int>(cells.size()); }

    // Layout, scaling and saved form
    void SetPositionAllCell();
    void PlaceCellsInTrayLayout();
    void SetOriginalPosToTrayLayout();
    void SetOriginalPos();
    void CellsMoveToInitialPos();
    void SetScaleCellToDefault();
    void SetShapeScaleWhen(ShapeScale state);
    void SetAllCellLocalPositionWhenPopUp();
    void SetAllCellLocalPositionWhenMoveBackToMove();
    void SetPositionToDefault();
    ShapeInfo GetShapeInfo();                  // the `_ShapeInfo` read
    void SetShapeInfo(const ShapeInfo& info);  // the `_ShapeInfo` write, on a shape without cells
    std::vector<CellInfo> GetListCellInfo() const;
    std::vector<Ref<Cell>> GetListCell(const std::vector<CellInfo>& listCellInfo);
    // The tray-layout local position of a cell at grid position p in a shape of n cells.
    static Vec3 TrayPosition(Vec2 p, int n);

    // Rotation
    void RotateShape();
    static Vec2 ChangePos(Vec2 pos);
    static Vec2 GetAverage2Coordinates(Vec2 a, Vec2 b) { return (a + b) * 0.5f; }

    // Magic hat
    void ShowLightHat();
    void HideLightHat();
    void ChangeShape(Cell& cell);
    // Keeps the cell the hat chose, with its new number, and shrinks it away.
    void ApplyMagicHat(const HatDraw& draw);

    // The shape as the board takes it: its cells' numbers and pictures, their layout and its place.
    Piece AsPiece() const;
    // The pieces of the shapes given that still wait in their trays (none for a null or placed one).
    static std::vector<Piece> WaitingPieces(std::initializer_list<const Shape*> shapes);

    // The picture of a cell value in the current skin, or in the first one; null when the skin has none.
    std::shared_ptr<const Sprite> SkinSprite(int value, bool firstSkin = false) const;
    // A new value with its picture.
    void SetCellValue(Cell& cell, int value);
    static void SetCellSprite(Cell& cell, std::shared_ptr<const Sprite> sprite);

    // Slides the shape object to a world position, ending any slide of it still under way.
    void MovePositionTo(Vec3 world, float seconds, std::string tweenId = {});
    void StopPositionMotion();
    // Ends a scaling under way at the size of the scale state last asked for.
    void FinishScaleMotion();
    // A slide of the shape object (back to its tray, into it at a deal) is under way.
    bool IsSliding() const;
    // Draws the cells on the held layer, or back on the default one.
    void SetHeldLayer(bool held);
    // The scale state last asked for; none before the first SetShapeScaleWhen.
    std::optional<ShapeScale> scaleState() const { return scaleState_; }

protected:
    void Awake() override;

private:
    Routine RotateShape2Cells();
    Routine RotateShape3Cells();
    Routine RotateShape4Cells();
    // Slides cell i to targets[i] and returns once every cell has arrived.
    Routine SlideCells(std::vector<Vec3> targets);
    void OrderTurnedPair();
    static std::pair<Vec2, Vec2> LayoutOfPair(int angle);
    void ApplyLayout(const ShapeGenerator::Layout& layout);
    bool HasLayoutCount() const;
    std::vector<Vec3> TrayLayout() const;
    void PlaceCellsOnOriginalPos();
    SkinType CurrentSkinType() const;
    SkinManager* Skins() const;
    // A turn begins (false) or ends (true): the trays take no touch meanwhile.
    void SetTouch(bool enabled);
    bool TutorialMode() const;

    ShapeInfo shapeInfo;
    std::optional<ShapeScale> scaleState_;
    RoutineHandle scaleMotion_;
    RoutineHandle positionMotion_;
};

}  // namespace zubo
