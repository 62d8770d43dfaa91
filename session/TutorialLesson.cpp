/*
 * Runs a scripted lesson as a state machine that Update steps once a frame. SetUp lays the board
 * and the deal; when the trays have stopped sliding, Begin arms the first move through one of the
 * Await methods. The trays then drive it: ShapeLanded, ShapeReturned, ShapeReshaped and HatUsed
 * keep the hand and the awaited move up to date, until no shape is left and the equation is built.
 * After its last term the lesson waits for Confirm, which starts the clearing, and onFinished ends
 * it. The equation and the clearing are both timed on clock_, the hand on handClock_.
 */
#include "session/TutorialLesson.h"

#include "board/Board.h"
#include "board/BoardGrid.h"
#include "board/BoardLayout.h"
#include "board/Cell.h"
#include "board/CellMold.h"
#include "board/Piece.h"
#include "board/RowColCounter.h"
#include "board/SumLabels.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "platform/TweenEngine.h"
#include "resources/PictureBank.h"
#include "session/GameController.h"
#include "session/Turn.h"
#include "session/TutorialDeals.h"
#include "shapes/Shape.h"
#include "shapes/ShapeBehavior.h"
#include "shapes/SpawnManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zubo {

namespace {

constexpr const char* kHandTemplate = "Prefab/Hand";
// One pass of the hand: it fades in on the shape, travels to the target, fades out there.
constexpr float kHandFadeIn = 1.0f;
constexpr float kHandTravel = 1.5f;
constexpr float kHandFadeOut = 0.5f;
// A tapping hand presses three times between its fade in and out.
constexpr float kTapStep = 0.5f;
constexpr int kTaps = 3;
// After a drop that missed, the hand comes back once the shape is home.
constexpr float kHandAgainAfterHat = 0.3f;
constexpr float kHandAgain = 0.5f;
// The equation's terms come one after another.
constexpr float kTermInterval = 0.1f;
// From the press that confirms to the lesson's end: the clearing plays out first.
constexpr float kLeaveAfter = 3.0f;
// The label swells from 1 to 1.3 in a quarter second and shrinks back in the next, so a beat lasts
// half a second.
constexpr float kPulseScale = 1.3f;
constexpr float kPulseSeconds = 0.25f;
constexpr const char* kPulseId = "tut_anim";
constexpr int kLineSum = 10;
// The frame reaches a little past the line's end slots, over the placed cells.
constexpr float kOverlayMargin = 1.15f;
constexpr int kOverlayOrder = 40;
constexpr float kOverlayFade = 0.5f;
// Where the hand first points: the first lesson's pair, the turned L.
constexpr Vec2 kFirstPairSlot{2, 2};
constexpr Vec2 kTurnedSlot{2, 1};
// The fit test in ShapeReshaped takes the main cell's slot, while the hand points one column
// further on; the two must be changed together.
constexpr Vec2 kTurnedMainCellSlot{1, 1};
constexpr int kTurnTray = 1;

// Fast at first, slow at the end: halfway in time gives sqrt(1 - 0.25), about 0.87 of the way. A t
// below 0 would put a negative number under the root, so the caller clamps it.
float OutCirc(float t) { return std::sqrt(1.0f - (1.0f - t) * (1.0f - t)); }

}  // namespace

const char* TutorialLesson::StepName(Step step) {
    switch (step) {
        case Step::Dealing: return "Dealing";
        case Step::WaitingForMove: return "WaitingForMove";
        case Step::Equation: return "Equation";
        case Step::Confirming: return "Confirming";
        case Step::Clearing: return "Clearing";
        case Step::Leaving: return "Leaving";
    }
    return "?";
}

const char* TutorialLesson::MoveName(Move move) {
    switch (move) {
        case Move::None: return "none";
        case Move::Drop: return "drop";
        case Move::Hat: return "hat";
        case Move::Turn: return "turn";
    }
    return "?";
}

