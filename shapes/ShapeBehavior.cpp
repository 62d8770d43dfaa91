#include "shapes/ShapeBehavior.h"

#include "board/Board.h"
#include "board/BoardPreview.h"
#include "board/Cell.h"
#include "board/CellMold.h"
#include "board/SumLabels.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenEngine.h"
#include "services/AudioManager.h"
#include "shapes/Shape.h"
#include "shapes/ShapeEvents.h"
#include "shapes/ShapeMotion.h"
#include "shapes/SpawnManager.h"

namespace zubo {

namespace {

constexpr float kLiftSeconds = 0.1f;
constexpr float kDropSeconds = 0.05f;
constexpr float kSettleSeconds = 0.15f;
constexpr Vec3 kLandedCellScale{0.84f, 0.84f, 1.0f};
constexpr Vec3 kCellScale{0.7f, 0.7f, 1.0f};
constexpr float kHatCellSeconds = 0.3f;
constexpr float kHatPauseSeconds = 0.2f;
constexpr float kHatReturnSeconds = 0.2f;
constexpr float kPlacedLifetime = 5.0f;

const ShapeEvents kNoEvents;

}  // namespace

Shape* ShapeBehavior::shape() const { return gameObject().GetComponent<Shape>(); }

const ShapeEvents& ShapeBehavior::Events() const {
    const SpawnManager* trays = SM.get();
    return trays ? trays->events : kNoEvents;
}

bool ShapeBehavior::TutorialMode() const { return Events().Tutorial(); }

std::optional<Vec3> ShapeBehavior::MagicHatButtonPosition() const { return Events().HatButton(); }

std::optional<Vec3> ShapeBehavior::PointerWorld() const {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    return camera->ScreenToWorldPoint(engine().input().mousePosition());
}

std::optional<Vec3> ShapeBehavior::HeldPosition() const {
    const auto p = PointerWorld();
    if (!p) return std::nullopt;
    return Vec3{p->x, p->y + kLift, 0.0f};
}

bool ShapeBehavior::Guarded() const {
    if (engine().input().GetMouseButton(1)) return true;
    if (!Events().AcceptsInput()) return true;
    return !canTouchBlock;
}

bool ShapeBehavior::WithinHatReach() const {
    const auto button = MagicHatButtonPosition();
    if (!button) return false;
    auto near = [&](Vec3 at) { return Vec2::Distance(at.xy(), button->xy()) <= kMagicHatReach; };
    // The piece rides above the finger, off the top of the screen when the finger is on the button:
    // either of them over it counts.
    const auto finger = PointerWorld();
    return near(transform().position()) || (finger && near(*finger));
}

// ---- Pointer ----

void ShapeBehavior::OnPointerDown() {
    if (Guarded()) return;
    _position = transform().localPosition();
    if (Events().Rotating()) {
        // Whether this press turns the shape or drags it is known only once the pointer moves or lets go.
        pressPending_ = true;
        pressWorld_ = PointerWorld().value_or(Vec3{});
        return;
    }
    PickUp();
}

void ShapeBehavior::PickUp() {
    Shape* s = shape();
    if (!s) return;
    _isClicked = true;
    StopRoutine(lowering_);
    s->SetHeldLayer(true);
    s->SetShapeScaleWhen(ShapeScale::Drag);
    // The lift eases toward the finger wherever it goes meanwhile, so a quick flick still ends under it.
    s->StopPositionMotion();
    liftFrom_ = transform().position();
    liftStartTime_ = engine().clock().time();
    ShapeEvents::Tell(Events().picked, *s);
}

void ShapeBehavior::OnPointerDrag() {
    if (Guarded()) return;
    if (pressPending_) {
        const auto p = PointerWorld();
        if (!p || Vec2::Distance(p->xy(), pressWorld_.xy()) <= kRotateDragThreshold) return;
        pressPending_ = false;
        PickUp();
    }
    if (!_isClicked) return;
    FollowPointer();
}

void ShapeBehavior::FollowPointer() {
    Shape* s = shape();
    if (!s) return;
    ShapeEvents::Tell(Events().dragged, *s);
    if (const auto held = HeldPosition()) {
        const float t = (engine().clock().time() - liftStartTime_) / kLiftSeconds;
        transform().SetPosition(t >= 1.0f ? *held : Vec3::Lerp(liftFrom_, *held, t));
    }
    if (Board* b = board.get()) {
        b->preview().PreviewShapeOnBoard(s->AsPiece());
        b->labels().ShowRedBGOfPreviewedCounters();
    }
    if (HatCount() < 1) return;
    if (WithinHatReach()) {
        s->SetShapeScaleWhen(ShapeScale::MagicHat);
        s->ShowLightHat();
    } else {
        s->SetShapeScaleWhen(ShapeScale::Drag);
        s->HideLightHat();
    }
}

void ShapeBehavior::OnPointerUp() {
    call1Time = true;
    const bool wasTap = pressPending_;
    pressPending_ = false;
    if (Guarded()) {
        // Input was switched off while the shape was held: it must not stay hanging in the air.
        if (_isClicked) DropHeldShape();
        return;
    }
    if (wasTap) {
        // Press, move and release can all come between two frames: how far the finger went decides.
        const auto p = PointerWorld();
        if (!p || Vec2::Distance(p->xy(), pressWorld_.xy()) <= kRotateDragThreshold) {
            TapInRotateMode();
            return;
        }
        PickUp();
    }
    Release();
}

void ShapeBehavior::DropHeldShape() {
    _isClicked = false;
    if (Shape* s = shape()) s->HideLightHat();
    if (Board* b = board.get()) b->preview().ClearCellMoldShadow();
    ReturnToTray();
}

void ShapeBehavior::TapInRotateMode() {
    Shape* s = shape();
    if (!s || s->filledOnBoard || _isClicked) return;
    // Only a shape resting in its tray turns; one still sliding back would turn off its place.
    if (Vec3::Distance(transform().localPosition(), Vec3{}) > 1e-3f) return;
    isRotated = true;
    s->RotateShape();
}

void ShapeBehavior::Release() {
    Shape* s = shape();
    if (!s) return;
    if (_isClicked) TakeReleasePose(*s);
    Board* b = board.get();
    s->HideLightHat();
    if (b) b->labels().HideRedBGOfAllCounter();
    if (b && b->preview().listCellShadow2 && !b->preview().listCellShadow2->empty()) {
        s->SetHeldLayer(false);
        ShapeEvents::Tell(Events().dropped, *s);
        StartRoutine(Landing());
        PlayWoodPlace();
        _isClicked = false;
    } else {
        if (WithinHatReach() && HatCount() >= 1) {
            UseMagicHat(*s);
        } else {
            ShapeEvents::Tell(Events().returned, *s);
            ReturnToTray();
        }
        _isClicked = false;
    }
    if (b) b->labels().UpdateCounter();
}

// The release decides from where the finger lets go, not from what an earlier frame previewed: the
// piece takes the pose a drag to this point shows once the pick-up has eased in (lifted in full, at its
// held size), and the preview is built again from it. A quick flick ends before the lift has caught
// up, but the player aims with the finger, so it lands where the finger points.
void ShapeBehavior::TakeReleasePose(Shape& s) {
    if (const auto held = HeldPosition()) transform().SetPosition(*held);
    if (HatCount() >= 1) s.SetShapeScaleWhen(WithinHatReach() ? ShapeScale::MagicHat : ShapeScale::Drag);
    s.FinishScaleMotion();
    if (Board* b = board.get()) b->preview().PreviewShapeOnBoard(s.AsPiece());
}

void ShapeBehavior::UseMagicHat(Shape& s) {
    ShapeEvents::Tell(Events().droppedOnHat, s);
    ShapeMoveBackToMold(true);
}

void ShapeBehavior::ReturnToTray() {
    Shape* s = shape();
    if (!s) return;
    s->SetPositionToDefault();
    s->SetShapeScaleWhen(ShapeScale::Initial);
    StopRoutine(lowering_);
    lowering_ = StartRoutine(LowerWhenBack());
}

// A shape on its way back stays over the head-up display until it is in its tray, so it does not
// vanish under the display on the way.
Routine ShapeBehavior::LowerWhenBack() {
    while (const Shape* s = shape()) {
        if (!s->IsSliding()) break;
        co_await NextFrame();
    }
    if (Shape* s = shape(); s && !_isClicked) s->SetHeldLayer(false);
}

// ---- Landing ----

Routine ShapeBehavior::Landing() {
    Shape* s = shape();
    Board* b = board.get();
    if (!s || !b || !b->preview().listCellShadow2) co_return;
    const std::vector<Ref<CellMold>> slots = *b->preview().listCellShadow2;
    std::vector<Ref<Cell>> cells = s->cells;
    s->StopPositionMotion();
    std::vector<RoutineHandle> settling;
    for (std::size_t i = 0; i < cells.size() && i < slots.size(); ++i)
        if (cells[i] && slots[i])
            settling.push_back(StartRoutine(SettleCell(cells[i], slots[i]->transform().position())));
    co_await WaitSeconds(kDropSeconds + kSettleSeconds);
    co_await ShapeMotion::AwaitAll(engine().routines(), std::move(settling));

    canTouchBlock = false;
    s->filledOnBoard = true;
    FillShapeInBoard();
    if (SpawnManager* spawn = SM.get()) spawn->ShapePlaced(*s);
    co_await NextFrame();

    // The game starts the clearing on the board, so it goes on when this shape's object is gone.
    if ((s = shape())) ShapeEvents::Tell(Events().landed, *s);
    if ((b = board.get())) b->labels().UpdateCounter();
    Invoke("HideAllRed", 0.2f, [this] { HideAllRed(); });
    if (!TutorialMode()) engine().Destroy(gameObject(), kPlacedLifetime);
}

Routine ShapeBehavior::SettleCell(Ref<Cell> cell, Vec3 slot) {
    if (!cell) co_return;
    const Ref<GameObject> object(cell->gameObject());
    co_await ShapeMotion::To(object, ShapeMotion::Property::Position, slot, kDropSeconds);
    co_await ShapeMotion::To(object, ShapeMotion::Property::LocalScale, kLandedCellScale, kSettleSeconds);
}

void ShapeBehavior::FillShapeInBoard() {
    Shape* s = shape();
    if (!s) return;
    if (Board* b = board.get()) b->preview().FillValueToCellMold(s->AsPiece());
    for (const Ref<Cell>& cell : s->cells)
        if (cell)
            if (auto* renderer = cell->gameObject().GetComponent<SpriteRenderer>()) renderer->SetEnabled(false);
}

// ---- Magic hat ----

void ShapeBehavior::ShapeMoveBackToMold(bool /*isUseMagicHat*/) {
    StopRoutine(backToMold_);
    backToMold_ = StartRoutine(BackToMold());
}

Routine ShapeBehavior::BackToMold() {
    Shape* s = shape();
    if (!s) co_return;
    engine().tweens().SetDefaultEase(Ease::Linear);
    s->StopPositionMotion();
    if (const auto button = MagicHatButtonPosition()) transform().SetPosition(*button);
    if (Cell* main = s->GetMainCell())
        co_await ShapeMotion::To(Ref<GameObject>(main->gameObject()), ShapeMotion::Property::LocalScale, kCellScale,
                                 kHatCellSeconds);
    else
        co_await WaitSeconds(kHatCellSeconds);
    co_await WaitSeconds(kHatPauseSeconds);

    s = shape();
    GameObject* tray = SM ? SM->Mold(s ? s->index : -1) : nullptr;
    if (s) s->SetShapeScaleWhen(ShapeScale::Initial);
    if (tray)
        co_await ShapeMotion::To(Ref<GameObject>(gameObject()), ShapeMotion::Property::Position,
                                 tray->transform().position(), kHatReturnSeconds);
    else
        co_await WaitSeconds(kHatReturnSeconds);

    _isClicked = false;
    if ((s = shape())) {
        s->SetHeldLayer(false);
        ShapeEvents::Tell(Events().reshaped, *s);
    }
    if (Board* b = board.get()) b->preview().ClearCellMoldShadow();
}

int ShapeBehavior::HatCount() const { return Events().Hats(); }

// ---- Used by the tutorials ----

void ShapeBehavior::DisableCells() { TintCells(0.8f); }

void ShapeBehavior::EnableCells() { TintCells(1.0f); }

void ShapeBehavior::TintCells(float alpha) {
    Shape* s = shape();
    if (!s) return;
    for (const Ref<Cell>& cell : s->cells)
        if (cell)
            if (auto* renderer = cell->gameObject().GetComponent<SpriteRenderer>())
                renderer->SetColor(Color{1, 1, 1, alpha});
}

void ShapeBehavior::HideAllRed() {
    if (Board* b = board.get()) b->labels().HideRedBGOfAllCounter();
}

void ShapeBehavior::CanClearRowCol() {
    Board* b = board.get();
    if (!b) return;
    b->StartClearing();
    b->labels().UpdateCounter();
}

void ShapeBehavior::PlayWoodPlace() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudioWoodPlace();
}

}  // namespace zubo
