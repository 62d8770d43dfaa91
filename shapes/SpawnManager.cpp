/*
 * Fills the three trays and slides the shapes in. A new deal creates the shape objects, draws
 * their cells and starts the slide; a restored deal loads saved infos in place of the draws.
 * CreateShapeObjects has to come first, since the later steps reach the shapes through ShapeOfTray
 * and pass over trays without one. One slide routine serves both kinds of deal and reports its
 * start and end through events.
 */
#include "shapes/SpawnManager.h"

#include "board/Cell.h"
#include "platform/Engine.h"
#include "services/AudioManager.h"
#include "shapes/Shape.h"
#include "shapes/ShapeBehavior.h"
#include "shapes/ShapeGenerator.h"
#include "shapes/ShapeMotion.h"

#include <algorithm>

namespace zubo {

namespace {

// Also the length of the wait when the third shape or its tray is missing.
constexpr float kSlideInSeconds = 0.25f;
// The tutorials wait for the first shape's slide by this id.
constexpr const char* kFirstSlideId = "shape1";

// Skips empty cell refs, so an index into the result counts live cells only. RepairAllZeroDeal has
// to skip the same ones when it writes back.
std::vector<int> ValuesOf(const Shape& shape) {
    std::vector<int> values;
    for (const Ref<Cell>& cell : shape.cells)
        if (cell) values.push_back(cell->value);
    return values;
}

}  // namespace

Shape* SpawnManager::ShapeOfTray(int k) const {
    switch (k) {
        case 0: return Shape1.get();
        case 1: return Shape2.get();
        case 2: return Shape3.get();
        default: return nullptr;
    }
}

GameObject* SpawnManager::Mold(int k) const {
    switch (k) {
        case 0: return Mold1.get();
        case 1: return Mold2.get();
        case 2: return Mold3.get();
        default: return nullptr;
    }
}

// Takes the saved form while the shape object still exists; TrayInfo falls back on it once the
// tray's ref is empty.
void SpawnManager::ShapePlaced(Shape& shape) {
    numOfShapeOnMold -= 1;
    for (int k = 0; k < 3; ++k)
        if (ShapeOfTray(k) == &shape) placed_[static_cast<std::size_t>(k)] = shape.GetShapeInfo();
}

std::optional<ShapeInfo> SpawnManager::TrayInfo(int k) const {
    // A live shape wins over the stored form because its state is current.
    if (Shape* shape = ShapeOfTray(k)) return shape->GetShapeInfo();
    // ShapeOfTray also gives null for a k out of range, so the index needs its own check before
    // placed_ is read.
    if (k < 0 || k > 2) return std::nullopt;
    return placed_[static_cast<std::size_t>(k)];
}

void SpawnManager::DrawShapePrefab() {
    CreateShapeObjects();
    DealCells();
    SlideIn(false, false);
}

void SpawnManager::DrawShapePrefab(bool canShowNoti) {
    CreateShapeObjects();
    DealCells();
    // The first flag reaches dealSettled as checkMoves, so this overload is the one that asks for
    // a look at whether any shape fits.
    SlideIn(true, canShowNoti);
}

void SpawnManager::DrawShapePrefab(const ShapeInfo& shapeInfo1, const ShapeInfo& shapeInfo2,
                                   const ShapeInfo& shapeInfo3) {
    // Rebuilt from the infos below: with two of the three shapes already on the board it ends at
    // 1.
    numOfShapeOnMold = 0;
    CreateShapeObjects();
    const ShapeInfo* infos[] = {&shapeInfo1, &shapeInfo2, &shapeInfo3};
    for (int k = 0; k < 3; ++k)
        if (Shape* shape = ShapeOfTray(k)) shape->SetShapeInfo(*infos[k]);
    for (int k = 0; k < 3; ++k)
        if (Shape* shape = ShapeOfTray(k)) shape->DrawSavedCells();
    for (int k = 0; k < 3; ++k) {
        // A placed shape still gets its object and cells, but it can't be picked up and doesn't
        // count as waiting.
        if (infos[k]->filledOnBoard) {
            Shape* shape = ShapeOfTray(k);
            ShapeBehavior* behavior = shape ? shape->gameObject().GetComponent<ShapeBehavior>() : nullptr;
            if (behavior) behavior->canTouchBlock = false;
        } else {
            ++numOfShapeOnMold;
        }
    }
    PlayWhoosh();
    SlideIn(false, false);
}

void SpawnManager::CreateShapeObjects() {
    // Cleared before anything can fail, so a missing template or tray leaves an empty ref and not
    // a shape of the previous deal. This drops only the refs; ClearMold destroys the objects.
    Shape1.Reset();
    Shape2.Reset();
    Shape3.Reset();
    // Otherwise TrayInfo could report a placed shape of the previous deal for a tray that is now
    // empty.
    placed_ = {};
    if (!ShapePrefab) {
        engine().log().Log("SpawnManager: no shape template");
        return;
    }
    // New shapes wait off screen to the right of their trays.
    const float offScreen = engine().screen().width() / 100.0f;
    for (int k = 0; k < 3; ++k) {
        GameObject* tray = Mold(k);
        if (!tray) {
            engine().log().Log("SpawnManager: tray " + std::to_string(k + 1) + " is missing");
            continue;
        }
        // A screen width of 1080 puts the shape 10.8 units to the right of its tray.
        const Vec3 at = tray->transform().position() + Vec3{offScreen, 0, 0};
        GameObject& object = engine().Instantiate(*ShapePrefab, tray);
        // Set in world space after the object has become the tray's child, so it starts from the
        // off-screen point whatever pose the template has.
        object.transform().SetPosition(at);
        object.transform().SetRotation(0.0f);
        Shape* shape = object.GetComponent<Shape>();
        if (!shape) engine().log().Log("SpawnManager: the shape template carries no Shape");
        if (shape) {
            shape->trays = this;
            shape->hatEffects = hatEffects;
        }
        if (auto* behavior = object.GetComponent<ShapeBehavior>()) {
            behavior->SM = this;
            behavior->board = board;
        }
        if (k == 0) Shape1 = shape;
        if (k == 1) Shape2 = shape;
        if (k == 2) Shape3 = shape;
    }
}

void SpawnManager::GenerateListShapeCount() {
    const ShapeGenerator::Counts counts = ShapeGenerator::GenerateListShapeCount(engine().random());
    listShapeCount.assign(counts.begin(), counts.end());
}

void SpawnManager::DealCells() {
    // All three counts are drawn before any cell, because the limits on large shapes apply to the
    // deal as a whole.
    GenerateListShapeCount();
    for (int k = 0; k < 3; ++k) {
        Shape* shape = ShapeOfTray(k);
        if (!shape) continue;
        shape->index = k;
        shape->DrawCells(listShapeCount[static_cast<std::size_t>(k)]);
    }
    // Has to wait until all three shapes have their values, since it acts only when every one of
    // them is 0.
    RepairAllZeroDeal();
    numOfShapeOnMold = 3;
    PlayWhoosh();
}

void SpawnManager::RepairAllZeroDeal() {
    // The repair judges the full deal, so with a shape missing it is left out and takes no draws.
    if (!Shape1 || !Shape2 || !Shape3) return;
    const std::vector<int> first = ValuesOf(*Shape1);
    const std::vector<int> second = ValuesOf(*Shape2);
    std::vector<int> third = ValuesOf(*Shape3);
    // Changes third in place; the cells themselves still hold zeros until the loop below.
    if (!ShapeGenerator::RepairAllZeroDeal(first, second, third, engine().random())) return;
    std::size_t i = 0;
    for (const Ref<Cell>& cell : Shape3->cells)
        if (cell && i < third.size()) Shape3->SetCellValue(*cell, third[i++]);
}

void SpawnManager::ShapeMoveToMold() { SlideIn(false, false); }

void SpawnManager::ShapeMoveToMold(bool canShowNoti) { SlideIn(true, canShowNoti); }

void SpawnManager::SlideIn(bool variantB, bool canShowNoti) {
    // Only one slide routine runs at a time, and a replaced one never gets to report dealSettled.
    StopRoutine(slideIn_);
    slideIn_ = StartRoutine(SlideInRoutine(variantB, canShowNoti));
}

Routine SpawnManager::SlideInRoutine(bool variantB, bool canShowNoti) {
    // Only the first two shapes are started here. The third is awaited further down, so that its
    // arrival marks the end of the deal.
    for (int k = 0; k < 2; ++k) {
        Shape* shape = ShapeOfTray(k);
        GameObject* tray = Mold(k);
        if (shape && tray)
            shape->MovePositionTo(tray->transform().position(), kSlideInSeconds, k == 0 ? kFirstSlideId : "");
    }
    // Input waits until the last shape is in.
    const bool holdButtons = !variantB || !canShowNoti;
    if (events.dealStarted) events.dealStarted(holdButtons);

    // Without a third shape or tray the routine still waits as long as a slide takes, so the first
    // two can arrive before dealSettled.
    if (Shape3 && Mold3)
        co_await ShapeMotion::To(Ref<GameObject>(Shape3->gameObject()), ShapeMotion::Property::Position,
                                 Mold3->transform().position(), kSlideInSeconds);
    else
        co_await WaitSeconds(kSlideInSeconds);

    if (events.dealSettled) events.dealSettled(variantB, holdButtons);
}

void SpawnManager::PlayWhoosh() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioWhosh);
}