const char* TutorialLesson::KindName(Kind kind) {
    switch (kind) {
        case Kind::Column: return "column";
        case Kind::Hat: return "hat";
        case Kind::Rotation: return "rotation";
    }
    return "?";
}

// Looked up through the session on each call and null while either is missing, so a caller has to
// allow for null.
Board* TutorialLesson::TheBoard() const {
    const GameController* gc = session.get();
    return gc ? gc->playBoard.get() : nullptr;
}

// ---- Set-up ----

// The turned L has three rows to go in: unturned it fits nowhere, so the lesson is the turn.
Vec2 TutorialLesson::BoardSize() const { return kind == Kind::Column ? Vec2{5, 5} : Vec2{5, 3}; }

void TutorialLesson::SetUp() {
    GameController* gc = session.get();
    Board* board = TheBoard();
    SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
    if (board == nullptr || trays == nullptr) {
        engine().log().Log("Tutorial: no board or trays to set up");
        return;
    }
    // The board goes first: for a rotation lesson this call provides the deal as well, and Deal
    // then adds nothing.
    SetUpBoard(*board);
    Deal();
    step_ = Step::Dealing;
    hatsLeft_ = kind == Kind::Hat ? 1 : 0;
}

void TutorialLesson::SetUpBoard(Board& board) {
    switch (kind) {
        case Kind::Column: break;
        case Kind::Hat: TutorialDeals::LayHatBoard(board); break;
        case Kind::Rotation:
            if (GameController* gc = session.get()) gc->CreateDataTutorialRotate();
            break;
    }
    board.labels().UpdateCounter();
}

void TutorialLesson::Deal() {
    GameController* gc = session.get();
    SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
    if (trays == nullptr) return;
    switch (kind) {
        case Kind::Column:
            TutorialDeals::DealColumn(*trays);
            // The 3 and the 1 wait, dimmed, for their turn.
            for (int k = 1; k < 3; ++k) {
                Shape* shape = trays->ShapeOfTray(k);
                ShapeBehavior* behavior = shape ? shape->gameObject().GetComponent<ShapeBehavior>() : nullptr;
                if (behavior == nullptr) continue;
                // FreeTray makes these shapes usable again when AwaitDrop reaches their tray,
                // which keeps the drops in order.
                behavior->DisableDrag();
                behavior->DisableCells();
            }
            break;
        case Kind::Hat: TutorialDeals::DealHat(*trays); break;
        case Kind::Rotation: break;  // dealt with its board
    }
}

// The deal has slid in: the first move.
void TutorialLesson::Begin() {
    engine().log().Log("EndWait");
    switch (kind) {
        case Kind::Column: AwaitDrop(0, kFirstPairSlot); break;
        case Kind::Hat: AwaitHat(); break;
        case Kind::Rotation: AwaitTurn(); break;
    }
}

// ---- Awaited moves ----

void TutorialLesson::FreeTray(int tray) {
    GameController* gc = session.get();
    SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
    Shape* shape = trays ? trays->ShapeOfTray(tray) : nullptr;
    ShapeBehavior* behavior = shape ? shape->gameObject().GetComponent<ShapeBehavior>() : nullptr;
    if (behavior == nullptr) return;
    behavior->canTouchBlock = true;
    behavior->EnableCells();
}

// Arms a move and is the base of AwaitHat and AwaitTurn, which call it first and then replace
// move_ and handTarget_; in the other order their values would be overwritten here.
void TutorialLesson::AwaitDrop(int tray, std::optional<Vec2> slot) {
    awaitedTray_ = tray;
    move_ = Move::Drop;
    step_ = Step::WaitingForMove;
    // The clock restarts so the new move opens with the hand's fade in, not in the middle of a
    // pass.
    handClock_ = 0.0f;
    FreeTray(tray);
    handSlot_ = slot;
    const Board* board = TheBoard();
    const CellMold* target =
        board && slot ? board->SlotAt(static_cast<int>(slot->x), static_cast<int>(slot->y)) : nullptr;
    // Without a slot the target is the shape's own place, so the hand fades in and out there
    // without travelling.
    handTarget_ = target ? target->transform().position() : TrayPosition(tray);
    GameController* gc = session.get();
    if (gc && !gc->hand) gc->hand = engine().Instantiate(kHandTemplate);
    engine().log().Log("Tutorial: waiting for tray " + std::to_string(tray + 1));
}

