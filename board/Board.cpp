#include "board/Board.h"

#include "board/BoardGrid.h"
#include "board/Cell.h"
#include "board/FlyingScoreManager.h"
#include "board/LightLineManager.h"
#include "board/LightLinePooler.h"
#include "board/ParticleRecipe.h"
#include "board/PlacementScore.h"
#include "board/RowColCounter.h"
#include "board/ScoreFlyingPooler.h"
#include "board/ZuboConst.h"
#include "platform/Animation.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteMask.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "resources/Paint.h"
#include "resources/Palette.h"
#include "resources/PictureBank.h"
#include "screens/CanvasShowRanking.h"
#include "services/AdsControl.h"
#include "services/AudioManager.h"
#include "services/CellMoldImageList.h"
#include "services/ExtensionMethod.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/LocalizationManager.h"
#include "services/SkinManager.h"
#include "screens/CanvasMainGame.h"
#include "session/GameController.h"
#include "session/MagicHatManager.h"
#include "session/NotificationBoardManager.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace zubo {

Ref<Board> Board::instance;
const std::array<Vec2, 8> Board::directions{{{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}}};

namespace {

constexpr float kSlotZ = -3.0f;
constexpr float kCopyZ = -7.0f;
constexpr float kParticleZ = -5.0f;
constexpr const char* kGamePlayLayer = "GamePlay";
constexpr int kCopyOrder = 2;
constexpr float kCopyMass = 7.0f;
constexpr float kCopyAngularDrag = 0.05f;
constexpr float kClearGravity = 4.0f;
constexpr float kRestartGravity = 5.0f;
constexpr float kCopyLifetime = 1.5f;
constexpr float kLightLineOffset = 4.0f;
constexpr float kLightLineTarget = 4.0f;
constexpr float kLightLineSeconds = 0.8f;

int Trunc(float f) {
    return static_cast<int>(std::clamp(f, -1.0e6f, 1.0e6f));
}

Vec2 GridPoint(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// A slot's place under the board: the grid centred on the board's origin, slots a spacing apart.
Vec3 SlotLocalPosition(int x, int y, int columns, int rows) {
    const Vec2 p = BoardGrid::SlotOffset(x, y, columns, rows) * ZuboConst::cellDistanceOnBoard;
    return {p.x, p.y, kSlotZ};
}

BoardGrid::Lines ToLines(const std::vector<int>& lines) {
    BoardGrid::Lines out;
    for (int line : lines) out.push_back(line);
    return out;
}

std::vector<int> FromLines(const BoardGrid::Lines& lines) {
    return std::vector<int>(lines.begin(), lines.end());
}

SpriteRenderer* RendererOf(const Component& component) {
    return component.gameObject().GetComponent<SpriteRenderer>();
}

CanvasMainGame* Hud() {
    return CanvasMainGame::instance.get();
}

}  // namespace

// ---- lifecycle and templates ----

void Board::Awake() {
    instance = this;
}

void Board::Start() {
    instance = this;
}

void Board::RegisterTemplates(Resources& resources) {
    CellMold::RegisterTemplates(resources);
    RowColCounter::RegisterTemplates(resources);
    LightLineManager::RegisterTemplates(resources);
    FlyingScoreManager::RegisterTemplates(resources);
    // Each cleared slot bursts into a few warm squares under a quick white flash.
    resources.RegisterTemplate(kParticleSquarePath, [](GameObject& root) {
        ParticleRecipe squares;
        squares.sprite = PictureBank::kSquarePath;
        squares.count = 8;
        squares.lifetime = 0.6f;
        squares.speedMin = 2.0f;
        squares.speedMax = 5.5f;
        squares.size = 0.5f;
        squares.endSize = 0.2f;
        squares.color = Color(1.0f, 0.86f, 0.45f, 1.0f);
        squares.gravity = 1.5f;
        ParticleRecipe::AddTo(root, squares, "Squares");
        ParticleRecipe flash;
        flash.sprite = PictureBank::kSparkPath;
        flash.count = 6;
        flash.lifetime = 0.4f;  // the root's life bounds the effect's: keep the flash shorter
        flash.speedMin = 0.5f;
        flash.speedMax = 2.5f;
        flash.size = 0.9f;
        flash.endSize = 0.3f;
        flash.color = Color(1, 1, 1, 0.9f);
        flash.order = 4;
        ParticleRecipe::AddTo(root, flash, "Flash");
    });
    // A cleared board: golden sparks, confetti in the cell colours, then a wave of stars.
    resources.RegisterTemplate(kParticleClearBoardPath, [](GameObject& root) {
        ParticleRecipe sparks;
        sparks.sprite = PictureBank::kSparkPath;
        sparks.count = 40;
        sparks.lifetime = 1.6f;
        sparks.speedMin = 3.0f;
        sparks.speedMax = 9.0f;
        sparks.size = 0.8f;
        sparks.endSize = 0.25f;
        sparks.color = Color(1.0f, 0.9f, 0.55f, 1.0f);
        sparks.gravity = 0.4f;
        sparks.order = 5;
        ParticleRecipe::AddTo(root, sparks, "Sparks");
        for (int value = 1; value <= 6; ++value) {
            ParticleRecipe confetti;
            confetti.sprite = PictureBank::kSquarePath;
            confetti.count = 12;
            confetti.lifetime = 2.4f;
            confetti.speedMin = 2.0f;
            confetti.speedMax = 8.0f;
            confetti.size = 0.4f;
            confetti.endSize = 0.7f;
            confetti.color = Palette::Candy(value);
            confetti.gravity = 0.9f;
            confetti.order = 5;
            ParticleRecipe::AddTo(root, confetti, "Confetti" + std::to_string(value));
        }
        ParticleRecipe stars;
        stars.sprite = PictureBank::kStarPath;
        stars.count = 16;
        stars.burstTime = 0.35f;
        stars.lifetime = 1.8f;
        stars.speedMin = 1.5f;
        stars.speedMax = 5.0f;
        stars.size = 0.7f;
        stars.endSize = 0.15f;
        stars.color = Paint::Shade(Palette::Gold(), 1.2f);
        stars.gravity = 0.2f;
        stars.order = 6;
        ParticleRecipe::AddTo(root, stars, "Stars");
    });
}

void Board::UseRegisteredTemplates(const Resources& resources) {
    CellMoldPrefab = resources.FindTemplate(CellMold::kTemplatePath);
    RowCounterPrefab = resources.FindTemplate(RowColCounter::kRowTemplatePath);
    ColumnCounterPrefab = resources.FindTemplate(RowColCounter::kColumnTemplatePath);
    ParticleClearBoard = resources.FindTemplate(kParticleClearBoardPath);
    ParticleSquarePrefab = resources.FindTemplate(kParticleSquarePath);
}

// ---- context ----

bool Board::TutorialMode() const {
    const GameController* gc = GameController::instance.get();
    return gc != nullptr && gc->tutorialMode;
}

bool Board::RotateMode() const {
    const GameController* gc = GameController::instance.get();
    return gc != nullptr && gc->isRotateMode;
}

std::shared_ptr<const Sprite> Board::SkinSprite(int value) const {
    const SkinManager* skins = SkinManager::instance.get();
    if (skins == nullptr) return nullptr;
    return TutorialMode() ? skins->CellSprite(skins->skin1, value) : skins->CellSprite(value);
}

std::string Board::Localized(const char* key) const {
    const LocalizationManager* texts = LocalizationManager::instance.get();
    return texts ? texts->GetLocalizedValue(key) : std::string(key);
}

void Board::PlaySound(Sound sound) {
    AudioManager* audio = AudioManager::instance.get();
    if (audio == nullptr) return;
    switch (sound) {
        case Sound::WoodDrop: audio->PlayAudio(audio->audioWoodDrop); break;
        case Sound::Mystery: audio->PlayAudio(audio->audioMystery); break;
        case Sound::CreateBonus: audio->PlayAudio(audio->audioCreateBonus); break;
        case Sound::GameOver: audio->PlayAudio(audio->audioGameOver); break;
    }
}

bool Board::HasMagicHat() const {
    const MagicHatManager* hats = MagicHatManager::instance.get();
    return hats != nullptr && hats->GetNumOfMagicHat() >= 1;
}

bool Board::RewardAvailable() const {
    const AdsControl* ads = AdsControl::Instance().get();
    return ads != nullptr && ads->GetRewardAvailable();
}

void Board::ShowRankingImage(GameObject& panel) {
    if (CanvasShowRanking* ranking = panel.GetComponent<CanvasShowRanking>()) ranking->SetImage();
}

void Board::ShrinkCell(Cell& cell) {
    engine().tweens().Scale(cell.transform(), Vec3(0, 0, 0), 0.2f);
}

// ---- grid ----

CellMold* Board::SlotAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= static_cast<int>(cellsMold.size())) return nullptr;
    const auto& list = cellsMold[static_cast<std::size_t>(column)];
    if (row >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(row)].get();
}

