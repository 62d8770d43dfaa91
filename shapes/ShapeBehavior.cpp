#include "shapes/ShapeBehavior.h"

#include "board/Board.h"
#include "board/BoardPreview.h"
#include "board/Cell.h"
#include "board/CellMold.h"
#include "board/SumLabels.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenEngine.h"
#include "services/AudioManager.h"
#include "services/FirebaseLogEvent.h"
#include "screens/CanvasMainGame.h"
#include "session/MagicHatManager.h"
#include "session/GameController.h"
#include "shapes/Shape.h"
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

GameController* Controller() { return GameController::instance.get(); }

bool TutorialMode() { return Controller() && Controller()->tutorialMode; }

bool InRotateMode() { return Controller() && Controller()->isRotateMode; }

bool UnderCanvas(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace

void ShapeBehavior::Start() {
    SM = SpawnManager::instance;
    magicHatManager = MagicHatManager::instance;
    audioManager = AudioManager::instance;
    board = Board::instance;
    gameManager = GameController::instance;
}

Shape* ShapeBehavior::shape() const { return gameObject().GetComponent<Shape>(); }

std::optional<Vec3> ShapeBehavior::MagicHatButtonPosition() {
    CanvasMainGame* hud = CanvasMainGame::instance.get();
    if (!hud || !hud->buttonMagicHat) return std::nullopt;
    const GameObject& button = hud->buttonMagicHat->gameObject();
    const Vec3 at = button.transform().position();
    // A screen-space canvas lays its elements out in pixels.
    if (UnderCanvas(button)) {
        const Camera* camera = Camera::Main();
        if (!camera) return std::nullopt;
        const Vec3 world = camera->ScreenToWorldPoint(at.xy());
        return Vec3{world.x, world.y, 0.0f};
    }
    return Vec3{at.x, at.y, 0.0f};
}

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
    if (!Controller() || !Controller()->isEnableTouch) return true;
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
    if (InRotateMode()) {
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
    if (TutorialMode()) {
        Controller()->DestroyHand();
    } else if (CanvasMainGame* hud = CanvasMainGame::instance.get()) {
        hud->DisableButtonInteraction();
        hud->DestroyHand();
    }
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
    if (TutorialMode())
        Controller()->DestroyHand();
    else if (CanvasMainGame* hud = CanvasMainGame::instance.get())
        hud->DestroyHand();
    if (const auto held = HeldPosition()) {
        const float t = (engine().clock().time() - liftStartTime_) / kLiftSeconds;
        transform().SetPosition(t >= 1.0f ? *held : Vec3::Lerp(liftFrom_, *held, t));
    }
    if (Board* b = Board::instance.get()) {
        b->preview().PreviewShapeOnBoard(s->AsPiece());
        b->labels().ShowRedBGOfPreviewedCounters();
    }
    if (TutorialMode()) return;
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
    if (Board* b = Board::instance.get()) b->preview().ClearCellMoldShadow();
    ReturnToTray();
}

void ShapeBehavior::TapInRotateMode() {
    Shape* s = shape();
    if (!s || s->filledOnBoard || _isClicked) return;
    // Only a shape resting in its tray turns; one still sliding back would turn off its place.
    if (Vec3::Distance(transform().localPosition(), Vec3{}) > 1e-3f) return;
    s->RotateShape();
}

void ShapeBehavior::Release() {
    Shape* s = shape();
    if (!s) return;
    if (_isClicked) TakeReleasePose(*s);
    Board* b = Board::instance.get();
    s->HideLightHat();
    if (b) b->labels().HideRedBGOfAllCounter();
    if (b && b->preview().listCellShadow2 && !b->preview().listCellShadow2->empty()) {
        s->SetHeldLayer(false);
        StartRoutine(Landing());
        if (Controller()) Controller()->numOfMove += 1;
        PlayWoodPlace();
        _isClicked = false;
    } else {
        if (CanvasMainGame* hud = CanvasMainGame::instance.get()) hud->EnableButtonInteraction();
        if (!TutorialMode() && WithinHatReach() && HatCount() >= 1)
            UseMagicHat(*s);
        else
            ReturnToTray();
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
    if (!TutorialMode() && HatCount() >= 1)
        s.SetShapeScaleWhen(WithinHatReach() ? ShapeScale::MagicHat : ShapeScale::Drag);
    s.FinishScaleMotion();
    if (Board* b = Board::instance.get()) b->preview().PreviewShapeOnBoard(s.AsPiece());
}

void ShapeBehavior::UseMagicHat(Shape& s) {
    UpdateNumberOfMagicHat();
    if (Board* b = Board::instance.get()) s.ApplyMagicHat(b->UseMagicHat(s.AsPiece()));
    LogEvent("use_magichat");
    if (Controller()) Controller()->CreateParticleExplosion();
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
    Board* b = Board::instance.get();
    if (!s || !b || !b->preview().listCellShadow2) co_return;
    const std::vector<Ref<CellMold>> slots = *b->preview().listCellShadow2;
    std::vector<Ref<Cell>> cells = s->cells;
    s->StopPositionMotion();
    if (Controller()) Controller()->DisableTouch();
    std::vector<RoutineHandle> settling;
    for (std::size_t i = 0; i < cells.size() && i < slots.size(); ++i)
        if (cells[i] && slots[i]) settling.push_back(StartRoutine(SettleCell(cells[i], slots[i]->transform().position())));
    co_await WaitSeconds(kDropSeconds + kSettleSeconds);
    co_await ShapeMotion::AwaitAll(engine().routines(), std::move(settling));

    canTouchBlock = false;
    s->filledOnBoard = true;
    FillShapeInBoard();
    if (SpawnManager* spawn = SpawnManager::instance.get()) spawn->ShapePlaced(*s);
    if ((b = Board::instance.get())) {
        b->numOfMultipleLineDestroy = 0;
        b->comboStreak = 0;
    }
    co_await NextFrame();

    b = Board::instance.get();
    // The clearing runs on the board, so it goes on when this shape's object is gone.
    if (b && !TutorialMode()) b->StartRoutine(b->CanClearRowCol());
    if (b) b->labels().UpdateCounter();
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
    if (Board* b = Board::instance.get()) b->preview().FillValueToCellMold(s->AsPiece());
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
    if (Controller()) Controller()->DisableTouch();
    s->StopPositionMotion();
    if (const auto button = MagicHatButtonPosition()) transform().SetPosition(*button);
    if (Cell* main = s->GetMainCell())
        co_await ShapeMotion::To(Ref<GameObject>(main->gameObject()), ShapeMotion::Property::LocalScale, kCellScale,
                                 kHatCellSeconds);
    else
        co_await WaitSeconds(kHatCellSeconds);
    co_await WaitSeconds(kHatPauseSeconds);

    s = shape();
    GameObject* tray = SpawnManager::instance ? SpawnManager::instance->Mold(s ? s->index : -1) : nullptr;
    if (s) s->SetShapeScaleWhen(ShapeScale::Initial);
    if (tray)
        co_await ShapeMotion::To(Ref<GameObject>(gameObject()), ShapeMotion::Property::Position,
                                 tray->transform().position(), kHatReturnSeconds);
    else
        co_await WaitSeconds(kHatReturnSeconds);

    _isClicked = false;
    if ((s = shape())) s->SetHeldLayer(false);
    if (Controller()) Controller()->EnableTouch();
    if (Board* b = Board::instance.get()) b->preview().ClearCellMoldShadow();
}

void ShapeBehavior::UpdateNumberOfMagicHat() {
    MagicHatManager* hats = MagicHatManager::instance.get();
    if (!hats) {
        engine().log().Log("ShapeBehavior: no magic-hat store");
        return;
    }
    engine().log().Log("Magic hats: " + std::to_string(hats->GetNumOfMagicHat()));
    hats->SubtractMagicHat(1);
    const int stock = hats->GetNumOfMagicHat();
    engine().log().Log("Magic hats left: " + std::to_string(stock));
    if (CanvasMainGame* hud = CanvasMainGame::instance.get()) hud->SetTextQuantityMagicHat(stock);
    engine().log().Log("Magic hats shown: " + std::to_string(stock));
}

int ShapeBehavior::HatCount() const {
    const MagicHatManager* hats = MagicHatManager::instance.get();
    return hats ? hats->GetNumOfMagicHat() : 0;
}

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
    if (Board* b = Board::instance.get()) b->labels().HideRedBGOfAllCounter();
}

void ShapeBehavior::CanClearRowCol() {
    Board* b = Board::instance.get();
    if (!b) return;
    b->StartRoutine(b->CanClearRowCol());
    b->labels().UpdateCounter();
}

void ShapeBehavior::PlayWoodPlace() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudioWoodPlace();
}

void ShapeBehavior::LogEvent(const char* name) { FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), name); }

}  // namespace zubo