void TutorialLesson::AwaitHat() {
    AwaitDrop(0, std::nullopt);
    move_ = Move::Hat;
    const GameController* gc = session.get();
    handTarget_ = gc ? gc->MagicHatButtonPosition().value_or(TrayPosition(0)) : TrayPosition(0);
}

void TutorialLesson::AwaitTurn() {
    AwaitDrop(kTurnTray, std::nullopt);
    move_ = Move::Turn;
    // TapHand finds its own place from the shape's main cell, so during a turn this value only
    // serves callers of handTarget().
    handTarget_ = TrayPosition(kTurnTray);
}

// After the shape has landed handSlot_ still holds the old slot, so the step and the move are
// checked before it is given out.
std::optional<Vec2> TutorialLesson::handSlot() const {
    return step_ == Step::WaitingForMove && move_ == Move::Drop ? handSlot_ : std::nullopt;
}

std::optional<Vec2> TutorialLesson::dropSlot() const {
    const std::optional<Vec2> slot = handSlot();
    // In the rotation lesson the hand's slot (2, 1) becomes (1, 1), the place of the L's main
    // cell.
    if (slot && kind == Kind::Rotation) return kTurnedMainCellSlot;
    return slot;
}

// The first lesson's later cells go into its column; the hand picks one of its free slots.
std::optional<Vec2> TutorialLesson::SlotForNextColumnCell() const {
    // Gathers the free slots and draws one at random. Before the pair is down column_ is -1, the
    // loop does not run and the answer is none; with the pair placed in a column of five, three
    // slots remain to choose from.
    const Board* board = TheBoard();
    std::vector<Vec2> free;
    for (int row = 0; board && column_ >= 0 && row < board->height(); ++row)
        if (const CellMold* slot = board->SlotAt(column_, row); slot && !slot->IsFilledByCell)
            free.emplace_back(column_, row);
    if (free.empty()) return std::nullopt;
    return free[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(free.size())))];
}

std::optional<Vec2> TutorialLesson::AnyFreeSlot() const {
    // Searches the whole board, not only column_. It serves the shape after tray 1, both when it
    // is first awaited and when the hand returns after a miss.
    const Board* board = TheBoard();
    std::vector<Vec2> free;
    for (int c = 0; board && c < board->width(); ++c)
        for (int r = 0; r < board->height(); ++r)
            if (const CellMold* slot = board->SlotAt(c, r); slot && !slot->IsFilledByCell) free.emplace_back(c, r);
    if (free.empty()) return std::nullopt;
    return free[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(free.size())))];
}

// ---- What the trays report ----

void TutorialLesson::ShapeLanded(Shape& shape) {
    GameController* gc = session.get();
    Board* board = TheBoard();
    if (gc == nullptr || board == nullptr) return;
    if (step_ != Step::WaitingForMove) engine().log().Log("Tutorial: a shape landed out of turn");
    board->labels().HideRedBGOfAllCounter();
    if (kind == Kind::Column && shape.index == 0) {
        // The pair stands in one column; from now on only that column takes cells.
        column_ = board->HighestFilledColumn();
        if (column_ >= 0) board->DisableCellsMoldForTutorial(column_);
    }
    board->labels().UpdateCounter();
    if (Turn* t = gc->turn.get()) t->LessonMoveDone();
    const SpawnManager* trays = gc->spawnManager.get();
    if (kind == Kind::Column && trays && trays->numOfShapeOnMold > 0) {
        // The trays are played in order, 0, 1, 2. After the pair the hand aims into column_, after
        // tray 1's shape at a free slot anywhere.
        AwaitDrop(shape.index + 1, shape.index == 0 ? SlotForNextColumnCell() : AnyFreeSlot());
        return;
    }
    if (trays && trays->numOfShapeOnMold > 0) {
        engine().log().Log("Tutorial: a shape is still in its tray");
        return;
    }
    gc->DestroyHand();
    bool isRow = false;
    int index = -1;
    if (!FindTenLine(isRow, index)) {
        // A lesson whose board adds up to no line has nothing to explain: it ends as its button would.
        engine().log().Log("Tutorial: no line adds up to 10");
        // Set before the callback, so Update finds nothing more to do and the end is reported
        // once.
        step_ = Step::Leaving;
        if (onFinished) onFinished();
        return;
    }
    BuildEquation(isRow, index);
}