BoardGrid Board::Snapshot() const {
    BoardGrid grid(boardSize);
    for (std::size_t x = 0; x < cellsMold.size(); ++x)
        for (std::size_t y = 0; y < cellsMold[x].size(); ++y)
            if (const CellMold* slot = cellsMold[x][y].get())
                grid.Set(static_cast<int>(x), static_cast<int>(y), slot->IsFilledByCell, slot->value);
    return grid;
}

CellMold* Board::MakeSlot(Vec2 position, Vec3 localPosition) {
    GameObject* object = nullptr;
    if (CellMoldPrefab != nullptr) {
        object = &engine().Instantiate(*CellMoldPrefab, &gameObject());
    } else {
        engine().log().Log("Board has no slot template; building a plain slot");
        object = &engine().CreateObject("CellMold", &gameObject());
        object->AddComponent<SpriteRenderer>();
        object->AddComponent<CellMold>();
    }
    object->transform().SetLocalPosition(localPosition);
    CellMold* slot = object->GetComponent<CellMold>();
    if (slot == nullptr) slot = &object->AddComponent<CellMold>();
    slot->position = position;
    return slot;
}

void Board::RemoveGrid() {
    for (auto& column : cellsMold)
        for (Ref<CellMold>& slot : column)
            if (CellMold* s = slot.get()) engine().Destroy(s->gameObject());
    cellsMold.clear();
    RemoveDecorations(tiles_);
    listCellShadow.reset();
    listCellShadow2.reset();
}

void Board::DrawCellMold() {
    RemoveGrid();
    for (int x = 0; x < width(); ++x) {
        std::vector<Ref<CellMold>> column;
        for (int y = 0; y < height(); ++y) {
            CellMold* slot = MakeSlot(GridPoint(x, y), SlotLocalPosition(x, y, width(), height()));
            slot->IsFilledByCell = false;
            SetSlotSprite(*slot, _sprite);
            column.emplace_back(slot);
        }
        cellsMold.push_back(std::move(column));
    }
    DrawBoard();
}

void Board::SetBoardInfo(const BoardInfo& info) {
    boardInfo = info;
    ConvertCellsMoldInfoToCellMold();
    DrawBoard();
}

void Board::ConvertCellsMoldInfoToCellMold() {
    RemoveGrid();
    const auto& lists = boardInfo._cellMoldInfo;
    const int columns = static_cast<int>(lists.size());
    for (int x = 0; x < columns; ++x) {
        const auto& entries = lists[static_cast<std::size_t>(x)];
        const int rows = static_cast<int>(entries.size());
        std::vector<Ref<CellMold>> column;
        for (int y = 0; y < rows; ++y) {
            const CellMoldInfo& entry = entries[static_cast<std::size_t>(y)];
            // The rules index slots by their place in the grid, so a slot is where its list puts it.
            if (entry.position != GridPoint(x, y))
                engine().log().Log("Saved slot (" + std::to_string(x) + "," + std::to_string(y) + ") claims another place");
            const Vec3 local = SlotLocalPosition(x, y, columns, rows);
            CellMold* slot = MakeSlot(GridPoint(x, y), local);
            slot->IsFilledByCell = entry.IsFilledByCell;
            slot->value = entry.value;
            if (slot->IsFilledByCell)
                ShowSlotSprite(*slot, slot->value);
            else
                SetSlotSprite(*slot, _sprite);
            const CellMoldImageList* images = CellMoldImageList::instance.get();
            if (GameObject* tile = MakeDecoration({local.x, local.y, -1.0f}, images ? images->GetImage(x, y) : nullptr))
                tiles_.emplace_back(*tile);
            column.emplace_back(slot);
        }
        cellsMold.push_back(std::move(column));
    }
}

BoardInfoNew Board::GetBoardInfoNew() {
    boardInfoNew.boardSize = boardSize;
    boardInfoNew.ConvertTo1DList(ConvertCellsMoldToCellsMoldInfo());
    return boardInfoNew;
}

std::vector<std::vector<CellMoldInfo>> Board::ConvertCellsMoldToCellsMoldInfo() {
    std::vector<std::vector<CellMoldInfo>> lists;
    for (auto& column : cellsMold) {
        std::vector<CellMoldInfo> infos;
        for (Ref<CellMold>& slot : column)
            if (CellMold* s = slot.get()) infos.push_back(s->GetCellMoldInfo());
        lists.push_back(std::move(infos));
    }
    return lists;
}

