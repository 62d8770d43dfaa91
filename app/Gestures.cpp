/*
 * Plays touch gestures by queueing pointer events and stepping the engine after each one, so the
 * game meets them over successive frames. The drop methods work out a world target and share Drag,
 * which steers by the shape's live position. Lookups start from the GameController on each call,
 * so no shape or board is kept between gestures. A false result means no event was queued; true
 * means the gesture was played, not that the game accepted it.
 */
#include "app/Gestures.h"

#include "app/PlayScene.h"
#include "app/SceneLookup.h"
#include "board/Board.h"
#include "board/Cell.h"
#include "board/CellMold.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "screens/CanvasMainGame.h"
#include "session/GameController.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"

namespace zubo {

namespace {

// Enough frames for a lifted shape to catch up with the finger (its lift lasts 0.1 s) and for the
// move to count as a drag.
constexpr int kDragFrames = 7;
constexpr int kSettleFrames = 2;

}  // namespace

// Trays count from 1 here and from 0 in SpawnManager, so tray 3 reads ShapeOfTray(2).
Shape* Gestures::TrayShape(const Engine& engine, int tray) {
    const GameController* gc = SceneLookup::Find<GameController>(engine);
    SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
    if (trays == nullptr || tray < 1 || tray > 3) return nullptr;
    return trays->ShapeOfTray(tray - 1);
}

bool Gestures::SlotWorld(const Engine& engine, Vec2 slot, Vec3& world) {
    const GameController* gc = SceneLookup::Find<GameController>(engine);
    Board* board = gc ? gc->playBoard.get() : nullptr;
    if (board == nullptr) return false;
    // The casts drop the fraction toward zero, so 2.7 asks for column 2.
    CellMold* mold = board->SlotAt(static_cast<int>(slot.x), static_cast<int>(slot.y));
    if (mold == nullptr) return false;
    world = mold->transform().position();
    return true;
}

Vec2 Gestures::ToScreen(Vec3 world) const {
    Camera* camera = Camera::Main();
    return camera ? camera->WorldToScreenPoint(world) : Vec2{world.x, world.y};
}

Vec3 Gestures::ToWorld(Vec2 screen) const {
    Camera* camera = Camera::Main();
    return camera ? camera->ScreenToWorldPoint(screen) : Vec3{screen.x, screen.y, 0};
}

void Gestures::Frame() { engine_.Step(); }

// Plays 11 frames in all: one press, seven of approach, two of settling and one release.
bool Gestures::Drag(int tray, Vec3 target, Aim aim) {
    Shape* shape = TrayShape(engine_, tray);
    if (shape == nullptr || shape->filledOnBoard) return false;
    // Stepping runs the game, which may remove the shape in mid-drag; aimed checks this handle and
    // then falls back to the bare target.
    const Ref<Shape> held(shape);
    const Vec3 start = shape->transform().position();
    Vec3 pointer = start;
    engine_.input().QueuePointerDown(ToScreen(pointer));
    Frame();

    // The shape lifts off the finger when picked up, so the pointer aims for target minus that
    // offset, corrected each frame from where the shape really is.
    auto aimed = [&]() -> Vec3 {
        Shape* s = held.get();
        if (s == nullptr || aim == Aim::Pointer) return target;
        Vec3 at = s->transform().position();
        if (aim == Aim::MainCell) {
            if (Cell* main = s->GetMainCell()) at = main->transform().position();
        }
        // With the pointer at y -6.9, the shape lifted to -4.9 and the target at 1, the goal is
        // -6.9 + 5.9 = -1, two below the target.
        return pointer + (target - at);
    };
    for (int i = 1; i <= kDragFrames; ++i) {
        const float t = static_cast<float>(i) / kDragFrames;
        const Vec3 goal = aimed();
        // The fraction applies to the distance still left, not to the whole path: 1/7 of it first,
        // 2/7 of the rest next, all of it on the seventh step.
        pointer = pointer + (goal - pointer) * t;
        engine_.input().QueuePointerMove(ToScreen(pointer));
        Frame();
    }
    for (int i = 0; i < kSettleFrames; ++i) {
        pointer = aimed();
        engine_.input().QueuePointerMove(ToScreen(pointer));
        Frame();
    }
    engine_.input().QueuePointerUp(ToScreen(pointer));
    Frame();
    return true;
}

bool Gestures::DropOnSlot(int tray, Vec2 slot) {
    Vec3 world;
    if (!SlotWorld(engine_, slot, world)) {
        // A slot off the board: aim where it would be, so the game refuses the drop itself.
        const GameController* gc = SceneLookup::Find<GameController>(engine_);
        Board* board = gc ? gc->playBoard.get() : nullptr;
        if (board == nullptr) return false;
        Vec3 origin;
        // Slot (0, 0) anchors the estimate, so the board must have at least that one.
        if (!SlotWorld(engine_, {0, 0}, origin)) return false;
        const float step = board->distanceOf2CellsOnBoard;
        // Slot (-1, 0) comes out one step left of the origin.
        world = origin + Vec3{slot.x * step, slot.y * step, 0};
    }
    return Drag(tray, world, Aim::MainCell);
}

bool Gestures::DropOnHat(int tray) {
    // A lesson's hat is its own, not the display's.
    const GameController* gc = SceneLookup::Find<GameController>(engine_);
    const std::optional<Vec3> hat = gc ? gc->MagicHatButtonPosition() : std::nullopt;
    if (!hat) return false;
    return Drag(tray, *hat, Aim::ShapeObject);
}

// Here the finger itself goes to the point; the offset of the lifted shape is not made up for.
bool Gestures::DropAtWorld(int tray, Vec2 world) { return Drag(tray, {world.x, world.y, 0}, Aim::Pointer); }

bool Gestures::Tap(int tray) {
    Shape* shape = TrayShape(engine_, tray);
    if (shape == nullptr) return false;
    const Vec2 at = ToScreen(shape->transform().position());
    engine_.input().QueuePointerDown(at);
    Frame();
    engine_.input().QueuePointerUp(at);
    Frame();
    return true;
}

void Gestures::TapScreen(Vec2 screen) {
    engine_.input().QueuePointerDown(screen);
    Frame();
    engine_.input().QueuePointerUp(screen);
    Frame();
}

}  // namespace zubo
