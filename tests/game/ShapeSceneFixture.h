#pragma once

#include "board/Board.h"
#include "board/BoardLayout.h"
#include "board/Cell.h"
#include "board/CellMold.h"
#include "board/RowColCounter.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "session/GameController.h"
#include "session/Turn.h"
#include "shapes/MagicHatEffectManager.h"
#include "shapes/Shape.h"
#include "shapes/ShapeBehavior.h"
#include "shapes/SpawnManager.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zubo {

// The part of a play scene the shapes live in: the camera, the controller's touch switch, a board,
// the three trays and the glow manager, laid out as the play scene has them.
class ShapeScene : public ::testing::Test {
public:
    static ShapeInfo Info(std::vector<CellInfo> cells, int index, int angle, bool filled = false) {
        ShapeInfo info;
        info.SetShapeInfo(std::move(cells), filled, index, angle);
        return info;
    }
    static ShapeInfo Single(int index, int value = 1) { return Info({CellInfo({0, 0}, value)}, index, 0); }

protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit ShapeScene(std::uint64_t seed = 1) : engine(Quiet(seed)) {
        Board::RegisterTemplates(engine.resources());
        Shape::RegisterTemplates(engine.resources());
        MagicHatEffectManager::RegisterTemplates(engine.resources());

        GameObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.transform().SetLocalPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Camera>();
        camera->orthographicSize = 10.0f;

        controller = &engine.CreateObject("GameController").AddComponent<GameController>();
        // The trays are filled by hand here: the controller must not deal a game of its own.
        controller->SetEnabled(false);
        turn = &engine.CreateObject("Turn").AddComponent<Turn>();
        controller->turn = turn;
        turn->session = controller;
        SetTouch(true);

        GameObject& boardParent = engine.CreateObject("BoardParent");
        boardParent.transform().SetLocalPosition({0, 0.63f, 0});
        GameObject& boardObject = engine.CreateObject("Board", &boardParent);
        boardObject.transform().SetLocalScale({0.8f, 0.8f, 0.8f});
        board = &boardObject.AddComponent<Board>();
        board->CellMoldPrefab = engine.resources().FindTemplate(CellMold::kTemplatePath);
        board->RowCounterPrefab = engine.resources().FindTemplate(RowColCounter::kRowTemplatePath);
        board->ColumnCounterPrefab = engine.resources().FindTemplate(RowColCounter::kColumnTemplatePath);

        GameObject& spawnObject = engine.CreateObject("SpawnManager");
        spawn = &spawnObject.AddComponent<SpawnManager>();
        spawn->ShapePrefab = engine.resources().FindTemplate(Shape::kShapePath);
        const Vec3 trays[] = {{-3.7f, -6.9f, 0}, {0, -6.9f, 0}, {3.7f, -6.9f, 0}};
        for (int k = 0; k < 3; ++k) {
            GameObject& tray = engine.CreateObject("Mold" + std::to_string(k + 1), &spawnObject);
            tray.transform().SetPosition(trays[k]);
            (k == 0 ? spawn->Mold1 : k == 1 ? spawn->Mold2 : spawn->Mold3) = &tray;
        }
        hatEffects = &engine.CreateObject("MagicHatEffectManager").AddComponent<MagicHatEffectManager>();
        spawn->board = board;
        spawn->hatEffects = hatEffects;
        controller->playBoard = board;
        controller->spawnManager = spawn;
        controller->ConnectTrays(*spawn);
        engine.Step();
        board->layout().DrawCellMold();
        board->layout().DrawBoard();
        board->layout().SetUpDistance();
        engine.Step();
    }

    // A shape built from a record in tray k, already slid in.
    Shape& Restore(const ShapeInfo& a, const ShapeInfo& b, const ShapeInfo& c) {
        spawn->DrawShapePrefab(a, b, c);
        Settle();
        return *spawn->Shape1;
    }
    void Settle(float seconds = 1.0f) { engine.AdvanceSeconds(seconds); }
    // The turn's gate, as the game would open it for a move or close it for a panel.
    void SetTouch(bool on) {
        if (on)
            turn->GameStarted(false);
        else
            turn->PanelOpened();
    }
    bool TouchOn() const { return turn->AcceptsInput(); }

    // Pointer input in world coordinates, through the real input path.
    Vec2 Screen(Vec2 world) const { return camera->WorldToScreenPoint(Vec3(world)); }
    void Press(Vec2 world) {
        engine.input().QueuePointerDown(Screen(world));
        engine.Step();
    }
    void DragTo(Vec2 world, int frames = 1) {
        engine.input().QueuePointerMove(Screen(world));
        for (int i = 0; i < frames; ++i) engine.Step();
    }
    void Release(Vec2 world) {
        engine.input().QueuePointerUp(Screen(world));
        engine.Step();
    }

    // Where the pointer goes so that a shape's main cell lies over a slot (held shapes ride above the finger).
    Vec2 PointerForMainCell(const Shape& shape, int column, int row) const {
        const Vec3 slot = board->SlotAt(column, row)->transform().position();
        const Vec3 cell = shape.cells[0]->transform().position() - shape.transform().position();
        return {slot.x - cell.x, slot.y - cell.y - ShapeBehavior::kLift};
    }
    ShapeBehavior& Behavior(const Shape& shape) const { return *shape.gameObject().GetComponent<ShapeBehavior>(); }

    static std::vector<Vec2> GridPositions(const Shape& shape) {
        std::vector<Vec2> out;
        for (const Ref<Cell>& cell : shape.cells) out.push_back(cell->position);
        return out;
    }
    static std::vector<int> Values(const Shape& shape) {
        std::vector<int> out;
        for (const Ref<Cell>& cell : shape.cells) out.push_back(cell->value);
        return out;
    }

    Engine engine;
    Camera* camera = nullptr;
    GameController* controller = nullptr;
    Turn* turn = nullptr;
    Board* board = nullptr;
    SpawnManager* spawn = nullptr;
    MagicHatEffectManager* hatEffects = nullptr;
};

inline void ExpectNear(Vec3 actual, Vec3 expected, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace zubo