GameObject& Board::LabelParent() {
    GameObject* shadow = boardShadow.get();
    return shadow ? *shadow : gameObject();
}

GameObject* Board::MakeDecoration(Vec3 localPosition, std::shared_ptr<const Sprite> sprite) {
    if (CellMoldPrefab == nullptr) return nullptr;
    GameObject& object = engine().Instantiate(*CellMoldPrefab, &LabelParent());
    // The slot template draws the piece; it is no slot.
    if (CellMold* mold = object.GetComponent<CellMold>()) engine().DestroyImmediate(*mold);
    object.transform().SetLocalPosition(localPosition);
    object.transform().SetLocalScale(Vec3::One());
    SpriteRenderer* renderer = object.GetComponent<SpriteRenderer>();
    if (renderer == nullptr) renderer = &object.AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    return &object;
}

void Board::RemoveDecorations(std::vector<Ref<GameObject>>& pieces) {
    for (Ref<GameObject>& piece : pieces)
        if (GameObject* p = piece.get()) engine().Destroy(*p);
    pieces.clear();
}

void Board::AddDecoration(GameObject* piece) {
    if (piece) decorations_.emplace_back(*piece);
}

void Board::DrawBoard() {
    RemoveDecorations(decorations_);
    const CellMold* first = SlotAt(0, 0);
    const CellMold* last = SlotAt(width() - 1, height() - 1);
    if (first != nullptr && last != nullptr) {
        const Vec2 centre = GetAverage2Coordinates(first->transform().localPosition().xy(),
                                                   last->transform().localPosition().xy());
        if (!TutorialMode() || tutorialBoard == TutorialBoard::First)
            DrawPlayBackground(centre);
        else if (tutorialBoard == TutorialBoard::Second)
            DrawSecondTutorialBackground(centre);
    }
    DrawRowCounter();
    DrawColumnCounter();
}

void Board::DrawPlayBackground(Vec2 centre) {
    GameObject* background = MakeDecoration({centre.x - 0.05f, centre.y + 0.06f, -2.0f}, _spriteBoard);
    AddDecoration(background);
    if (background == nullptr) return;
    auto& mask = background->AddComponent<SpriteMask>();
    mask.SetSprite(_spriteBoard1);
    mask.SetCustomRangeActive(true);
    mask.SetFrontSortingOrder(1);
}

void Board::DrawSecondTutorialBackground(Vec2 centre) {
    const Vec2 e(centre.x - 0.05f, centre.y + 0.06f);
    const float sx = static_cast<float>(width());
    const float sy = static_cast<float>(height());
    constexpr float kTileRatio = 252.0f / 2006.0f * 10.0f / 3.0f;
    if (GameObject* background = MakeDecoration({e.x, e.y, -2.0f}, _spriteBoard)) {
        AddDecoration(background);
        background->transform().SetLocalScale({sx * kTileRatio, sy * kTileRatio, 1});
        auto& mask = background->AddComponent<SpriteMask>();
        mask.SetSprite(_spriteInnerShadow1);
        mask.SetCustomRangeActive(true);
        mask.SetFrontSortingOrder(1);
    }
    if (GameObject* filled = MakeDecoration({e.x, e.y, -0.5f}, _spriteFilled)) {
        AddDecoration(filled);
        filled->transform().SetLocalScale({boardSize.x, boardSize.y, 1});
    }
    if (GameObject* frame = MakeDecoration({e.x + 0.01f, e.y + 0.02f, -2.0f}, _spriteLargeMold)) {
        AddDecoration(frame);
        SpriteRenderer* renderer = frame->GetComponent<SpriteRenderer>();
        renderer->SetDrawMode(SpriteDrawMode::Sliced);
        renderer->SetSize({(boardSize.x - 1) * 2.5f + 4, (boardSize.y - 1) * 2.5f + 4});
    }
    const float shadowY = centre.y - (boardSize.y * 0.5f * ZuboConst::cellDistanceOnBoard + 0.5f);
    if (GameObject* shadow = MakeDecoration({centre.x + 0.01f, shadowY, -0.5f}, _spriteShadowOfBoard)) {
        AddDecoration(shadow);
        shadow->transform().SetLocalScale({boardSize.x * 0.7f, 3, 1});
    }
}

void Board::SetUpBoardPosition() {
    GameObject* parent = gameObject().parent();
    if (parent == nullptr) {
        engine().log().Log("Board has no parent to place");
        return;
    }
    const bool centred = TutorialMode() && tutorialBoard != TutorialBoard::First;
    parent->transform().SetPosition(centred ? Vec3(0, 0, 0) : Vec3(0, 0.63f, 0));
}

void Board::SetBoardScale() {
    Camera* camera = Camera::Main();
    if (camera == nullptr) {
        engine().log().Log("No main camera to fit");
        return;
    }
    camera->orthographicSize = FitCameraSize(camera->orthographicSize, engine().screen().size());
}

float Board::FitCameraSize(float size, Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return size;
    const float a = screen.x / screen.y;
    return a < kLayoutAspect ? size * kLayoutAspect / a : size;
}

void Board::SetUpDistance() {
    const CellMold* a = SlotAt(0, 0);
    const CellMold* b = SlotAt(0, 1);
    if (a == nullptr || b == nullptr) {
        engine().log().Log("Board too small to measure its slot distance");
        return;
    }
    distanceOf2CellsOnBoard = Vec2::Distance(a->transform().position().xy(), b->transform().position().xy());
}

void Board::ClearBoard() {
    // A restart throws away whatever clearing was under way.
    clearing_ = false;
    for (auto& column : cellsMold) {
        for (Ref<CellMold>& ref : column) {
            CellMold* slot = ref.get();
            if (slot == nullptr) continue;
            TintSlotMaterial(*slot, Color::White(), 0.01f);
            slot->IsFilledByCell = false;
            slot->value = 0;
            GameObject& copy = MakeFallingCopy(*slot, kRestartGravity);
            SetSlotSprite(*slot, _sprite);
            SetSlotTint(*slot, Color::White());
            StartRoutine(DestroyCell(copy, 0.0f, true));
        }
    }
    listCellShadow.reset();
    listCellShadow2.reset();
}

// ---- slot drawing ----

void Board::SetSlotSprite(CellMold& slot, std::shared_ptr<const Sprite> sprite) {
    if (SpriteRenderer* renderer = RendererOf(slot)) renderer->SetSprite(std::move(sprite));
}

void Board::SetSlotTint(CellMold& slot, Color tint) {
    if (SpriteRenderer* renderer = RendererOf(slot)) renderer->SetColor(tint);
}

