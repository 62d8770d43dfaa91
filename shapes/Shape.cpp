/*
 * Builds a tray shape from cells, lays it out, turns, scales and moves it, and converts it to and
 * from its saved form. The order of cells, each cell's position, rotationAngle and originalPos
 * describe one layout together and have to agree; the first cell is the main one. Generation and
 * turning rules come from ShapeGenerator, while the motion runs in routines started here. A turn
 * tells the trays that it begins, slides the cells, updates the layout, then tells them the shape
 * is ready. RandomCells gives a new shape its layout; SetShapeInfo followed by DrawSavedCells
 * restores one.
 */
#include "shapes/Shape.h"

#include "board/Cell.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/RoutineScheduler.h"
#include "platform/SortingLayers.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenEngine.h"
#include "resources/PictureBank.h"
#include "services/SkinManager.h"
#include "shapes/MagicHatEffectManager.h"
#include "shapes/ShapeBehavior.h"
#include "shapes/ShapeEvents.h"
#include "shapes/ShapeGenerator.h"
#include "shapes/ShapeMotion.h"
#include "shapes/SpawnManager.h"

#include <algorithm>

namespace zubo {

const std::array<Vec2, 4> Shape::cellPositions = ShapeGenerator::cellPositions;
const std::array<Vec2, 8> Shape::list8ElementsAround = ShapeGenerator::list8ElementsAround;

namespace {

constexpr float kHalfSpacing = Shape::kCellSpacing / 2.0f;
// Lifts the layout and, in the template, the touch area by the same amount, so they stay centred
// on each other.
constexpr float kTrayLift = 0.2f;
constexpr float kCellDepth = -5.0f;
constexpr float kSpread = 1.2f;
constexpr float kLayoutSeconds = 0.3f;
constexpr float kScaleSeconds = 0.2f;
constexpr Vec3 kCellScale{0.7f, 0.7f, 1.0f};

float ScaleOf(ShapeScale state) {
    switch (state) {
        case ShapeScale::Initial: return Shape::kRestingScale;
        case ShapeScale::Drag: return 1.2f;
        case ShapeScale::MagicHat: return 0.85f;
    }
    return 1.0f;
}

}  // namespace

void Shape::Awake() {
    filledOnBoard = false;
    skinManager = SkinManager::instance;
}

// ---- Generation ----

int Shape::RandomCellCount() { return ShapeGenerator::RandomCellCount(engine().random()); }

int Shape::RandomCellValue() { return ShapeGenerator::RandomCellValue(engine().random()); }

std::array<int, 4> Shape::GenerateCellsValue() { return ShapeGenerator::GenerateCellsValue(engine().random()); }

bool Shape::CheckIsDeathBlock(const std::array<int, 4>& list) { return ShapeGenerator::CheckIsDeathBlock(list); }

void Shape::ClearDeathBlocks() {
    ShapeGenerator::Values values{-1, -1, -1, -1};
    for (std::size_t i = 0; i < cells.size() && i < values.size(); ++i)
        if (cells[i]) values[i] = cells[i]->value;
    ShapeGenerator::ClearDeathBlocks(values, engine().random());
    // Every picture is refreshed, changed value or not.
    for (std::size_t i = 0; i < cells.size() && i < values.size(); ++i)
        if (cells[i]) SetCellValue(*cells[i], values[i]);
}

void Shape::DrawCells(int cellsCount) {
    if (!filledOnBoard) RandomCells(cellsCount);
}

void Shape::RandomCells(int cellsCount) {
    cells.clear();
    if (cellsCount < 1 || cellsCount > static_cast<int>(cellPositions.size())) {
        engine().log().Log("Shape: no shape has " + std::to_string(cellsCount) + " cells");
        return;
    }
    if (!cellPrefab) {
        engine().log().Log("Shape: no cell template");
        return;
    }
    for (int i = 0; i < cellsCount; ++i) {
        const int v = RandomCellValue();
        Cell* cell = Cell::CreateCell(*cellPrefab, gameObject(), v, CurrentSkinType());
        if (!cell) continue;
        cell->SetCell(CellInfo(cellPositions[static_cast<std::size_t>(i)], v));
        SetCellValue(*cell, v);
        cells.emplace_back(cell);
    }
    // Runs once all four values exist, because the check looks at the whole block.
    if (cellsCount == 4) ClearDeathBlocks();
    SetPositionAllCell();
}

// Keeps the restored positions and angle; SetPositionAllCell would roll a new layout for two or
// three cells.
void Shape::DrawSavedCells() { PlaceCellsInTrayLayout(); }

// Positions and angle come from one layout and are stored together, because GetListCellNeighbour
// works from the count and the angle, not from the positions.
void Shape::ApplyLayout(const ShapeGenerator::Layout& layout) {
    for (std::size_t i = 0; i < cells.size() && i < layout.positions.size(); ++i)
        if (cells[i]) cells[i]->position = layout.positions[i];
    rotationAngle = layout.rotationAngle;
}

void Shape::RandomShape2Cells() { ApplyLayout(ShapeGenerator::RandomShape2Cells(engine().random())); }

void Shape::RandomShape3Cells() { ApplyLayout(ShapeGenerator::RandomShape3Cells(engine().random())); }

Cell* Shape::GetMainCell() const { return cells.empty() ? nullptr : cells.front().get(); }

// None when the generator has no offsets for this count and angle; AsPiece turns that into an
// empty list.
std::optional<std::vector<Vec2>> Shape::GetListCellNeighbour() const {
    const auto offsets = ShapeGenerator::GetListCellNeighbour(cellCount(), rotationAngle);
    if (!offsets) return std::nullopt;
    return std::vector<Vec2>(offsets->begin(), offsets->end());
}

// ---- Layout, scaling and saved form ----

Vec3 Shape::TrayPosition(Vec2 p, int n) {
    // Turns grid places into local positions centred on the tray, raised by the lift. For a pair
    // at 0 degrees, (-0.5, 0.5) and (0.5, 0.5) land half a spacing left and right at height 0.2.
    // For three or four cells, (0, 0) and (1, 1) land half a spacing to either side of the centre
    // on both axes.
    const float d = kCellSpacing;
    if (n == 1) return {d * p.x, d * p.y + kTrayLift, kCellDepth};
    if (n == 2) return {d * p.x, d * p.y - kHalfSpacing + kTrayLift, kCellDepth};
    return {d * p.x - kHalfSpacing, d * p.y - kHalfSpacing + kTrayLift, kCellDepth};
}

bool Shape::HasLayoutCount() const { return cellCount() >= 1 && cellCount() <= 4; }

std::vector<Vec3> Shape::TrayLayout() const {
    std::vector<Vec3> layout;
    // Outside one to four cells the result is empty, and the methods that place cells from it then
    // move nothing. Otherwise a missing cell still takes an entry, so indexes match those of
    // cells.
    if (!HasLayoutCount()) return layout;
    layout.reserve(cells.size());
    for (const Ref<Cell>& cell : cells) layout.push_back(TrayPosition(cell ? cell->position : Vec2{}, cellCount()));
    return layout;
}

void Shape::PlaceCellsOnOriginalPos() {
    for (std::size_t i = 0; i < cells.size() && i < originalPos.size(); ++i)
        if (cells[i]) cells[i]->transform().SetLocalPosition(originalPos[i]);
}

void Shape::SetPositionAllCell() {
    // For two or three cells a layout is drawn first, as it writes the positions the placing below
    // reads. One and four cells have a single layout, so their angle is 0.
    if (cellCount() == 2) RandomShape2Cells();
    if (cellCount() == 3) RandomShape3Cells();
    PlaceCellsInTrayLayout();
    if (cellCount() == 1 || cellCount() == 4) rotationAngle = 0;
}

void Shape::PlaceCellsInTrayLayout() {
    originalPos = TrayLayout();
    PlaceCellsOnOriginalPos();
}

void Shape::SetOriginalPosToTrayLayout() { originalPos = TrayLayout(); }

// The reverse of the tray layout: takes the cells' present places as the resting ones. It must not
// run while the cells are spread for a drag, or the spread would become part of the resting
// layout.
void Shape::SetOriginalPos() {
    std::vector<Vec3> positions;
    positions.reserve(cells.size());
    for (const Ref<Cell>& cell : cells) positions.push_back(cell ? cell->transform().localPosition() : Vec3{});
    originalPos = std::move(positions);
    if (cellCount() == 1 || cellCount() == 4) rotationAngle = 0;
}

void Shape::CellsMoveToInitialPos() {
    engine().tweens().SetDefaultEase(Ease::Linear);
    SetOriginalPosToTrayLayout();
    for (std::size_t i = 0; i < cells.size() && i < originalPos.size(); ++i)
        if (cells[i])
            StartRoutine(ShapeMotion::To(Ref<GameObject>(cells[i]->gameObject()), ShapeMotion::Property::LocalPosition,
                                         originalPos[i], kLayoutSeconds));
}

void Shape::SetScaleCellToDefault() {
    for (const Ref<Cell>& cell : cells)
        if (cell)
            StartRoutine(ShapeMotion::To(Ref<GameObject>(cell->gameObject()), ShapeMotion::Property::LocalScale,
                                         kCellScale, kLayoutSeconds));
}

void Shape::SetShapeScaleWhen(ShapeScale state) {
    // Cells are placed on each call, ahead of the early return below, so they are put right even
    // when the scale is already on its way.
    switch (state) {
        case ShapeScale::Drag:
        case ShapeScale::MagicHat: SetAllCellLocalPositionWhenPopUp(); break;
        case ShapeScale::Initial: SetAllCellLocalPositionWhenMoveBackToMove(); break;
        default: return;
    }
    // A drag asks again every frame; restarting the growth each time would never let it arrive.
    if (scaleState_ == state) return;
    scaleState_ = state;
    const float s = ScaleOf(state);
    StopRoutine(scaleMotion_);
    scaleMotion_ = StartRoutine(
        ShapeMotion::To(Ref<GameObject>(gameObject()), ShapeMotion::Property::LocalScale, {s, s, s}, kScaleSeconds));
}

void Shape::SetAllCellLocalPositionWhenPopUp() {
    if (cellCount() < 2) return;
    // Computed from originalPos and not from the current place, so repeated calls do not push the
    // cells further out. With the drag scale of 1.2 on top, neighbours stand 1.2 * 1.2 = 1.44
    // spacings apart.
    for (std::size_t i = 0; i < cells.size() && i < originalPos.size(); ++i)
        if (cells[i]) cells[i]->transform().SetLocalPosition(originalPos[i] * kSpread);
}

void Shape::SetAllCellLocalPositionWhenMoveBackToMove() {
    if (cellCount() < 2) return;
    PlaceCellsOnOriginalPos();
}

void Shape::SetPositionToDefault() {
    StopPositionMotion();
    positionMotion_ = StartRoutine(
        ShapeMotion::To(Ref<GameObject>(gameObject()), ShapeMotion::Property::LocalPosition, {}, kLayoutSeconds));
}

// Jumps to the end of the last requested scale; without a request there is no target and the scale
// is left alone.
void Shape::FinishScaleMotion() {
    if (!scaleState_) return;
    StopRoutine(scaleMotion_);
    const float s = ScaleOf(*scaleState_);
    transform().SetLocalScale({s, s, s});
}

void Shape::StopPositionMotion() { StopRoutine(positionMotion_); }

bool Shape::IsSliding() const { return engine().routines().IsRunning(positionMotion_); }

void Shape::SetHeldLayer(bool held) {
    for (const Ref<Cell>& cell : cells)
        if (cell)
            if (auto* renderer = cell->gameObject().GetComponent<SpriteRenderer>())
                renderer->SetSortingLayerName(held ? kHeldLayer : std::string(SortingLayers::kDefault));
}

void Shape::MovePositionTo(Vec3 world, float seconds, std::string tweenId) {
    StopPositionMotion();
    positionMotion_ = StartRoutine(ShapeMotion::To(Ref<GameObject>(gameObject()), ShapeMotion::Property::Position,
                                                   world, seconds, std::move(tweenId)));
}

ShapeInfo Shape::GetShapeInfo() {
    shapeInfo.SetShapeInfo(GetListCellInfo(), filledOnBoard, index, rotationAngle);
    return shapeInfo;
}

void Shape::SetShapeInfo(const ShapeInfo& info) {
    // Stored before the cells are made, because GetListCell reads filledOnBoard from it to pick
    // the pictures and to switch off the collider.
    shapeInfo = info;
    cells = GetListCell(info._cells);
    filledOnBoard = info.filledOnBoard;
    index = info.index;
    rotationAngle = info.rotationAngle;
}

std::vector<CellInfo> Shape::GetListCellInfo() const {
    std::vector<CellInfo> infos;
    infos.reserve(cells.size());
    for (const Ref<Cell>& cell : cells)
        if (cell) infos.push_back(cell->cellInfo());
    return infos;
}

std::vector<Ref<Cell>> Shape::GetListCell(const std::vector<CellInfo>& listCellInfo) {
    std::vector<Ref<Cell>> list;
    if (!cellPrefab) {
        engine().log().Log("Shape: no cell template");
        return list;
    }
    for (const CellInfo& info : listCellInfo) {
        Cell* cell = Cell::CreateCell(*cellPrefab, gameObject(), info.value, SkinType::SkinA);
        if (!cell) continue;
        cell->SetCell(info);
        // A placed shape gets the clear picture. Otherwise the picture follows the value, from the
        // first skin in a tutorial and from the current skin elsewhere.
        if (shapeInfo.filledOnBoard)
            SetCellSprite(*cell, spriteTransparentCell);
        else
            SetCellSprite(*cell, SkinSprite(info.value, TutorialMode()));
        list.emplace_back(cell);
    }
    // A shape that was already placed keeps its tray slot but can no longer be touched.
    if (shapeInfo.filledOnBoard)
        if (auto* collider = gameObject().GetComponent<BoxCollider2D>()) collider->SetEnabled(false);
    return list;
}

// ---- Rotation ----

Vec2 Shape::ChangePos(Vec2 pos) { return ShapeGenerator::ChangePos(pos); }

// Starts the turn and returns before it is finished; angle and positions change only after the
// slide. A single cell has nothing to turn, so no event is told.
void Shape::RotateShape() {
    switch (cellCount()) {
        case 2: StartRoutine(RotateShape2Cells()); break;
        case 3: StartRoutine(RotateShape3Cells()); break;
        case 4: StartRoutine(RotateShape4Cells()); break;
        default: break;
    }
}

bool Shape::TutorialMode() const {
    const SpawnManager* spawn = trays.get();
    return spawn && spawn->events.Tutorial();
}

// Changes nothing on the shape itself: false tells the trays that a turn starts, true that the
// shape is ready. Each turn routine has to end with true on every path, the early exits included.
void Shape::SetTouch(bool enabled) {
    const SpawnManager* spawn = trays.get();
    if (!spawn) return;
    ShapeEvents::Tell(enabled ? spawn->events.reshaped : spawn->events.turning, *this);
}

// Takes the targets by value, since a reference could dangle once the routine is suspended. The
// cells start together and share one duration.
Routine Shape::SlideCells(std::vector<Vec3> targets) {
    std::vector<RoutineHandle> slides;
    for (std::size_t i = 0; i < cells.size() && i < targets.size(); ++i)
        if (cells[i])
            slides.push_back(
                StartRoutine(ShapeMotion::To(Ref<GameObject>(cells[i]->gameObject()),
                                             ShapeMotion::Property::LocalPosition, targets[i], kTurnSeconds)));
    co_await WaitSeconds(kTurnSeconds);
    // The tray layout is read from where the cells stand, so it waits until they have arrived.
    co_await ShapeMotion::AwaitAll(engine().routines(), std::move(slides));
}

Routine Shape::RotateShape2Cells() {
    SetTouch(false);
    if (cells.size() != 2 || !cells[0] || !cells[1]) {
        SetTouch(true);
        co_return;
    }
    const float d = kCellSpacing;
    const Vec3 first = cells[0]->transform().localPosition();
    const Vec3 second = cells[1]->transform().localPosition();
    const Vec2 m = GetAverage2Coordinates(first.xy(), second.xy());
    Vec3 firstTo = first;
    Vec3 secondTo = second;
    // The pair turns about its middle. At 0 the first cell goes half a spacing down and the second
    // half a spacing up, which makes them upright with the first below. The diagonal angles, 45
    // and 135, move each cell a full spacing along one axis instead.
    switch (rotationAngle) {
        case 0:
            firstTo = {m.x, first.y - d / 2, kCellDepth};
            secondTo = {m.x, second.y + d / 2, kCellDepth};
            break;
        case 90:
            firstTo = {first.x + d / 2, m.y, kCellDepth};
            secondTo = {second.x - d / 2, m.y, kCellDepth};
            break;
        case 45:
            firstTo = {first.x + d, first.y, kCellDepth};
            secondTo = {second.x - d, second.y, kCellDepth};
            break;
        case 135:
            firstTo = {first.x, first.y - d, kCellDepth};
            secondTo = {second.x, second.y + d, kCellDepth};
            break;
        default: break;
    }
    std::vector<Vec3> targets{firstTo, secondTo};
    co_await SlideCells(std::move(targets));
    // The cells are checked again because the list may have changed during the slide. This has to
    // come before the angle is advanced, as OrderTurnedPair works out the new angle from the old
    // one.
    if (cells.size() == 2 && cells[0] && cells[1]) OrderTurnedPair();
    rotationAngle = ShapeGenerator::RotationAngleAfterTurn(2, rotationAngle);
    // Read after the reordering, so each resting place belongs to the cell now at that index.
    SetOriginalPos();
    SetTouch(true);
}

void Shape::OrderTurnedPair() {
    // The angle still names the layout before the turn.
    const int turned = ShapeGenerator::RotationAngleAfterTurn(2, rotationAngle);
    const Vec3 a = cells[0]->transform().localPosition();
    const Vec3 b = cells[1]->transform().localPosition();
    const bool leftFirst = turned == 0 || turned == 135;
    const bool outOfOrder = leftFirst ? a.x > b.x : a.y > b.y;
    // An upright pair turned flat has its first cell on the right; swapping makes the left one
    // first again. No cell moves on screen, but the main cell becomes the other one.
    if (outOfOrder) std::swap(cells[0], cells[1]);
    const auto layout = LayoutOfPair(turned);
    cells[0]->position = layout.first;
    cells[1]->position = layout.second;
}

std::pair<Vec2, Vec2> Shape::LayoutOfPair(int angle) {
    switch (angle) {
        case 90: return {{0, 0}, {0, 1}};
        case 135: return {{-0.5f, 1}, {0.5f, 0}};
        case 45: return {{-0.5f, 0}, {0.5f, 1}};
        default: return {{-0.5f, 0.5f}, {0.5f, 0.5f}};
    }
}

Routine Shape::RotateShape3Cells() {
    SetTouch(false);
    std::vector<Vec3> from;
    for (const Ref<Cell>& cell : cells) from.push_back(cell ? cell->transform().localPosition() : Vec3{});
    if (from.size() != 3) {
        SetTouch(true);
        co_return;
    }
    const bool upright = rotationAngle == 0 || rotationAngle == 180;
    // The second and third cells step into the place of the one before. The first takes the x of
    // one end and the y of the other; with the elbow in the middle of the list that is the block's
    // free corner, and whether the angle is 0 or 180 decides which end gives which.
    std::vector<Vec3> to{upright ? Vec3{from[0].x, from[2].y, kCellDepth} : Vec3{from[2].x, from[0].y, kCellDepth},
                         from[0], from[1]};
    co_await SlideCells(std::move(to));
    // The cells take their new places with the new angle, so the shape is never saved half turned.
    for (const Ref<Cell>& cell : cells)
        if (cell) cell->position = ChangePos(cell->position);
    rotationAngle = ShapeGenerator::RotationAngleAfterTurn(3, rotationAngle);
    SetOriginalPos();
    SetTouch(true);
}

Routine Shape::RotateShape4Cells() {
    SetTouch(false);
    std::vector<Vec3> from;
    for (const Ref<Cell>& cell : cells) from.push_back(cell ? cell->transform().localPosition() : Vec3{});
    if (from.size() != 4) {
        SetTouch(true);
        co_return;
    }
    // Each cell takes the place of the one before it and the first goes to the last place. With
    // values 5, 2, 7, 1 the list afterwards reads 2, 7, 1, 5, one for each unchanged place, so the
    // angle needs no change.
    std::vector<Vec3> targets{from[3], from[0], from[1], from[2]};
    co_await SlideCells(std::move(targets));
    if (cells.size() == 4) {
        // Each cell takes its predecessor's grid place; shifting the list keeps it in block order.
        const Vec2 last = cells[3] ? cells[3]->position : Vec2{};
        // Goes from the back so that each predecessor still holds its old place when it is read;
        // the last cell's place was saved for the first.
        for (std::size_t i = cells.size() - 1; i > 0; --i)
            if (cells[i] && cells[i - 1]) cells[i]->position = cells[i - 1]->position;
        if (cells[0]) cells[0]->position = last;
        std::rotate(cells.begin(), cells.begin() + 1, cells.end());
    }
    SetOriginalPos();
    SetTouch(true);
}

// ---- Magic hat ----

void Shape::ShowLightHat() {
    const SpawnManager* spawn = trays.get();
    if (MagicHatEffectManager* glow = hatEffects.get())
        glow->ShowEffect(spawn ? spawn->events.HatButton() : std::nullopt);
}

void Shape::HideLightHat() {
    if (MagicHatEffectManager* glow = hatEffects.get()) glow->HideEffect();
}

void Shape::ChangeShape(Cell& cell) {
    cell.position = {0, 0};
    std::vector<Ref<Cell>> others;
    for (const Ref<Cell>& c : cells)
        if (c && c.get() != &cell) others.push_back(c);
    cells = {Ref<Cell>(cell)};
    for (const Ref<Cell>& c : others)
        if (c) engine().Destroy(c->gameObject());
    PlaceCellsInTrayLayout();
}

void Shape::ApplyMagicHat(const HatDraw& draw) {
    // A draw without a cell to keep, or with an index past the list, leaves the shape as it was.
    if (!draw.keep || *draw.keep >= cells.size()) return;
    Cell* kept = cells[*draw.keep].get();
    if (kept == nullptr) return;
    ChangeShape(*kept);
    if (draw.value) SetCellValue(*kept, *draw.value);
    // Shrinks the kept cell to nothing; SetScaleCellToDefault is the method that brings cells back
    // to 0.7.
    engine().tweens().Scale(kept->transform(), Vec3(0, 0, 0), 0.2f);
}

std::vector<Piece> Shape::WaitingPieces(std::initializer_list<const Shape*> shapes) {
    std::vector<Piece> pieces;
    for (const Shape* shape : shapes)
        if (shape && !shape->filledOnBoard) pieces.push_back(shape->AsPiece());
    return pieces;
}

Piece Shape::AsPiece() const {
    Piece piece;
    piece.angle = rotationAngle;
    piece.offsets = GetListCellNeighbour().value_or(std::vector<Vec2>{});
    piece.cells.reserve(cells.size());
    for (const Ref<Cell>& ref : cells) {
        const Cell* cell = ref.get();
        if (cell == nullptr) {
            // A missing cell still gets an entry, so later ones keep the index they have in cells.
            piece.cells.push_back(Piece::Cell{false, 0, nullptr});
            continue;
        }
        const SpriteRenderer* renderer = cell->gameObject().GetComponent<SpriteRenderer>();
        piece.cells.push_back(Piece::Cell{true, cell->value, renderer ? renderer->sprite() : nullptr});
    }
    if (const Cell* main = GetMainCell()) piece.mainCellWorld = main->transform().position();
    return piece;
}

// ---- Templates ----

void Shape::RegisterTemplates(Resources& resources) {
    resources.RegisterTemplate(kCellPath, [](GameObject& root) {
        auto& renderer = root.AddComponent<SpriteRenderer>();
        renderer.SetSortingOrder(10);
        root.AddComponent<Cell>();
    });
    // A placed shape restored from a save shows nothing in its tray: a clear picture, or a sprite
    // without pixels where no pictures were drawn.
    auto blank = std::make_shared<Sprite>();
    blank->name = "TransparentCell";
    resources.RegisterTemplate(kShapePath, [blank](GameObject& root) {
        // Dealt at the size it comes back to after a drag: a shape has one resting size.
        root.transform().SetLocalScale({kRestingScale, kRestingScale, kRestingScale});
        auto& shape = root.AddComponent<Shape>();
        // Looked up when a shape is made, so the cell template must be registered by then; without
        // it no cells are created.
        shape.cellPrefab = root.engine().resources().FindTemplate(kCellPath);
        auto clear = root.engine().resources().FindSprite(PictureBank::kTransparentCellPath);
        shape.spriteTransparentCell = clear ? std::move(clear) : blank;
        // Covers the 2x2 block of a tray layout and a little more, so a finger need not be exact.
        auto& collider = root.AddComponent<BoxCollider2D>();
        collider.size = {2 * kCellSpacing + 0.2f, 2 * kCellSpacing + 0.2f};
        collider.offset = {0.0f, kTrayLift};
        root.AddComponent<ShapeBehavior>();
    });
}

// ---- Pictures ----

SkinManager* Shape::Skins() const {
    // The skin service outlives scenes; the one this shape met at its creation may have been replaced.
    return skinManager ? skinManager.get() : SkinManager::instance.get();
}

SkinType Shape::CurrentSkinType() const {
    const SkinManager* skins = Skins();
    return skins ? skins->GetCurrentSkinType() : SkinType::SkinA;
}

std::shared_ptr<const Sprite> Shape::SkinSprite(int value, bool firstSkin) const {
    const SkinManager* skins = Skins();
    if (!skins) return nullptr;
    return firstSkin ? skins->CellSprite(skins->skin1, value) : skins->CellSprite(value);
}

void Shape::SetCellSprite(Cell& cell, std::shared_ptr<const Sprite> sprite) {
    if (auto* renderer = cell.gameObject().GetComponent<SpriteRenderer>()) renderer->SetSprite(std::move(sprite));
}

void Shape::SetCellValue(Cell& cell, int value) {
    // Number and picture are set together; writing value alone would leave the old picture on
    // screen.
    cell.value = value;
    SetCellSprite(cell, SkinSprite(value));
}

}  // namespace zubo