void TutorialLesson::ShapeReturned(Shape& shape) {
    // A shape going back after the lesson has moved on must not bring the hand back.
    if (step_ != Step::WaitingForMove) return;
    if (shape.index != awaitedTray_) engine().log().Log("Tutorial: another tray's shape went back");
    ShowHandLater(kind == Kind::Hat ? kHandAgainAfterHat : kHandAgain);
}

void TutorialLesson::ShapeReshaped(Shape& shape) {
    if (step_ != Step::WaitingForMove) return;
    // HatUsed has to run before this call: the count at 0 is what tells a shape changed by the hat
    // from one changed in another way. The single cell left then goes to the one fixed slot.
    if (kind == Kind::Hat && move_ == Move::Hat && hatsLeft_ == 0) {
        AwaitDrop(shape.index, Vec2(TutorialDeals::kHatFreeColumn, TutorialDeals::kHatRow));
        return;
    }
    if (kind == Kind::Rotation) {
        // Turned past the way it fits, the L needs more turns before the hand can show its drop.
        const Board* board = TheBoard();
        // If the turned offsets fit around the main slot, the hand goes on to show the drop; if
        // not, it keeps tapping. Each turn is tested anew, so a drop already being shown is taken
        // back when the L is turned on.
        if (board && board->Snapshot().HighlightSelectedBlock(kTurnedMainCellSlot, shape.AsPiece().offsets))
            AwaitDrop(kTurnTray, kTurnedSlot);
        else
            AwaitTurn();
    }
}

void TutorialLesson::HatUsed() {
    // Keeps the count from going below 0; lessons of the other kinds start at 0 and so end here.
    if (hatsLeft_ <= 0) {
        engine().log().Log("Tutorial: the hat was used with none left");
        return;
    }
    hatsLeft_ -= 1;
}

void TutorialLesson::ShowHandLater(float seconds) {
    Invoke("ShowHandAgain", seconds, [this] { ShowHandAgain(); });
}

void TutorialLesson::ShowHandAgain() {
    // The delay may outlast the move: the last shape can land in the meantime, and the hand must
    // stay away once the equation has begun.
    if (step_ != Step::WaitingForMove) return;
    GameController* gc = session.get();
    if (gc && !gc->hand) gc->hand = engine().Instantiate(kHandTemplate);
    handClock_ = 0.0f;
    // The hat once used, the one cell left goes into the free slot; a first lesson's hand may pick another.
    if (move_ == Move::Drop && kind == Kind::Column && awaitedTray_ > 0)
        if (const auto slot = awaitedTray_ == 1 ? SlotForNextColumnCell() : AnyFreeSlot()) {
            handSlot_ = slot;
            // Finding a slot proves the board is there, since both searches return none without
            // one.
            if (const CellMold* target = TheBoard()->SlotAt(static_cast<int>(slot->x), static_cast<int>(slot->y)))
                handTarget_ = target->transform().position();
        }
}

// ---- The equation ----