Tween* Board::TintSlotMaterial(CellMold& slot, Color color, float seconds) {
    SpriteRenderer* renderer = RendererOf(slot);
    if (renderer == nullptr) return nullptr;
    const Ref<SpriteRenderer> target(renderer);
    return &engine().tweens().To(
        *renderer, [target] { return target ? target->materialColor() : Color::White(); },
        [target](Color c) {
            if (target) target->SetMaterialColor(c);
        },
        color, seconds);
}

void Board::ShowSlotSprite(CellMold& slot, int value) {
    if (auto sprite = SkinSprite(value)) SetSlotSprite(slot, std::move(sprite));
}

// ---- placement preview and test ----

void Board::PreviewShapeOnBoard(Shape& shape) {
    const bool ok = CheckShapeCanFillInBoard(shape);
    ClearCellMoldShadow();
    if (ok) HighlightSelectedBlock(shape);
    UpdateCounter();
}

void Board::HighlightSelectedBlock(Shape& shape) {
    listCellShadow.emplace();
    listCellShadow2.emplace();
    Cell* mainCell = shape.cells.empty() ? nullptr : shape.cells.front().get();
    CellMold* main = mainCell ? FindCellMoldOnBoardByPosition(mainCell->transform().position()) : nullptr;
    if (main == nullptr) {
        ClearCellMoldShadow();
        return;
    }
    const std::vector<Vec2> offsets = shape.GetListCellNeighbour().value_or(std::vector<Vec2>{});
    const auto slots = Snapshot().HighlightSelectedBlock(main->position, offsets);
    // Every cell needs its slot, or the drop would leave some cell without one.
    if (!slots || slots->size() != shape.cells.size()) {
        ClearCellMoldShadow();
        return;
    }
    for (std::size_t i = 0; i < slots->size(); ++i) {
        CellMold* slot = SlotAt(Trunc((*slots)[i].x), Trunc((*slots)[i].y));
        Cell* cell = shape.cells[i].get();
        if (slot == nullptr || cell == nullptr) {
            ClearCellMoldShadow();
            return;
        }
        PutCellShadow(*slot, *cell);
    }
}

void Board::PutCellShadow(CellMold& slot, Cell& cell) {
    const SpriteRenderer* cellRenderer = RendererOf(cell);
    SetSlotSprite(slot, cellRenderer ? cellRenderer->sprite() : nullptr);
    slot.value = cell.value;
    SetSlotTint(slot, colorShadow);
    if (!listCellShadow) listCellShadow.emplace();
    if (!listCellShadow2) listCellShadow2.emplace();
    listCellShadow->emplace_back(slot);
    listCellShadow2->emplace_back(slot);
}

void Board::ClearCellMoldShadow() {
    if (!listCellShadow) return;
    for (Ref<CellMold>& ref : *listCellShadow) {
        CellMold* slot = ref.get();
        if (slot == nullptr || slot->IsFilledByCell) continue;
        SetSlotSprite(*slot, _sprite);
        SetSlotTint(*slot, Color::White());
        slot->value = 0;
    }
    listCellShadow.reset();
    listCellShadow2.reset();
}

CellMold* Board::FindCellMoldOnBoardByPosition(Vec3 worldPos) const {
    const float reach = 0.5f * std::sqrt(2.0f * distanceOf2CellsOnBoard * distanceOf2CellsOnBoard);
    for (const auto& column : cellsMold)
        for (const Ref<CellMold>& ref : column) {
            CellMold* slot = ref.get();
            if (slot == nullptr || slot->IsFilledByCell) continue;
            if (Vec2::Distance(slot->transform().position().xy(), worldPos.xy()) <= reach) return slot;
        }
    return nullptr;
}

CellMold* Board::GetValidCellMold(Vec2 p) const {
    CellMold* slot = GetCellMold(p, 0, 0);
    return slot && !slot->IsFilledByCell ? slot : nullptr;
}

CellMold* Board::GetCellMold(Vec2 p, int i, int j) const {
    const int x = Trunc(p.x) + i;
    const int y = Trunc(p.y) + j;
    if (x >= width() || y >= height()) return nullptr;
    return SlotAt(x, y);
}

std::vector<CellMold*> Board::GetCellMoldAround(Vec2 p) const {
    std::vector<CellMold*> around;
    for (Vec2 d : directions)
        if (CellMold* slot = GetCellMold(p, static_cast<int>(d.x), static_cast<int>(d.y)); slot && !slot->IsFilledByCell)
            around.push_back(slot);
    return around;
}

std::vector<CellMold*> Board::GetListCellMoldNotFilled() const {
    std::vector<CellMold*> free;
    for (const auto& column : cellsMold)
        for (const Ref<CellMold>& ref : column)
            if (CellMold* slot = ref.get(); slot && !slot->IsFilledByCell) free.push_back(slot);
    return free;
}

bool Board::CheckShapeCanFillInBoard(const Shape& shape) const {
    return Snapshot().CheckShapeCanFillInBoard(shape.cellCount(), shape.rotationAngle, RotateMode());
}

bool Board::CheckShape(Vec2 p, int count, int angle) const {
    return Snapshot().CheckShape(p, count, angle);
}

bool Board::CheckShapeWithoutRotate(Vec2 p, int count, int angle) const {
    return Snapshot().CheckShapeWithoutRotate(p, count, angle);
}

void Board::FillValueToCellMold(Shape& shape) {
    if (!listCellShadow2) {
        engine().log().Log("FillValueToCellMold without a preview");
        return;
    }
    const std::vector<Ref<CellMold>> slots = *listCellShadow2;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        CellMold* slot = slots[i].get();
        Cell* cell = i < shape.cells.size() ? shape.cells[i].get() : nullptr;
        if (slot == nullptr || cell == nullptr) {
            engine().log().Log("Preview slot " + std::to_string(i) + " has no cell to take");
            continue;
        }
        slot->IsFilledByCell = true;
        slot->value = cell->value;
        if (auto sprite = SkinSprite(cell->value))
            SetSlotSprite(*slot, std::move(sprite));
        else if (const SpriteRenderer* cellRenderer = RendererOf(*cell))
            SetSlotSprite(*slot, cellRenderer->sprite());
        SetSlotTint(*slot, Color::White());
    }
    listCellShadow2.reset();
}

// ---- sums ----

