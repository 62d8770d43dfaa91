/*
 * Builds the board's slot objects, either empty or from a saved board, and hangs the background
 * pictures behind them. Both builders remove the old grid first, then fill board_.cellsMold column
 * by column, bottom row first. The background comes last, because it is centred between the corner
 * slots. Pictures are tracked apart from slots: tiles_ goes with the grid, while decorations_ is
 * replaced on each DrawBoard. Saving walks the same columns back into the flat stored form.
 */
#include "board/BoardLayout.h"

#include "board/Board.h"
#include "board/BoardGrid.h"
#include "board/BoardPreview.h"
#include "board/ClearingEffects.h"
#include "board/SumLabels.h"
#include "board/ZuboConst.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SpriteMask.h"
#include "platform/SpriteRenderer.h"
#include "services/CellMoldImageList.h"

#include <string>

namespace zubo {

namespace {

constexpr float kSlotZ = -3.0f;
constexpr float kRestartGravity = 5.0f;

Vec2 GridPoint(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

SpriteRenderer* RendererOf(const Component& component) { return component.gameObject().GetComponent<SpriteRenderer>(); }

Vec2 Midpoint(Vec2 a, Vec2 b) { return (a + b) * 0.5f; }

}  // namespace

Vec3 BoardLayout::SlotLocalPosition(int x, int y, int columns, int rows) {
    const Vec2 p = BoardGrid::SlotOffset(x, y, columns, rows) * ZuboConst::cellDistanceOnBoard;
    return {p.x, p.y, kSlotZ};
}

CellMold* BoardLayout::MakeSlot(Vec2 position, Vec3 localPosition) {
    Engine& engine = board_.engine();
    GameObject* object = nullptr;
    if (board_.CellMoldPrefab != nullptr) {
        object = &engine.Instantiate(*board_.CellMoldPrefab, &board_.gameObject());
    } else {
        engine.log().Log("Board has no slot template; building a plain slot");
        object = &engine.CreateObject("CellMold", &board_.gameObject());
        object->AddComponent<SpriteRenderer>();
        object->AddComponent<CellMold>();
    }
    object->transform().SetLocalPosition(localPosition);
    CellMold* slot = object->GetComponent<CellMold>();
    // A template may come without a CellMold, so one is added here and callers can use the result
    // without a null check.
    if (slot == nullptr) slot = &object->AddComponent<CellMold>();
    // This is the slot's column and row, not its place in the scene; the preview passes it to the
    // grid rules as an index.
    slot->position = position;
    return slot;
}

// Slots and tiles go together, and the preview is forgotten because its lists refer to the slots
// destroyed here. The background pieces stay until the next DrawBoard replaces them.
void BoardLayout::RemoveGrid() {
    for (auto& column : board_.cellsMold)
        for (Ref<CellMold>& slot : column)
            if (CellMold* s = slot.get()) board_.engine().Destroy(s->gameObject());
    board_.cellsMold.clear();
    RemoveDecorations(tiles_);
    board_.preview().Forget();
}

void BoardLayout::DrawCellMold() {
    RemoveGrid();
    const int width = board_.width();
    const int height = board_.height();
    for (int x = 0; x < width; ++x) {
        std::vector<Ref<CellMold>> column;
        for (int y = 0; y < height; ++y) {
            CellMold* slot = MakeSlot(GridPoint(x, y), SlotLocalPosition(x, y, width, height));
            slot->IsFilledByCell = false;
            SetSlotSprite(*slot, board_._sprite);
            column.emplace_back(slot);
        }
        board_.cellsMold.push_back(std::move(column));
    }
    // Must follow the loop: the background is placed from the first and last slots, which have to
    // exist by now.
    DrawBoard();
}

void BoardLayout::SetBoardInfo(const BoardInfo& info) {
    ConvertCellsMoldInfoToCellMold(info);
    DrawBoard();
}

// The grid's shape comes from the saved lists alone, while DrawBoard looks up the far corner by
// the board's own width and height. The two sizes therefore have to agree for the background to be
// centred on the restored slots.
void BoardLayout::ConvertCellsMoldInfoToCellMold(const BoardInfo& info) {
    RemoveGrid();
    const auto& lists = info._cellMoldInfo;
    const int columns = static_cast<int>(lists.size());
    for (int x = 0; x < columns; ++x) {
        const auto& entries = lists[static_cast<std::size_t>(x)];
        const int rows = static_cast<int>(entries.size());
        std::vector<Ref<CellMold>> column;
        for (int y = 0; y < rows; ++y) {
            const CellMoldInfo& entry = entries[static_cast<std::size_t>(y)];
            // The rules index slots by their place in the grid, so a slot is where its list puts it.
            if (entry.position != GridPoint(x, y))
                board_.engine().log().Log("Saved slot (" + std::to_string(x) + "," + std::to_string(y) +
                                          ") claims another place");
            const Vec3 local = SlotLocalPosition(x, y, columns, rows);
            CellMold* slot = MakeSlot(GridPoint(x, y), local);
            slot->IsFilledByCell = entry.IsFilledByCell;
            slot->value = entry.value;
            // The flag decides the picture, not the value: a slot saved as empty gets the plain
            // sprite even if its value is not 0.
            if (slot->IsFilledByCell)
                ShowSlotSprite(*slot, slot->value);
            else
                SetSlotSprite(*slot, board_._sprite);
            // Without an image list the tile is still made, only with no sprite; without a slot
            // template MakeDecoration gives null and no tile is recorded.
            const CellMoldImageList* images = CellMoldImageList::instance.get();
            if (GameObject* tile = MakeDecoration({local.x, local.y, -1.0f}, images ? images->GetImage(x, y) : nullptr))
                tiles_.emplace_back(*tile);
            column.emplace_back(slot);
        }
        board_.cellsMold.push_back(std::move(column));
    }
}

BoardInfoNew BoardLayout::GetBoardInfoNew() const {
    BoardInfoNew info;
    info.boardSize = board_.boardSize;
    // ConvertTo1DList writes into info's own list, so the reference it returns can be ignored.
    info.ConvertTo1DList(ConvertCellsMoldToCellsMoldInfo());
    return info;
}

// A slot whose object is gone adds no entry, so the flat list matches the stored size only while
// every slot is alive.
std::vector<std::vector<CellMoldInfo>> BoardLayout::ConvertCellsMoldToCellsMoldInfo() const {
    std::vector<std::vector<CellMoldInfo>> lists;
    for (const auto& column : board_.cellsMold) {
        std::vector<CellMoldInfo> infos;
        for (const Ref<CellMold>& slot : column)
            if (CellMold* s = slot.get()) infos.push_back(s->GetCellMoldInfo());
        lists.push_back(std::move(infos));
    }
    return lists;
}

GameObject& BoardLayout::LabelParent() {
    GameObject* shadow = board_.boardShadow.get();
    return shadow ? *shadow : board_.gameObject();
}

// Reuses the slot template as a plain picture and returns null when there is no template. The new
// object is not recorded here: the caller has to put it in decorations_ or tiles_, or it would
// never be removed with the others.
GameObject* BoardLayout::MakeDecoration(Vec3 localPosition, std::shared_ptr<const Sprite> sprite) {
    if (board_.CellMoldPrefab == nullptr) return nullptr;
    Engine& engine = board_.engine();
    GameObject& object = engine.Instantiate(*board_.CellMoldPrefab, &LabelParent());
    // The slot template draws the piece; it is no slot.
    if (CellMold* mold = object.GetComponent<CellMold>()) engine.DestroyImmediate(*mold);
    object.transform().SetLocalPosition(localPosition);
    object.transform().SetLocalScale(Vec3::One());
    SpriteRenderer* renderer = object.GetComponent<SpriteRenderer>();
    if (renderer == nullptr) renderer = &object.AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    return &object;
}

void BoardLayout::RemoveDecorations(std::vector<Ref<GameObject>>& pieces) {
    for (Ref<GameObject>& piece : pieces)
        if (GameObject* p = piece.get()) board_.engine().Destroy(*p);
    pieces.clear();
}

void BoardLayout::AddDecoration(GameObject* piece) {
    if (piece) decorations_.emplace_back(*piece);
}

void BoardLayout::DrawBoard() {
    // Clearing the earlier pieces first lets DrawBoard run again without stacking one background
    // on another.
    RemoveDecorations(decorations_);
    const CellMold* first = board_.SlotAt(0, 0);
    const CellMold* last = board_.SlotAt(board_.width() - 1, board_.height() - 1);
    if (first != nullptr && last != nullptr) {
        // The midpoint of two opposite corners is the grid's centre for odd and even sides alike,
        // and needs no middle slot.
        const Vec2 centre = Midpoint(first->transform().localPosition().xy(), last->transform().localPosition().xy());
        // The first tutorial board shares the normal play background; the other tutorial boards
        // get one sized to their slots.
        if (!board_.TutorialMode() || board_.tutorialBoard == Board::TutorialBoard::First)
            DrawPlayBackground(centre);
        else
            DrawSecondTutorialBackground(centre);
    }
    board_.labels().DrawRowCounter();
    board_.labels().DrawColumnCounter();
}

void BoardLayout::DrawPlayBackground(Vec2 centre) {
    GameObject* background = MakeDecoration({centre.x - 0.05f, centre.y + 0.06f, -2.0f}, board_._spriteBoard);
    // AddDecoration ignores null, so the piece can be handed over before the check below.
    AddDecoration(background);
    if (background == nullptr) return;
    auto& mask = background->AddComponent<SpriteMask>();
    mask.SetSprite(board_._spriteBoard1);
    mask.SetCustomRangeActive(true);
    mask.SetFrontSortingOrder(1);
}

void BoardLayout::DrawSecondTutorialBackground(Vec2 centre) {
    const Vec2 size = board_.boardSize;
    const Vec2 e(centre.x - 0.05f, centre.y + 0.06f);
    // Comes to about 0.419 of scale per slot, so a board three slots wide scales its background by
    // about 1.26.
    constexpr float kTileRatio = 252.0f / 2006.0f * 10.0f / 3.0f;
    if (GameObject* background = MakeDecoration({e.x, e.y, -2.0f}, board_._spriteBoard)) {
        AddDecoration(background);
        background->transform().SetLocalScale({size.x * kTileRatio, size.y * kTileRatio, 1});
        auto& mask = background->AddComponent<SpriteMask>();
        mask.SetSprite(board_._spriteInnerShadow1);
        mask.SetCustomRangeActive(true);
        mask.SetFrontSortingOrder(1);
    }
    if (GameObject* filled = MakeDecoration({e.x, e.y, -0.5f}, board_._spriteFilled)) {
        AddDecoration(filled);
        filled->transform().SetLocalScale({size.x, size.y, 1});
    }
    if (GameObject* frame = MakeDecoration({e.x + 0.01f, e.y + 0.02f, -2.0f}, board_._spriteLargeMold)) {
        AddDecoration(frame);
        // No null check is needed, since MakeDecoration adds a renderer when the template has
        // none.
        SpriteRenderer* renderer = frame->GetComponent<SpriteRenderer>();
        renderer->SetDrawMode(SpriteDrawMode::Sliced);
        // Sliced drawing stretches the middle and keeps the borders' thickness, so the frame is
        // sized rather than scaled. One slot gives 4 units and each further slot adds 2.5: three
        // slots give 2 * 2.5 + 4 = 9.
        renderer->SetSize({(size.x - 1) * 2.5f + 4, (size.y - 1) * 2.5f + 4});
    }
    // Half the board's height below the centre, plus 0.5, which puts the shadow just under the
    // bottom edge.
    const float shadowY = centre.y - (size.y * 0.5f * ZuboConst::cellDistanceOnBoard + 0.5f);
    if (GameObject* shadow = MakeDecoration({centre.x + 0.01f, shadowY, -0.5f}, board_._spriteShadowOfBoard)) {
        AddDecoration(shadow);
        shadow->transform().SetLocalScale({size.x * 0.7f, 3, 1});
    }
}

// Moves the board's parent, so the slots' local positions stay as they were laid out. Tutorial
// boards after the first sit at the origin; the others are raised by 0.63.
void BoardLayout::SetUpBoardPosition() {
    GameObject* parent = board_.gameObject().parent();
    if (parent == nullptr) {
        board_.engine().log().Log("Board has no parent to place");
        return;
    }
    const bool centred = board_.TutorialMode() && board_.tutorialBoard != Board::TutorialBoard::First;
    parent->transform().SetPosition(centred ? Vec3(0, 0, 0) : Vec3(0, 0.63f, 0));
}

void BoardLayout::SetBoardScale() {
    Camera* camera = Camera::Main();
    if (camera == nullptr) {
        board_.engine().log().Log("No main camera to fit");
        return;
    }
    // The result builds on the camera's present size, so this is meant to run once per camera: on
    // a screen narrower than 9:16 a second call would enlarge the view again.
    camera->orthographicSize = FitCameraSize(camera->orthographicSize, board_.engine().screen().size());
}

// Orthographic size is half the visible height, so the visible width follows size * aspect. At
// size 5 a 1080 x 2400 screen has aspect 0.45 and gets 5 * 0.5625 / 0.45 = 6.25, which keeps the
// width a 9:16 screen shows. At 0.75 the size stays 5. A screen without area returns the size
// unchanged, which avoids dividing by zero.
float BoardLayout::FitCameraSize(float size, Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return size;
    const float a = screen.x / screen.y;
    return a < kLayoutAspect ? size * kLayoutAspect / a : size;
}

// Measures world positions, so any scale on the board or its parents is included. It needs two
// rows of built slots, and has to run before the preview searches for slots, because their reach
// is derived from this distance.
void BoardLayout::SetUpDistance() {
    const CellMold* a = board_.SlotAt(0, 0);
    const CellMold* b = board_.SlotAt(0, 1);
    if (a == nullptr || b == nullptr) {
        board_.engine().log().Log("Board too small to measure its slot distance");
        return;
    }
    board_.distanceOf2CellsOnBoard = Vec2::Distance(a->transform().position().xy(), b->transform().position().xy());
}

void BoardLayout::ClearBoard() {
    // A restart throws away whatever clearing was under way.
    board_.StopClearing();
    for (auto& column : board_.cellsMold) {
        for (Ref<CellMold>& ref : column) {
            CellMold* slot = ref.get();
            if (slot == nullptr) continue;
            TintSlotMaterial(*slot, Color::White(), 0.01f);
            slot->IsFilledByCell = false;
            slot->value = 0;
            // The copy has to be made before the slot's sprite is reset below, so that it falls
            // with the picture the slot was showing.
            GameObject& copy = board_.effects().MakeFallingCopy(*slot, kRestartGravity);
            SetSlotSprite(*slot, board_._sprite);
            SetSlotTint(*slot, Color::White());
            board_.StartRoutine(board_.effects().DestroyCell(copy, 0.0f, true));
        }
    }
    // The loop has already reset values, sprites and tints, previewed slots included, so only the
    // lists are left to drop.
    board_.preview().Forget();
}

void BoardLayout::SetSlotSprite(CellMold& slot, std::shared_ptr<const Sprite> sprite) {
    if (SpriteRenderer* renderer = RendererOf(slot)) renderer->SetSprite(std::move(sprite));
}

void BoardLayout::SetSlotTint(CellMold& slot, Color tint) {
    if (SpriteRenderer* renderer = RendererOf(slot)) renderer->SetColor(tint);
}

Tween* BoardLayout::TintSlotMaterial(CellMold& slot, Color color, float seconds) {
    SpriteRenderer* renderer = RendererOf(slot);
    if (renderer == nullptr) return nullptr;
    // The tween's callbacks may run after the slot is destroyed, so they hold a Ref and check it:
    // reading then gives white and writing does nothing.
    const Ref<SpriteRenderer> target(renderer);
    return &slot.engine().tweens().To(
        *renderer, [target] { return target ? target->materialColor() : Color::White(); },
        [target](Color c) {
            if (target) target->SetMaterialColor(c);
        },
        color, seconds);
}

// When the skin has no sprite for the value, the slot keeps the picture it already has.
void BoardLayout::ShowSlotSprite(CellMold& slot, int value) {
    if (auto sprite = board_.SkinSprite(value)) SetSlotSprite(slot, std::move(sprite));
}

}  // namespace zubo