void SpawnManager::ClearMold() {
    // Stopped first, or the slide could go on and report dealSettled for shapes that are being
    // destroyed.
    StopRoutine(slideIn_);
    for (int k = 0; k < 3; ++k)
        if (GameObject* tray = Mold(k)) DeleteChildObject(*tray);
    // Goes by ref and not by tray, so it also reaches a shape that is inactive or no longer below
    // its tray.
    for (int k = 0; k < 3; ++k)
        if (Shape* shape = ShapeOfTray(k)) engine().Destroy(shape->gameObject());
}

void SpawnManager::DeleteChildObject(GameObject& parent) {
    // Everything is gathered before the first Destroy, so the walk never reads a child list that
    // is being changed. The parent itself stays.
    std::vector<GameObject*> below;
    std::vector<GameObject*> walk(parent.children().begin(), parent.children().end());
    while (!walk.empty()) {
        GameObject* object = walk.back();
        walk.pop_back();
        // An inactive object is passed over together with everything below it.
        if (!object->activeInHierarchy()) continue;
        below.push_back(object);
        walk.insert(walk.end(), object->children().begin(), object->children().end());
    }
    for (GameObject* object : below) engine().Destroy(*object);
}

std::vector<Shape*> SpawnManager::UnplacedShapes() const {
    std::vector<Shape*> shapes;
    for (int k = 0; k < 3; ++k)
        if (Shape* shape = ShapeOfTray(k); shape && !shape->filledOnBoard) shapes.push_back(shape);
    return shapes;
}

GameObject* SpawnManager::GetAnyShapeOnMold() const {
    const std::vector<Shape*> shapes = UnplacedShapes();
    if (shapes.empty()) return nullptr;
    // On a tie max_element keeps the first, so cell counts of 3, 3 and 2 pick the shape of the
    // lowest tray.
    const auto largest = std::max_element(
        shapes.begin(), shapes.end(), [](const Shape* a, const Shape* b) { return a->cellCount() < b->cellCount(); });
    // Returns the tray and not the shape, found by the index the shape carries.
    switch ((*largest)->index) {
        case 2: return Mold3.get();
        case 1: return Mold2.get();
        default: return Mold1.get();
    }
}

ShapeBehavior* SpawnManager::GetShapeOnDrag() const {
    // Placed shapes are left out, so a click flag still set on one of them isn't taken for a drag.
    for (Shape* shape : UnplacedShapes())
        if (auto* behavior = shape->gameObject().GetComponent<ShapeBehavior>(); behavior && behavior->_isClicked)
            return behavior;
    return nullptr;
}

// Follows the routine and not the shapes' positions, so a slide that was stopped no longer counts.
bool SpawnManager::IsSlidingIn() const { return engine().routines().IsRunning(slideIn_); }

}  // namespace zubo