int Board::GetColumnValue(int c) const { return Snapshot().GetColumnValue(c); }
int Board::GetRowValue(int r) const { return Snapshot().GetRowValue(r); }
int Board::GetColumnFilledSum(int c) const { return Snapshot().GetColumnFilledSum(c); }
int Board::GetRowFilledSum(int r) const { return Snapshot().GetRowFilledSum(r); }
int Board::GetColumnPreviewSum(int c) const { return Snapshot().GetColumnPreviewSum(c); }
int Board::GetRowPreviewSum(int r) const { return Snapshot().GetRowPreviewSum(r); }
int Board::GetColumnFilledSumUnlessFull(int c) const { return Snapshot().GetColumnFilledSumUnlessFull(c); }
int Board::GetRowFilledSumUnlessFull(int r) const { return Snapshot().GetRowFilledSumUnlessFull(r); }
int Board::CalculateNumberOfCellInColumn(int c) const { return Snapshot().CalculateNumberOfCellInColumn(c); }
int Board::CalculateNumberOfCellInRow(int r) const { return Snapshot().CalculateNumberOfCellInRow(r); }
std::vector<int> Board::GetColumnsCanClear() const { return FromLines(Snapshot().GetColumnsCanClear()); }
std::vector<int> Board::GetRowsCanClear() const { return FromLines(Snapshot().GetRowsCanClear()); }
bool Board::CheckBoardCleared() const { return Snapshot().CheckBoardCleared(); }
int Board::Factorial(int n) { return ZuboConst::Triangular(n); }

int Board::AddScoreForStreak(const std::vector<int>& columns, const std::vector<int>& rows) const {
    return Snapshot().AddScoreForStreak(ToLines(columns), ToLines(rows));
}

// ---- clearing and scoring ----

Routine Board::CanClearRowCol() {
    GameController* gc = GameController::instance.get();
    const int tempScore = gc ? gc->score : 0;
    if (gc) gc->DisableTouch();
    bool checker = false;
    std::vector<int> columnToDelete = GetColumnsCanClear();
    std::vector<int> rowToDelete = GetRowsCanClear();
    SpawnManager* trays = SpawnManager::instance.get();
    if (!TutorialMode() && trays && trays->numOfShapeOnMold < 1) trays->DrawShapePrefab();
    const int numOfRowColCanClear = static_cast<int>(columnToDelete.size() + rowToDelete.size());
    if (numOfRowColCanClear != 0) {
        checker = true;
        clearing_ = true;
        comboStreakBonus += numOfRowColCanClear;
        scoreAddedPerStreak += AddScoreForStreak(columnToDelete, rowToDelete);
        StartRoutine(AnimateClearRowCol(rowToDelete, columnToDelete, true));
    }
    co_await WaitSeconds(comboStreak >= 1 ? 0.5f : 0.1f);

    // The wave just started runs the next test itself.
    if (checker) co_return;
    clearing_ = false;
    UpdateCounter();
    if (TutorialMode()) co_return;
    gc = GameController::instance.get();
    if (gc == nullptr) {
        engine().log().Log("Clearing ended with no game controller to score it");
        co_return;
    }
    gc->AddScore(scoreAddedPerStreak);
    gc->UpdateUIScore();
    scoreAddedPerStreak = 0;
    ScoreAndFollowUp(tempScore, numOfRowColCanClear);
    comboStreakBonus = 0;
}

void Board::ScoreAndFollowUp(int tempScore, int numOfRowColCanClear) {
    GameController& gc = *GameController::instance;
    const int s = comboStreak;
    const PlacementScore placement(s, comboStreakBonus, CheckBoardCleared());
    if (s >= 1 && placement.notification()) {
        ShowPlacementNotification(placement, tempScore);
        return;
    }
    if (s == 1) {
        if (CanvasMainGame* hud = Hud()) hud->UpdateValueProgressBar(gc.score - tempScore);
        if (gc.canCallEffect1000Score) {
            if (CanvasMainGame* hud = Hud()) hud->PlayEffect1000Score();
            return;
        }
        FollowUp(true);
        return;
    }
    const SpawnManager* trays = SpawnManager::instance.get();
    if (s == 0 && numOfRowColCanClear < 1 && trays && trays->numOfShapeOnMold > 0) FollowUp(false);
}

void Board::ShowPlacementNotification(const PlacementScore& placement, int tempScore) {
    GameController& gc = *GameController::instance;
    // Several lines in one wave, or a swept board, keep the buttons off until the banner has gone.
    if (placement.waves() == 1) {
        if (CanvasMainGame* hud = Hud()) hud->DisableButtonInteraction();
    }
    for (const PlacementScore::Step& step : placement.steps()) {
        if (step.part == PlacementScore::Part::ClearAll) gc.CallVibrate();
        gc.AddScore(step.points);
        gc.UpdateUIScore();
    }
    const PlacementScore::Texts texts = placement.NotificationTexts(
        Localized("zubo_bonus_multiline"), Localized("zubo_bonus_combostreak"), Localized("zubo_bonus_clearall"));
    const ZuboConst::NotificationType type = *placement.notification();
    NotificationBoardManager* noti = notiManager ? notiManager.get() : NotificationBoardManager::instance.get();
    if (noti == nullptr) {
        engine().log().Log("No notification banner for " + texts.text);
        FollowUp(false);
    } else if (texts.comboText) {
        noti->ShowNotification(texts.text, *texts.comboText, type, 0);
    } else {
        noti->ShowNotification(texts.text, type, 0);
    }
    if (CanvasMainGame* hud = Hud()) hud->UpdateValueProgressBar(gc.score - tempScore);
}

void Board::FollowUp(bool oneLine) {
    GameController& gc = *GameController::instance;
    if (gc.IsGameCanContinue()) {
        if (gc.canShowPopUpRanking) {
            ShowYourRank();
            gc.DisableTouch();
            if (CanvasMainGame* hud = Hud()) hud->DisableButtonInteraction();
        } else {
            gc.EnableTouch();
            if (CanvasMainGame* hud = Hud()) hud->EnableButtonInteraction();
        }
        return;
    }
    if (gc.canShowPopUpRanking) {
        if (oneLine) {
            Invoke("ShowYourRank", 0.5f, [this] { ShowYourRank(); });
            Invoke("CallCheckGameContinue", 2.5f, [this] { CallCheckGameContinue(); });
        } else {
            ShowYourRank();
            Invoke("CallCheckGameContinue", 0.5f, [this] { CallCheckGameContinue(); });
        }
        return;
    }
    if (oneLine)
        Invoke("CallCheckGameContinue", 0.5f, [this] { CallCheckGameContinue(); });
    else
        gc.CheckGameCanContinue();
}

void Board::GenerateNewShape(bool canShowNoti) {
    GameController* gc = GameController::instance.get();
    SpawnManager* trays = SpawnManager::instance.get();
    if (gc == nullptr || trays == nullptr) return;
    const bool traysEmpty = trays->numOfShapeOnMold <= 0;
    // After a milestone the bonus panel hands the turn back; only empty trays still need a deal.
    if (gc->canCallEffect1000Score) {
        if (traysEmpty) trays->DrawShapePrefab(canShowNoti);
        return;
    }
    if (traysEmpty)
        trays->DrawShapePrefab(canShowNoti);
    else
        gc->CheckGameCanContinue();
}