// The line the lesson made: the first lesson's column, else the first row (then column) whose taken
// slots add up to 10.
bool TutorialLesson::FindTenLine(bool& isRow, int& index) const {
    // Leaves isRow and index untouched when it returns false. On a board of five columns and three
    // rows it tries rows 0 to 2, then columns 0 to 4, and stops at the first total of exactly 10.
    const Board* board = TheBoard();
    if (board == nullptr) return false;
    // A row is summed across the width and a column across the height; empty slots add nothing,
    // whatever value they hold.
    auto sum = [board](bool row, int k) {
        int total = 0;
        const int length = row ? board->width() : board->height();
        for (int i = 0; i < length; ++i)
            if (const CellMold* slot = row ? board->SlotAt(i, k) : board->SlotAt(k, i); slot && slot->IsFilledByCell)
                total += slot->value;
        return total;
    };
    // The lesson's own column comes first, so a row that also makes 10 by chance is not explained
    // in its place.
    if (kind == Kind::Column && column_ >= 0 && sum(false, column_) == kLineSum) {
        isRow = false;
        index = column_;
        return true;
    }
    for (int pass = 0; pass < 2; ++pass) {
        const bool row = pass == 0;
        const int lines = row ? board->height() : board->width();
        for (int k = 0; k < lines; ++k)
            if (sum(row, k) == kLineSum) {
                isRow = row;
                index = k;
                return true;
            }
    }
    return false;
}

// Terms follow the slot order along the line, not the order of the drops. A column holding 4, 2,
// 3, 1 gives 4 + 2 + 3 + 1 = 10, nine terms with the signs.
void TutorialLesson::BuildEquation(bool isRow, int index) {
    terms_.clear();
    shown_.clear();
    explainsRow_ = isRow;
    explainedLine_ = index;
    const Board* board = TheBoard();
    int sum = 0;
    const int length = board ? (isRow ? board->width() : board->height()) : 0;
    for (int i = 0; i < length; ++i) {
        const CellMold* slot = isRow ? board->SlotAt(i, index) : board->SlotAt(index, i);
        // Skipped before the plus sign is added, so a gap leaves no stray sign.
        if (slot == nullptr || !slot->IsFilledByCell || slot->value < 1) continue;
        if (!terms_.empty()) terms_.push_back("+");
        terms_.push_back(std::to_string(slot->value));
        sum += slot->value;
    }
    terms_.push_back("=");
    terms_.push_back(std::to_string(sum));
    step_ = Step::Equation;
    clock_ = 0.0f;
    ShowOverlay();
    engine().log().Log(kind == Kind::Hat ? "EndTut2" : "Tutorial: equation");
}

// A golden frame around the line the equation adds up.
void TutorialLesson::ShowOverlay() {
    GameController* gc = session.get();
    const Board* board = TheBoard();
    if (gc == nullptr || board == nullptr) return;
    const int last = (explainsRow_ ? board->width() : board->height()) - 1;
    const CellMold* first = explainsRow_ ? board->SlotAt(0, explainedLine_) : board->SlotAt(explainedLine_, 0);
    const CellMold* end = explainsRow_ ? board->SlotAt(last, explainedLine_) : board->SlotAt(explainedLine_, last);
    if (first == nullptr || end == nullptr) return;
    const Vec3 a = first->transform().position();
    const Vec3 b = end->transform().position();
    // The spacing is the end-to-end distance divided by the number of gaps: five slots whose ends
    // are 4 units apart give 4 / 4 = 1, and a frame 5.15 long and 1.15 wide. A line of one slot
    // has no gap, hence the fixed 1.
    const float step = last > 0 ? Vec3::Distance(a, b) / static_cast<float>(last) : 1.0f;
    GameObject& frame = engine().CreateObject("TutorialOverlay", &gc->gameObject());
    frame.transform().SetPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, -3.0f});
    SpriteRenderer& sprite = frame.AddComponent<SpriteRenderer>();
    sprite.SetSprite(engine().resources().FindSprite(PictureBank::kLessonOverlayPath));
    sprite.SetDrawMode(SpriteDrawMode::Sliced);
    const float along = Vec3::Distance(a, b) + step * kOverlayMargin;
    const float across = step * kOverlayMargin;
    sprite.SetSize(explainsRow_ ? Vec2{along, across} : Vec2{across, along});
    sprite.SetSortingLayerName("GamePlay");
    sprite.SetSortingOrder(kOverlayOrder);
    overlay_ = &frame;
}

