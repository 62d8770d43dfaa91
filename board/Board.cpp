#include "board/Board.h"

#include "board/BoardGrid.h"
#include "board/BoardLayout.h"
#include "board/BoardPreview.h"
#include "board/ClearingEffects.h"
#include "board/FlyingScoreManager.h"
#include "board/HatDraw.h"
#include "board/LightLineManager.h"
#include "board/ParticleRecipe.h"
#include "board/Piece.h"
#include "board/PlacementScore.h"
#include "board/RowColCounter.h"
#include "board/SumLabels.h"
#include "board/ZuboConst.h"
#include "platform/Engine.h"
#include "resources/Paint.h"
#include "resources/Palette.h"
#include "resources/PictureBank.h"
#include "screens/CanvasShowRanking.h"
#include "services/AdsControl.h"
#include "services/AudioManager.h"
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
#include <string>

namespace zubo {

Ref<Board> Board::instance;

namespace {

constexpr float kLightLineOffset = 4.0f;

BoardGrid::Lines ToLines(const std::vector<int>& lines) {
    BoardGrid::Lines out;
    for (int line : lines) out.push_back(line);
    return out;
}

std::vector<int> FromLines(const BoardGrid::Lines& lines) {
    return std::vector<int>(lines.begin(), lines.end());
}

CanvasMainGame* Hud() {
    return CanvasMainGame::instance.get();
}

}  // namespace

// ---- lifecycle and templates ----

Board::Board()
    : layout_(std::make_unique<BoardLayout>(*this)),
      preview_(std::make_unique<BoardPreview>(*this)),
      effects_(std::make_unique<ClearingEffects>(*this)),
      labels_(std::make_unique<SumLabels>(*this)) {}

Board::~Board() = default;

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

std::vector<CellMold*> Board::SlotsOfColumn(int c) const {
    std::vector<CellMold*> line;
    if (c < 0 || c >= static_cast<int>(cellsMold.size())) return line;
    for (const Ref<CellMold>& ref : cellsMold[static_cast<std::size_t>(c)]) line.push_back(ref.get());
    return line;
}

std::vector<CellMold*> Board::SlotsOfRow(int r) const {
    std::vector<CellMold*> line;
    line.reserve(static_cast<std::size_t>(std::max(width(), 0)));
    for (int x = 0; x < width(); ++x) line.push_back(SlotAt(x, r));
    return line;
}

// ---- clearing and scoring ----

Routine Board::CanClearRowCol() {
    GameController* gc = GameController::instance.get();
    const int tempScore = gc ? gc->score : 0;
    if (gc) gc->DisableTouch();
    bool checker = false;
    const BoardGrid grid = Snapshot();
    std::vector<int> columnToDelete = FromLines(grid.GetColumnsCanClear());
    std::vector<int> rowToDelete = FromLines(grid.GetRowsCanClear());
    SpawnManager* trays = SpawnManager::instance.get();
    if (!TutorialMode() && trays && trays->numOfShapeOnMold < 1) trays->DrawShapePrefab();
    const int numOfRowColCanClear = static_cast<int>(columnToDelete.size() + rowToDelete.size());
    if (numOfRowColCanClear != 0) {
        checker = true;
        clearing_ = true;
        comboStreakBonus += numOfRowColCanClear;
        scoreAddedPerStreak += grid.AddScoreForStreak(ToLines(columnToDelete), ToLines(rowToDelete));
        StartRoutine(AnimateClearRowCol(rowToDelete, columnToDelete, true));
    }
    co_await WaitSeconds(comboStreak >= 1 ? 0.5f : 0.1f);

    // The wave just started runs the next test itself.
    if (checker) co_return;
    clearing_ = false;
    labels().UpdateCounter();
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
    const PlacementScore placement(s, comboStreakBonus, Snapshot().CheckBoardCleared());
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
            effects().SendLightLine(bottom->transform().position() - Vec3(0, kLightLineOffset, 0), 0.0f, true);
        wait = std::max(wait, effects().DeleteListColumn(c));
    }
    for (int r : rows) {
        if (const CellMold* left = SlotAt(0, r))
            effects().SendLightLine(left->transform().position() - Vec3(kLightLineOffset, 0, 0), -90.0f, false);
        wait = std::max(wait, effects().DeleteListRow(r));
    }
    PlaySound(Sound::WoodDrop);
    co_await WaitSeconds(wait + 0.1f);
    labels().HideRedBGOfAllCounter();
    comboStreak += 1;
    if (checker) StartRoutine(CanClearRowCol());
}

// ---- game over and continue ----

bool Board::CheckGameCanContinue(const Shape* shape1, const Shape* shape2, const Shape* shape3) const {
    for (const Shape* shape : {shape1, shape2, shape3})
        if (shape && !shape->filledOnBoard && preview().CheckShapeCanFillInBoard(shape->AsPiece())) return true;
    return false;
}

Routine Board::GameOverEffect(Ref<CellMold> root, bool isFullOfBoard) {
    if (GameController* gc = GameController::instance.get()) gc->DisableTouch();
    const CellMold* corner = root.get();
    if (corner == nullptr) co_return;
    const int k = corner->column();
    if (k < 0 || k >= width() || corner->row() < 0 || corner->row() >= height()) co_return;
    if (CellMold* slot = SlotAt(k, k))
        if (Tween* tint = BoardLayout::TintSlotMaterial(*slot, kGameOverGrey, 0.16f))
            tint->OnPlay([] {
                if (GameController* gc = GameController::instance.get()) gc->DisableTouch();
            });
    for (int i = k - 1; i >= 0; --i) {
        co_await WaitSeconds(0.04f);
        if (CellMold* slot = SlotAt(k, i)) BoardLayout::TintSlotMaterial(*slot, kGameOverGrey, 0.16f);
        if (CellMold* slot = SlotAt(i, k)) BoardLayout::TintSlotMaterial(*slot, kGameOverGrey, 0.16f);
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
            if (CellMold* slot = ref.get()) BoardLayout::TintSlotMaterial(*slot, Color::White(), 0.1f);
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

HatDraw Board::UseMagicHat(const Piece& piece) {
    HatDraw draw;
    const BoardGrid grid = Snapshot();
    if (TutorialMode()) {
        // The lesson keeps the first cell that completes some line, as it is.
        for (std::size_t i = 0; i < piece.cells.size(); ++i)
            if (piece.cells[i].present && grid.CheckCellValueMatchValueWithRowCol(piece.cells[i].value)) {
                draw.keep = i;
                break;
            }
        PlaySound(Sound::CreateBonus);
        return draw;
    }
    if (piece.cells.empty() || !piece.cells.front().present) {
        engine().log().Log("Magic hat on a shape without cells");
        return draw;
    }
    const int old = piece.cells.front().value;
    const BoardGrid::Values useful = grid.FindListValue();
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
    draw.keep = 0;
    draw.value = drawn;
    PlaySound(Sound::CreateBonus);
    return draw;
}

}  // namespace zubo