Routine Board::AnimateClearRowCol(std::vector<int> rows, std::vector<int> columns, bool checker) {
    if (GameController* gc = GameController::instance.get()) gc->DisableTouch();
    float wait = 0.0f;
    for (int c : columns) {
        if (const CellMold* bottom = SlotAt(c, 0))
            SendLightLine(bottom->transform().position() - Vec3(0, kLightLineOffset, 0), 0.0f, true);
        wait = std::max(wait, DeleteListColumn(c));
    }
    for (int r : rows) {
        if (const CellMold* left = SlotAt(0, r))
            SendLightLine(left->transform().position() - Vec3(kLightLineOffset, 0, 0), -90.0f, false);
        wait = std::max(wait, DeleteListRow(r));
    }
    PlaySound(Sound::WoodDrop);
    co_await WaitSeconds(wait + 0.1f);
    HideRedBGOfAllCounter();
    comboStreak += 1;
    if (checker) StartRoutine(CanClearRowCol());
}

void Board::SendLightLine(Vec3 from, float rotation, bool vertical) {
    LightLinePooler* pool = LightLinePooler::instance.get();
    GameObject* line = pool ? pool->GetPooledObject() : nullptr;
    if (line == nullptr) return;
    line->transform().SetPosition(from);
    line->transform().SetRotation(rotation);
    ExtensionMethod::EnableAndSetParent(*line, gameObject().parent());
    TweenEngine& tweens = engine().tweens();
    Tween& sweep = vertical ? tweens.MoveY(line->transform(), kLightLineTarget, kLightLineSeconds)
                            : tweens.MoveX(line->transform(), kLightLineTarget, kLightLineSeconds);
    const Ref<GameObject> ref(line);
    sweep.OnComplete([ref] {
        GameObject* l = ref.get();
        if (l == nullptr) return;
        if (LightLinePooler* lines = LightLinePooler::instance.get())
            ExtensionMethod::DisableAndSetParent(*l, &lines->gameObject());
        else
            l->SetActive(false);
    });
}

std::vector<CellMold*> Board::SlotsOfColumn(int c) const {
    std::vector<CellMold*> line;
    if (c < 0 || c >= static_cast<int>(cellsMold.size())) return line;
    for (const Ref<CellMold>& ref : cellsMold[static_cast<std::size_t>(c)]) line.push_back(ref.get());
    return line;
}

std::vector<CellMold*> Board::SlotsOfRow(int r) const {
    std::vector<CellMold*> line;
    for (int x = 0; x < width(); ++x) line.push_back(SlotAt(x, r));
    return line;
}

float Board::DeleteListColumn(int c) {
    return DeleteLine(SlotsOfColumn(c));
}

float Board::DeleteListRow(int r) {
    return DeleteLine(SlotsOfRow(r));
}

float Board::DeleteLine(const std::vector<CellMold*>& line) {
    if (GameController* gc = GameController::instance.get()) gc->DisableTouch();
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (CellMold* slot : line)
        if (slot && slot->IsFilledByCell) {
            const SpriteRenderer* renderer = RendererOf(*slot);
            sprites.push_back(renderer ? renderer->sprite() : nullptr);
        }
    const float t = 0.1f * static_cast<float>(sprites.size());
    std::size_t next = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        CellMold* slot = line[k];
        if (slot == nullptr || !slot->IsFilledByCell) continue;
        ParticleSystem* ps = CreateParticle(*slot, ParticleSquarePrefab);
        if (ps) ps->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
        SetSlotSprite(*slot, sprites[next++]);
        SetSlotTint(*slot, Color::White());
        GameObject& copy = MakeFallingCopy(*slot, kClearGravity);
        // The copy is what the player sees fall; the slot itself shows nothing until it is reset.
        SetSlotTint(*slot, Color(1, 1, 1, 0));
        StartRoutine(DestroyCell(copy, static_cast<float>(k + 1) * 0.08f, false));
        ChangeCellMoldToDefault(*slot);
        if (ps) DestroyParticle(*ps);
    }
    UpdateCounter();
    return t;
}

GameObject& Board::MakeFallingCopy(CellMold& slot, float gravityScale) {
    const Vec3 world = slot.transform().position();
    GameObject& copy = engine().Instantiate(slot.gameObject(), &gameObject());
    // A copy is no slot: only the board's grid holds slots.
    if (CellMold* mold = copy.GetComponent<CellMold>()) engine().DestroyImmediate(*mold);
    copy.transform().SetPosition({world.x, world.y, kCopyZ});
    auto& body = copy.AddComponent<Rigidbody2D>();
    body.SetSimulated(false);
    body.SetMass(kCopyMass);
    body.SetAngularDrag(kCopyAngularDrag);
    body.SetGravityScale(gravityScale);
    return copy;
}

// ---- effects ----

ParticleSystem* Board::CreateParticle(CellMold& slot, Template* particleTemplate) {
    if (particleTemplate == nullptr) return nullptr;
    GameObject& object = engine().Instantiate(*particleTemplate, &gameObject());
    const Vec3 world = slot.transform().position();
    object.transform().SetPosition({world.x, world.y, kParticleZ});
    object.transform().SetRotation(0.0f);
    ParticleSystem* ps = object.GetComponent<ParticleSystem>();
    if (ps == nullptr) {
        engine().log().Log("Particle template " + particleTemplate->path() + " carries no particle system");
        engine().Destroy(object);
    }
    return ps;
}

void Board::DestroyParticle(ParticleSystem& ps) {
    engine().Destroy(ps.gameObject(), ps.duration() + ps.startLifetime() + ps.startDelay() + 0.4f);
}

Routine Board::DestroyCell(Ref<GameObject> copy, float delay, bool isRestart) {
    if (GameObject* c = copy.get())
        if (auto* renderer = c->GetComponent<SpriteRenderer>()) {
            renderer->SetSortingLayerName(kGamePlayLayer);
            renderer->SetSortingOrder(kCopyOrder);
        }
    co_await WaitRealSeconds(delay);
    GameObject* c = copy.get();
    if (c == nullptr) co_return;
    const Vec3 world = c->transform().position();
    if (!isRestart && !TutorialMode()) {
        ScoreFlyingPooler* pool = ScoreFlyingPooler::instance.get();
        if (GameObject* sign = pool ? pool->GetPooledObject() : nullptr) {
            sign->transform().SetPosition({world.x, world.y, kCopyZ});
            ExtensionMethod::EnableAndSetParent(*sign, &gameObject());
        }
    }
    if (auto* body = c->GetComponent<Rigidbody2D>(); body && !body->simulated()) {
        body->SetSimulated(true);
        const int fx = engine().random().Range(-100, 100);
        const int fy = engine().random().Range(300, 400);
        body->AddForce(Vec2(static_cast<float>(fx), static_cast<float>(fy)) * kCopyMass);
        body->AddTorque(static_cast<float>(GetRandom()));
    }
    engine().Destroy(*c, kCopyLifetime);
}