void TutorialLesson::FadeOverlay() {
    GameObject* frame = overlay_.get();
    SpriteRenderer* sprite = frame ? frame->GetComponent<SpriteRenderer>() : nullptr;
    if (sprite == nullptr) return;
    // Waits half a second, then fades for half a second; the removal below is timed to the end of
    // both.
    engine().tweens().Fade(*sprite, 0.0f, kOverlayFade).SetDelay(kOverlayFade).SetTarget(*sprite);
    engine().Destroy(*frame, kOverlayFade * 2.0f);
}

std::string TutorialLesson::EquationText() const {
    std::string text;
    for (const std::string& term : shown_) {
        if (!text.empty()) text += ' ';
        text += term;
    }
    return text;
}

// The line's label turns red and swells and shrinks while the player reads it.
void TutorialLesson::PulseLabel(bool on) {
    Board* board = TheBoard();
    if (board == nullptr || explainedLine_ < 0) return;
    const auto& labels = explainsRow_ ? board->labels().listTextRowCounter : board->labels().listTextColumnCounter;
    if (explainedLine_ >= static_cast<int>(labels.size())) return;
    RowColCounter* label = labels[static_cast<std::size_t>(explainedLine_)].get();
    if (label == nullptr) return;
    TweenEngine& tweens = engine().tweens();
    // The old pulse is stopped before the scale is reset, or it could leave the label at a size
    // between 1 and 1.3.
    tweens.Kill(kPulseId);
    label->transform().SetLocalScale(Vec3::One());
    if (!on) {
        label->HideRed();
        return;
    }
    // Red without a held piece over the line: the label's own red only follows a preview.
    if (SpriteRenderer* red = label->RedBG.get()) red->SetColor(Color::White());
    tweens.Scale(label->transform(), kPulseScale, kPulseSeconds)
        .SetLoops(Tween::kInfiniteLoops, LoopType::Yoyo)
        .SetId(kPulseId)
        .SetTarget(*label);
}

void TutorialLesson::Confirm() {
    // A press before the last term, or a second press, is ignored, so the clearing starts once.
    if (step_ != Step::Confirming) return;
    step_ = Step::Clearing;
    // Update counts the seconds of the clearing on the same clock the equation used, so it starts
    // again from 0.
    clock_ = 0.0f;
    PulseLabel(false);
    FadeOverlay();
    // The line clears without points in a lesson.
    if (Board* board = TheBoard()) board->StartClearing();
}

// ---- The hand ----

Vec3 TutorialLesson::TrayPosition(int tray) const {
    const GameController* gc = session.get();
    const SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
    const Shape* shape = trays ? trays->ShapeOfTray(tray) : nullptr;
    return shape ? shape->transform().position() : Vec3{};
}

void TutorialLesson::ShowHandPicture(const char* path, float alpha) {
    GameController* gc = session.get();
    GameObject* hand = gc ? gc->hand.get() : nullptr;
    SpriteRenderer* sprite = hand ? hand->GetComponentInChildren<SpriteRenderer>() : nullptr;
    if (sprite == nullptr) return;
    if (path != nullptr) sprite->SetSprite(engine().resources().FindSprite(path));
    // Over the lesson's screen, so the tip shows on the lesson's own hat button.
    sprite->SetSortingLayerName(Shape::kHeldLayer);
    Color tint = sprite->color();
    tint.a = std::clamp(alpha, 0.0f, 1.0f);
    sprite->SetColor(tint);
}

void TutorialLesson::MoveHand(float delta) {
    GameController* gc = session.get();
    GameObject* hand = gc ? gc->hand.get() : nullptr;
    if (hand == nullptr) return;
    handClock_ += delta;
    // A pass lasts 1 + 1.5 + 0.5 = 3 seconds. At a clock of 4.75 the phase is 1.75, travel is 0.75
    // / 1.5 = 0.5, and the hand stands about 0.87 of the way along.
    const float phase = std::fmod(handClock_, kHandFadeIn + kHandTravel + kHandFadeOut);
    // The clamp holds the hand on the shape during the fade in and on the target during the fade
    // out.
    const float travel = std::clamp((phase - kHandFadeIn) / kHandTravel, 0.0f, 1.0f);
    const Vec3 from = TrayPosition(awaitedTray_);
    const Vec3 at = from + (handTarget_ - from) * OutCirc(travel);
    hand->transform().SetPosition({at.x, at.y, -9.0f});
    const float alpha = phase < kHandFadeIn                 ? phase / kHandFadeIn
                        : phase < kHandFadeIn + kHandTravel ? 1.0f
                                                            : 1.0f - (phase - kHandFadeIn - kHandTravel) / kHandFadeOut;
    ShowHandPicture(PictureBank::kLessonHandPath, alpha);
}

// The hand stays on the shape and presses it: the pressed picture for the second half of each step.
void TutorialLesson::TapHand(float delta) {
    GameController* gc = session.get();
    GameObject* hand = gc ? gc->hand.get() : nullptr;
    if (hand == nullptr) return;
    handClock_ += delta;
    constexpr float kTapping = kTapStep * kTaps;
    const float phase = std::fmod(handClock_, kHandFadeIn + kTapping + kHandFadeOut);
    // The tip on a cell, not between two: the shape's middle can fall in a gap of the L.
    const SpawnManager* trays = gc->spawnManager.get();
    const Shape* shape = trays ? trays->ShapeOfTray(awaitedTray_) : nullptr;
    const Cell* main = shape ? shape->GetMainCell() : nullptr;
    const Vec3 at = main ? main->transform().position() : TrayPosition(awaitedTray_);
    hand->transform().SetPosition({at.x, at.y, -9.0f});
    const float tapping = phase - kHandFadeIn;
    // At phase 1.3 tapping is 0.3, past the first step's 0.25, so the hand is pressed; at 1.1 it
    // is not. The lower bound keeps the fade in, where tapping is negative, unpressed.
    const bool pressed = tapping >= 0 && tapping < kTapping && std::fmod(tapping, kTapStep) >= kTapStep * 0.5f;
    const float alpha = phase < kHandFadeIn              ? phase / kHandFadeIn
                        : phase < kHandFadeIn + kTapping ? 1.0f
                                                         : 1.0f - (phase - kHandFadeIn - kTapping) / kHandFadeOut;
    ShowHandPicture(pressed ? PictureBank::kLessonHandHoverPath : PictureBank::kLessonHandPath, alpha);
}

// ---- Frames ----

void TutorialLesson::Update() {
    const float delta = engine().clock().deltaTime();
    GameController* gc = session.get();
    switch (step_) {
        case Step::Dealing: {
            const SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
            if (trays && !trays->IsSlidingIn()) Begin();
            break;
        }
        case Step::WaitingForMove:
            if (move_ == Move::Turn)
                TapHand(delta);
            else
                MoveHand(delta);
            break;
        case Step::Equation:
            clock_ += delta;
            // Term n is due at n * 0.1 seconds. A loop and not a single test, so a long frame
            // catches up: 0.25 seconds at the start shows two terms at once.
            while (shown_.size() < terms_.size() && clock_ >= kTermInterval * static_cast<float>(shown_.size() + 1))
                shown_.push_back(terms_[shown_.size()]);
            if (shown_.size() == terms_.size()) {
                step_ = Step::Confirming;
                PulseLabel(true);
            }
            break;
        case Step::Confirming: break;  // the screen hands over the press
        case Step::Clearing:
            clock_ += delta;
            if (clock_ >= kLeaveAfter) {
                step_ = Step::Leaving;
                if (onFinished) onFinished();
            }
            break;
        case Step::Leaving: break;
    }
}

}  // namespace zubo