int Board::GetRandom() {
    Random& random = engine().random();
    const int r = random.Range(0, 100);
    return r > 49 ? random.Range(100, 400) : random.Range(-400, -100);
}

void Board::ChangeCellMoldToDefault(CellMold& slot) {
    SetSlotSprite(slot, _sprite);
    // An emptied slot looks like every other empty slot again.
    SetSlotTint(slot, Color::White());
    slot.transform().SetLocalScale(Vec3::One());
    slot.IsFilledByCell = false;
    slot.value = 0;
}

void Board::CreateEffectClearAll() {
    if (ParticleClearBoard == nullptr) return;
    GameObject& effect = engine().Instantiate(*ParticleClearBoard, &gameObject());
    const GameObject* parent = gameObject().parent();
    effect.transform().SetPosition(parent ? parent->transform().position() : Vec3());
    effect.transform().SetPosition({0, 0, kParticleZ});
    effect.transform().SetLocalScale(Vec3::One() * (boardSize.x / 5.0f));
    PlaySound(Sound::Mystery);
    engine().Destroy(effect, 8.0f);
}

// ---- game over and continue ----

bool Board::CheckGameCanContinue(const Shape* shape1, const Shape* shape2, const Shape* shape3) const {
    for (const Shape* shape : {shape1, shape2, shape3})
        if (shape && !shape->filledOnBoard && CheckShapeCanFillInBoard(*shape)) return true;
    return false;
}

bool Board::CheckBoardFull() const {
    if (cellsMold.empty()) return false;
    return Snapshot().CheckBoardFull();
}

bool Board::CheckCellMoldEmptyCanMatchWithShapeUsedMagicHat() const {
    if (cellsMold.empty()) return false;
    return Snapshot().CheckCellMoldEmptyCanMatchWithShapeUsedMagicHat();
}

Routine Board::GameOverEffect(Ref<CellMold> root, bool isFullOfBoard) {
    if (GameController* gc = GameController::instance.get()) gc->DisableTouch();
    const CellMold* corner = root.get();
    if (corner == nullptr) co_return;
    const int k = corner->column();
    if (k < 0 || k >= width() || corner->row() < 0 || corner->row() >= height()) co_return;
    if (CellMold* slot = SlotAt(k, k))
        if (Tween* tint = TintSlotMaterial(*slot, kGameOverGrey, 0.16f))
            tint->OnPlay([] {
                if (GameController* gc = GameController::instance.get()) gc->DisableTouch();
            });
    for (int i = k - 1; i >= 0; --i) {
        co_await WaitSeconds(0.04f);
        if (CellMold* slot = SlotAt(k, i)) TintSlotMaterial(*slot, kGameOverGrey, 0.16f);
        if (CellMold* slot = SlotAt(i, k)) TintSlotMaterial(*slot, kGameOverGrey, 0.16f);
    }
    co_await WaitSeconds(0.005f);
    if (k > 0) {
        StartRoutine(GameOverEffect(SlotAt(k - 1, k - 1), isFullOfBoard));
        co_return;
    }
    ChooseGameOverPanel(isFullOfBoard);
}

void Board::ChooseGameOverPanel(bool isFullOfBoard) {
    GameController* gc = GameController::instance.get();
    if (gc == nullptr) return;
    CanvasMainGame* hud = Hud();
    if (hud) hud->EnableButtonInteraction();
    auto finalPanel = [&] {
        gc->gameover = GameOverStage::Final;
        StorePanel(GameOverStage::None);
        ShowInterstitialAds();
        if (CanvasMainGame* h = Hud()) h->ShowPanelGameoverFinal();
    };
    if (isFullOfBoard) {
        if (hud) hud->ShowPanelGameoverFinal();
        gc->gameover = GameOverStage::Final;
        StorePanel(GameOverStage::None);
        gc->DisableTouch();
        ShowInterstitialAds();
    } else {
        switch (gc->gameover) {
            // The count is set before a panel opens: a panel that ends the game at once has the last word.
            case GameOverStage::HatOffer:
                if (HasMagicHat()) {
                    StorePanel(GameOverStage::HatOffer);
                    if (hud) hud->ShowPanelGameoverAsk();
                } else if (RewardAvailable()) {
                    gc->gameover = GameOverStage::VideoOffer;
                    StorePanel(GameOverStage::VideoOffer);
                    if (hud) hud->ShowPanelGameoverAds();
                } else {
                    finalPanel();
                }
                break;
            case GameOverStage::VideoOffer:
                if (RewardAvailable()) {
                    gc->gameover = GameOverStage::VideoOffer;
                    StorePanel(GameOverStage::VideoOffer);
                    if (hud) hud->ShowPanelGameoverAds();
                } else {
                    finalPanel();
                }
                break;
            case GameOverStage::Final: finalPanel(); break;
            default: break;
        }
        gc->DisableTouch();
    }
    PlaySound(Sound::GameOver);
}

void Board::StorePanel(GameOverStage stage) {
    engine().preferences().SetInt(GameController::key_quantity_of_gameover, static_cast<int>(stage));
}

void Board::ShowInterstitialAds() {
    if (AdsControl* ads = AdsControl::Instance().get()) ads->ShowAdsWithChance(FirebaseRemoteConfig::intersEndPercent);
}

void Board::ContinueGameAfterGameover() {
    for (auto& column : cellsMold)
        for (Ref<CellMold>& ref : column)
            if (CellMold* slot = ref.get()) TintSlotMaterial(*slot, Color::White(), 0.1f);
}

void Board::ShowYourRank() {
    CanvasMainGame* hud = Hud();
    GameObject* parent = hud ? hud->gameObject().parent() : nullptr;
    GameObject* panel = engine().Instantiate("Prefab/Canvas/CanvasRankingCongrat", parent);
    if (panel == nullptr) {
        if (hud) hud->HandBackWithoutRankingPanel();
        return;
    }
    ShowRankingImage(*panel);
}

void Board::CallCheckGameContinue() {
    if (GameController* gc = GameController::instance.get()) gc->CheckGameCanContinue();
}

// ---- magic hat ----

std::vector<int> Board::FindListValue() const {
    const BoardGrid::Values values = Snapshot().FindListValue();
    return std::vector<int>(values.begin(), values.end());
}

bool Board::CheckCellValueMatchValueWithRowCol(int v) const {
    return Snapshot().CheckCellValueMatchValueWithRowCol(v);
}

void Board::UseMagicHat(Shape& shape) {
    if (TutorialMode()) {
        const std::vector<Ref<Cell>> cells = shape.cells;
        for (const Ref<Cell>& ref : cells) {
            Cell* cell = ref.get();
            if (cell == nullptr || !CheckCellValueMatchValueWithRowCol(cell->value)) continue;
            shape.ChangeShape(*cell);
            if (Cell* kept = shape.GetMainCell()) ShrinkCell(*kept);
            break;
        }
        PlaySound(Sound::CreateBonus);
        return;
    }
    Cell* first = shape.GetMainCell();
    if (first == nullptr) {
        engine().log().Log("Magic hat on a shape without cells");
        return;
    }
    shape.ChangeShape(*first);
    const int old = first->value;
    const std::vector<int> useful = FindListValue();
    Random& random = engine().random();
    int drawn = 0;
    if (useful.empty()) {
        do drawn = random.Range(0, 7);
        while (drawn == old);
    } else {
        const int count = static_cast<int>(useful.size());
        drawn = useful[static_cast<std::size_t>(random.Range(0, count))];
        while (count >= 2 && drawn == old) drawn = useful[static_cast<std::size_t>(random.Range(0, count))];
    }
    shape.SetCellValue(*first, drawn);
    ShrinkCell(*first);
    PlaySound(Sound::CreateBonus);
}

// ---- sum labels ----

RowColCounter* Board::MakeLabel(Template* labelTemplate, Vec3 world, Vec3 offset) {
    if (labelTemplate == nullptr) return nullptr;
    GameObject& parent = LabelParent();
    GameObject& object = engine().Instantiate(*labelTemplate, &parent);
    object.transform().SetPosition(world);
    object.transform().SetRotation(0.0f);
    RowColCounter* label = object.GetComponent<RowColCounter>();
    if (label == nullptr) {
        engine().log().Log("Label template " + labelTemplate->path() + " carries no counter");
        engine().Destroy(object);
        return nullptr;
    }
    label->SetText(0);
    const Vec3 local = object.transform().localPosition() + offset;
    object.transform().SetLocalPosition({local.x, local.y, -0.5f});
    object.transform().SetLocalScale(Vec3::One());
    return label;
}

void Board::DrawRowCounter() {
    for (Ref<RowColCounter>& old : listTextRowCounter)
        if (RowColCounter* label = old.get()) engine().Destroy(label->gameObject());
    listTextRowCounter.clear();
    for (CellMold* slot : SlotsOfColumn(width() - 1)) {
        if (slot == nullptr) continue;
        if (RowColCounter* label = MakeLabel(RowCounterPrefab, slot->transform().position(), {2.3f, 0, 0}))
            listTextRowCounter.emplace_back(label);
    }
}

void Board::DrawColumnCounter() {
    for (Ref<RowColCounter>& old : listTextColumnCounter)
        if (RowColCounter* label = old.get()) engine().Destroy(label->gameObject());
    listTextColumnCounter.clear();
    for (int c = 0; c < width(); ++c) {
        const CellMold* top = SlotAt(c, height() - 1);
        if (top == nullptr) continue;
        if (RowColCounter* label = MakeLabel(ColumnCounterPrefab, top->transform().position(), {0, 2.4f, 0}))
            listTextColumnCounter.emplace_back(label);
    }
}

void Board::UpdateCounter() {
    if (!listTextColumnCounter.empty()) UpdateColumnCounter();
    if (!listTextRowCounter.empty()) UpdateRowCounter();
}

void Board::UpdateColumnCounter() {
    for (std::size_t c = 0; c < listTextColumnCounter.size(); ++c) {
        RowColCounter* label = listTextColumnCounter[c].get();
        const TextMesh* text = label ? label->textNumber.get() : nullptr;
        if (text && text->text() != std::to_string(GetColumnValue(static_cast<int>(c))))
            StartRoutine(TextAnimation(label, true));
    }
}

void Board::UpdateRowCounter() {
    for (std::size_t r = 0; r < listTextRowCounter.size(); ++r) {
        RowColCounter* label = listTextRowCounter[r].get();
        const TextMesh* text = label ? label->textNumber.get() : nullptr;
        if (text && text->text() != std::to_string(GetRowValue(static_cast<int>(r))))
            StartRoutine(TextAnimation(label, false));
    }
}

Routine Board::TextAnimation(Ref<RowColCounter> label, bool isCol) {
    RowColCounter* counter = label.get();
    if (counter == nullptr) co_return;
    const auto& list = isCol ? listTextColumnCounter : listTextRowCounter;
    const auto it = std::find(list.begin(), list.end(), label);
    if (it == list.end()) co_return;
    const int line = static_cast<int>(it - list.begin());
    int shown = 0;
    if (!counter->ShownNumber(shown)) {
        engine().log().Log("Label of line " + std::to_string(line) + " shows no number");
        co_return;
    }
    const int v = isCol ? GetColumnValue(line) : GetRowValue(line);
    const char* clip = nullptr;
    if (shown < v) clip = isCol ? RowColCounter::kColumnRollUp : RowColCounter::kRowRollUp;
    if (v < shown) clip = isCol ? RowColCounter::kColumnRollDown : RowColCounter::kRowRollDown;
    Animation* animation = counter->gameObject().GetComponent<Animation>();
    // A roll already under way toward the same side carries on; it swaps in the sum it finds then.
    if (clip && animation && !animation->IsPlaying(clip)) animation->Play(clip);
}

std::vector<RowColCounter*> Board::LiveLabels(const std::vector<Ref<RowColCounter>>& labels) const {
    std::vector<RowColCounter*> live;
    for (const Ref<RowColCounter>& ref : labels)
        if (RowColCounter* label = ref.get()) live.push_back(label);
    return live;
}

void Board::HideRedBGOfAllCounter() {
    for (RowColCounter* label : LiveLabels(listTextRowCounter)) label->HideRed();
    for (RowColCounter* label : LiveLabels(listTextColumnCounter)) label->HideRed();
}

void Board::ShowRedBGOfPreviewedCounters() {
    const BoardGrid grid = Snapshot();
    auto apply = [](RowColCounter& label, int filledSum) {
        int shown = 0;
        if (label.ShownNumber(shown) && shown == filledSum)
            label.HideRed();
        else
            label.ShowRed();
    };
    for (std::size_t r = 0; r < listTextRowCounter.size(); ++r)
        if (RowColCounter* label = listTextRowCounter[r].get()) apply(*label, grid.GetRowFilledSum(static_cast<int>(r)));
    for (std::size_t c = 0; c < listTextColumnCounter.size(); ++c)
        if (RowColCounter* label = listTextColumnCounter[c].get())
            apply(*label, grid.GetColumnFilledSum(static_cast<int>(c)));
}

}  // namespace zubo
