/*
 * Runs a play session from its start to its end. StartGame resumes a stored game, deals a fresh
 * one or sets up a lesson. StartClearing sets the board going after a landing, and the board
 * answers through the callbacks set in ConnectBoard, so that ScoreClearing can add the points and
 * report to the turn. When no waiting shape fits, control passes from CheckGameCanContinue through
 * ShowGameOverPanel and SweepBoard, and the finished sweep calls back into ChooseGameOverPanel.
 * These steps share score, bestScore, gameover and isPlaying. The display, board, trays and turn
 * are tested for null before use, since a session can run without them.
 */
#include "session/GameController.h"

#include "board/Board.h"
#include "board/BoardGrid.h"
#include "board/BoardLayout.h"
#include "board/Cell.h"
#include "board/ClearingResult.h"
#include "board/PlacementScore.h"
#include "board/SumLabels.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "services/AdsControl.h"
#include "services/AudioManager.h"
#include "services/FirebaseLogEvent.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/LocalizationManager.h"
#include "services/PlayerPrefsKey.h"
#include "services/SkinManager.h"
#include "session/GameStateManager.h"
#include "session/MagicHatManager.h"
#include "session/ScoreManager.h"
#include "session/SessionView.h"
#include "session/TraysListener.h"
#include "session/Turn.h"
#include "session/TutorialDeals.h"
#include "session/TutorialLesson.h"
#include "shapes/Shape.h"
#include "shapes/SpawnManager.h"

namespace zubo {

namespace {

constexpr Vec2 kFullBoard{5, 5};

}  // namespace

Board* GameController::TheBoard() const { return playBoard.get(); }
SpawnManager* GameController::TheTrays() const { return spawnManager.get(); }

// Gives null both when there is no view and when the view is not a SessionView, so callers need
// one test for either case.
SessionView* GameController::View() const { return dynamic_cast<SessionView*>(view.get()); }

void GameController::ConnectTrays(SpawnManager& trays) { TraysListener::Connect(*this, trays); }

// The two mode flags are copied here once, so they must be set on the controller before the board
// is connected.
void GameController::ConnectBoard(Board& board) {
    const Ref<GameController> self(this);
    board.tutorialMode = tutorialMode;
    board.rotateMode = isRotateMode;
    board.onClearingFinished = [self](const ClearingResult& result) {
        if (self) self->ScoreClearing(result);
    };
    // This is the far end of the game-over chain: SweepBoard starts the routine, and the panel is
    // chosen when the board reports the sweep done.
    board.onGameOverSwept = [self](bool isFullOfBoard) {
        if (self) self->ChooseGameOverPanel(isFullOfBoard);
    };
}

// A lesson that supplies hatButtonOnScreen decides alone: if it answers with nothing, the result
// is empty and the display is not asked instead.
std::optional<Vec3> GameController::MagicHatButtonPosition() const {
    const SessionView* shown = View();
    const TutorialLesson* steps = lesson.get();
    // A lesson hides the display and brings its own hat button.
    const std::optional<Vec3> at = steps && steps->hatButtonOnScreen ? steps->hatButtonOnScreen()
                                   : shown                           ? shown->MagicHatButtonOnScreen()
                                                                     : std::nullopt;
    if (!at) return std::nullopt;
    // The display lays its controls out in screen pixels.
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Vec3 world = camera->ScreenToWorldPoint(at->xy());
    // The depth from the camera conversion is dropped, so the point lies in the plane z = 0.
    return Vec3{world.x, world.y, 0.0f};
}

// The turn hears of the clearing before the deal and the board start, so it already knows a
// clearing is running when either of them reports back.
void GameController::StartClearing() {
    if (Turn* t = turn.get()) t->ClearingStarted();
    // The last shape of a deal brings the next deal at once, beside the clearing.
    SpawnManager* trays = TheTrays();
    // Lessons are left out because they deal their own shapes through TutorialDeals or their
    // set-up.
    if (!tutorialMode && trays && trays->numOfShapeOnMold < 1) trays->DrawShapePrefab();
    if (Board* board = TheBoard()) board->StartClearing();
}

void GameController::Start() {
    InitVibrate();
    StartGame();
}

// The two modes count moves under separate keys, so loading, saving or deleting the count in one
// leaves the other alone.
const char* GameController::MoveKey() const { return isRotateMode ? key_num_of_move_rotate : key_num_of_move_normal; }

std::string_view GameController::GameOverKey() const { return GameStateManager::KeysOf(isRotateMode).gameOverCount; }

// A player who has never touched the setting has no stored value and gets the default 1, which
// means vibration is on.
void GameController::InitVibrate() { canVibrate = engine().preferences().GetInt(PlayerPrefsKey::KEY_VIBRATE, 1) == 1; }

void GameController::SetUpBoard() {
    if (Board* board = TheBoard()) board->layout().SetBoardScale();
}

void GameController::StartGame() {
    if (tutorialMode) {
        StartTutorialBoard();
    } else {
        StartRealGame();
    }
    LogStartWithSkin();
    // A shape dropped while the deal still slides in would have touch handed back mid-landing by
    // the slide's end; the slide gives touch when it is done.
    const SpawnManager* trays = TheTrays();
    // The trays have been dealt by now, so IsSlidingIn speaks of this game's deal. The turn is
    // told of the start before the check below, so a game that is already stuck reports its end
    // after its start and not the other way round.
    if (Turn* t = turn.get()) t->GameStarted(trays && trays->IsSlidingIn());
    // A resumed game may have been stored with no move left. Without this check the player would
    // face a stuck board, as the next check would wait for a placement that cannot be made.
    if (!tutorialMode && isPlaying && numOfShapesWaiting() > 0) CheckGameCanContinue();
}

void GameController::StartTutorialBoard() {
    // The tutorials bring their own set-ups; the board itself is the game's.
    Board* board = TheBoard();
    if (board == nullptr) return;
    SetUpBoard();
    board->layout().SetUpBoardPosition();
    TutorialLesson* steps = lesson.get();
    // The size has to be set before DrawCellMold builds the slots. Without a lesson the board gets
    // the full 5 by 5.
    board->boardSize = steps ? steps->BoardSize() : kFullBoard;
    isPlaying = true;
    board->layout().DrawCellMold();
    board->layout().SetUpDistance();
    // The lesson comes last because it works on a board that already has its slots and distances.
    if (steps) steps->SetUp();
}

void GameController::CreateDataTutorialRotate() {
    Board* board = TheBoard();
    SpawnManager* trays = TheTrays();
    // Both are needed, so with either one missing nothing is laid or dealt and the lesson is not
    // left half set up.
    if (board == nullptr || trays == nullptr) {
        engine().log().Log("Rotation lesson: no board or trays");
        return;
    }
    TutorialDeals::LayRotationBoard(*board);
    TutorialDeals::DealRotation(*trays);
}

void GameController::StartRealGame() {
    SetUpBoard();
    Preferences& prefs = engine().preferences();
    DebugLog& log = engine().log();
    bestScore = ScoreManager::GetBestScore(prefs, isRotateMode);
    isPlaying = true;
    if (Board* board = TheBoard()) board->layout().SetUpBoardPosition();
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioNewBonus);

    GameStateManager* state = saves.get();
    // The negative size stands for no stored game. It stays when there is no save manager or no
    // old file, and the test further down then starts a fresh game.
    Vec2 size{-1, -1};
    // The old file only ever held a normal game, so the rotate mode neither reads it nor marks it read.
    if (isRotateMode || prefs.GetInt(PlayerPrefsKey::KEY_USED_NEW_SAVE_DATA_SYSTEM, 0) != 0) {
        log.Log("Read from new version");
        if (state) size = state->LoadGameStateNew();
        log.Log(size.x > 0 ? "Has key" : "Has no key");
    } else {
        // The mark is set before the old file is looked for, so a normal game tries that file on
        // one start only. Later starts go to the new store even if the file was absent or gave no
        // usable size.
        prefs.SetInt(PlayerPrefsKey::KEY_USED_NEW_SAVE_DATA_SYSTEM, 1);
        log.Log("Read from old version");
        if (state && engine().files().Exists(state->filePath)) {
            log.Log("Has uml file");
            size = state->LoadGameState();
        } else {
            log.Log("Has no uml file");
        }
    }
    // Both sides must be positive: a size such as 5 by 0 would give no board to lay cells on, so
    // it counts as no saved game.
    if (size.x > 0 && size.y > 0) {
        ResumeSavedGame(size);
    } else {
        StartFreshGame();
    }
}

// Clears the counters in memory and the stored move count, so that a later resume does not pick up
// moves from an earlier game.
void GameController::StartFreshGame() {
    score = 0;
    gameover = GameOverStage::None;
    numOfMove = 0;
    DeleteNumOfMove();
    if (Board* board = TheBoard()) {
        // DrawCellMold works from boardSize, so the size goes first; a size left from an earlier
        // board would otherwise shape the new one.
        board->boardSize = kFullBoard;
        board->layout().DrawCellMold();
    }
    if (SpawnManager* trays = TheTrays()) trays->DrawShapePrefab();
    if (SessionView* shown = View()) shown->StartRankBar(0);
    if (Board* board = TheBoard()) board->layout().SetUpDistance();
    SetUpText();
}

// The order matters: the size comes before the cells, the cells before the counters that are
// worked out from them, and the score before the rank bar that starts from it.
void GameController::ResumeSavedGame(Vec2 size) {
    if (Board* board = TheBoard()) board->boardSize = size;
    LoadData();
    DealIfEveryTrayIsPlaced();
    numOfMove = LoadNumOfMove();
    if (Board* board = TheBoard()) board->labels().UpdateCounter();
    // The stage reached before the game was closed is taken up again, so closing and reopening
    // does not bring the earlier rescue offers back. With nothing stored it is 0.
    gameover = static_cast<GameOverStage>(engine().preferences().GetInt(GameOverKey(), 0));
    if (SessionView* shown = View()) shown->StartRankBar(score);
    if (Board* board = TheBoard()) board->layout().SetUpDistance();
    SetUpText();
}

void GameController::DealIfEveryTrayIsPlaced() {
    // A save between a deal's last landing and the clearing that deals again stores three placed trays;
    // nothing would deal again after such a start.
    SpawnManager* trays = TheTrays();
    if (trays == nullptr || trays->numOfShapeOnMold > 0) return;
    engine().log().Log("Every tray of the stored game was placed; dealing a new set");
    // The placed shapes still occupy the trays of the restored deal, so they are removed before
    // new ones are drawn.
    trays->ClearMold();
    trays->DrawShapePrefab();
}

// Copies from the fields of the save manager and opens no save itself, so StartRealGame must have
// loaded the state beforehand.
void GameController::LoadData() {
    bestScore = ScoreManager::GetBestScore(engine().preferences(), isRotateMode);
    LoadSavedScore();
    LoadSavedBoard();
    LoadSavedShape();
}

void GameController::LoadSavedScore() {
    if (GameStateManager* state = saves.get()) score = state->currentScore;
}

void GameController::LoadSavedBoard() {
    GameStateManager* state = saves.get();
    Board* board = TheBoard();
    if (state && board) board->layout().SetBoardInfo(BoardInfo{state->listOfCellMold});
}

void GameController::LoadSavedShape() {
    GameStateManager* state = saves.get();
    SpawnManager* trays = TheTrays();
    if (state && trays) trays->DrawShapePrefab(state->shape1, state->shape2, state->shape3);
}

// Returns nothing: it reads the stored best of the current mode into bestScore, just as
// LoadBestScore does.
void GameController::GetBestScore() { bestScore = ScoreManager::GetBestScore(engine().preferences(), isRotateMode); }
void GameController::LoadBestScore() { bestScore = ScoreManager::GetBestScore(engine().preferences(), isRotateMode); }

int GameController::LoadNumOfMove() const { return engine().preferences().GetInt(MoveKey(), 0); }
void GameController::SaveNumOfMove() const { engine().preferences().SetInt(MoveKey(), numOfMove); }
void GameController::DeleteNumOfMove() const { engine().preferences().DeleteKey(MoveKey()); }

void GameController::SetUpText() {
    UpdateTextNumOfMagicHat();
    SessionView* shown = View();
    if (shown == nullptr) return;
    shown->ShowScore(score, false);
    shown->ShowBestScore(bestScore, false);
}

// Starts over on the existing board without going through StartGame: slots are emptied rather than
// drawn again, and the board keeps its size.
void GameController::RestartGame() {
    gameover = GameOverStage::None;
    numOfMove = 0;
    score = 0;
    isPlaying = true;
    UpdateTextNumOfMagicHat();
    Preferences& prefs = engine().preferences();
    if (SessionView* shown = View()) {
        shown->StartRankBar(0);
        shown->ShowScore(0, true);
        shown->ShowBestScore(ScoreManager::GetBestScore(prefs, isRotateMode), true);
    }
    // The abandoned game is removed from the store, or the next launch could resume it instead of
    // the new one.
    if (GameStateManager* state = saves.get()) state->ClearGameStateNew();
    if (Board* board = TheBoard()) {
        board->layout().ClearBoard();
        board->labels().UpdateCounter();
    }
    if (SpawnManager* trays = TheTrays()) {
        trays->ClearMold();
        trays->DrawShapePrefab();
    }
    if (Board* board = TheBoard()) board->layout().SetUpDistance();
    const SpawnManager* dealt = TheTrays();
    // Asked after the new deal, because it is that deal's slide which decides when touch comes
    // back.
    if (Turn* t = turn.get()) t->GameStarted(dealt && dealt->IsSlidingIn());
    FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), "restart_game");
    LogStartWithSkin();
}

void GameController::LogStartWithSkin() {
    const SkinManager* skins = SkinManager::instance.get();
    // With no skin manager the event still goes out, carrying the name of a default SkinStyle.
    const std::string name = SkinManager::SkinEventName(skins ? skins->GetCurrentSkinName() : SkinStyle{});
    FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), "startgame_with_skin", name);
}

void GameController::AddScore(int _score) {
    if (tutorialMode || _score < 1) return;
    // Points are added one at a time so that no threshold is jumped over. From 995, adding 10 ends
    // at 1005, but the fifth step stands on exactly 1000 and reports the milestone; a single
    // addition would miss it.
    for (int i = 0; i < _score; ++i) {
        ++score;
        // Equality fires once per game: UpdateUIScore raises bestScore afterwards, so the next
        // point already lies above it. A best of 0 means there is no record to beat.
        if (score == bestScore && bestScore != 0) {
            if (SessionView* shown = View()) shown->CelebrateBestScore();
        }
        if (score % 1000 == 0) {
            if (Turn* t = turn.get()) t->MilestoneReached();
        }
    }
}

// Must follow AddScore and not precede it, since AddScore compares against the old best. Matching
// the best stores nothing; it takes one point more.
void GameController::UpdateUIScore() {
    if (tutorialMode) return;
    SessionView* shown = View();
    if (shown) shown->ShowScore(score, true);
    if (score <= bestScore) return;
    bestScore = score;
    ScoreManager::SaveBestScore(engine().preferences(), bestScore, isRotateMode);
    if (shown) shown->ShowBestScore(bestScore, true);
}

bool GameController::IsGameCanContinue() const {
    const Board* board = TheBoard();
    const SpawnManager* trays = TheTrays();
    // With nothing to judge, the answer is that play goes on, so a missing board or tray set
    // cannot start a game over.
    if (board == nullptr || trays == nullptr) return true;
    return board->CheckGameCanContinue(
        Shape::WaitingPieces({trays->Shape1.get(), trays->Shape2.get(), trays->Shape3.get()}));
}

// ---- after a placement ----

void GameController::ScoreClearing(const ClearingResult& result) {
    if (tutorialMode) return;
    // Kept so that the rank bar receives the whole gain in one call. With 120 before, 10 for the
    // streak and 30 for the placement, the score becomes 160 and the bar gets 40.
    const int scoreBefore = score;
    AddScore(result.streakPoints);
    UpdateUIScore();
    const int waves = result.waves;
    const PlacementScore placement(waves, result.lines, result.boardCleared);
    Turn* t = turn.get();
    // A placement with a banner leaves the rest to ShowPlacementNotification, including the rank
    // points and the end of the turn.
    if (waves >= 1 && placement.notification()) {
        ShowPlacementNotification(placement, scoreBefore);
        return;
    }
    if (waves == 1) {
        if (SessionView* shown = View()) shown->AddRankPoints(score - scoreBefore);
        if (t) t->ClearingFinished(Turn::Cleared::OneLine);
        return;
    }
    // With every tray placed the deal made at the landing follows the move.
    if (waves == 0 && numOfShapesWaiting() > 0 && t) t->ClearingFinished(Turn::Cleared::NoLine);
}

// The caller must have checked that the placement has a notification, because it is dereferenced
// here without a test.
void GameController::ShowPlacementNotification(const PlacementScore& placement, int scoreBefore) {
    // Several lines in one wave, or a swept board, keep the buttons off until the banner has gone.
    if (placement.waves() == 1) SetButtonsEnabled(false);
    for (const PlacementScore::Step& step : placement.steps()) {
        if (step.part == PlacementScore::Part::ClearAll) CallVibrate();
        AddScore(step.points);
        // Refreshed after each step, so the best score follows at once and the next step's
        // AddScore compares against the new value.
        UpdateUIScore();
    }
    const PlacementScore::Texts texts = placement.NotificationTexts(
        Localized("zubo_bonus_multiline"), Localized("zubo_bonus_combostreak"), Localized("zubo_bonus_clearall"));
    SessionView* shown = View();
    // A banner that was shown leaves the turn open here. If none could be shown, the clearing is
    // ended on the spot, as the turn would otherwise go on waiting for it.
    if (!shown || !shown->ShowBanner(texts, *placement.notification())) {
        engine().log().Log("No notification banner for " + texts.text);
        if (Turn* t = turn.get()) t->ClearingFinished(Turn::Cleared::NoLine);
    }
    if (shown) shown->AddRankPoints(score - scoreBefore);
}

std::string GameController::Localized(const char* key) const {
    const LocalizationManager* texts = LocalizationManager::instance.get();
    // Falls back to the key itself, so the banner has some text even without a localization
    // manager.
    return texts ? texts->GetLocalizedValue(key) : std::string(key);
}

// ---- the game-over chain ----

void GameController::ChooseGameOverPanel(bool isFullOfBoard) {
    SessionView* hud = View();
    // Undoes the lock set in CheckGameCanContinue, now that the sweep is over.
    if (hud) hud->SetButtonsInteractable(true);
    // Memory keeps Final for the running session while the store goes back to None, so the next
    // stored game begins the chain of offers from its start.
    auto finalPanel = [this] {
        gameover = GameOverStage::Final;
        StoreGameOverStage(GameOverStage::None);
        ShowGameOverAds();
        if (SessionView* shown = View()) shown->OpenGameOverPanel(GameOverStage::Final);
    };
    // A full board skips the hat and video offers and goes straight to the final panel.
    if (isFullOfBoard) {
        if (hud) hud->OpenGameOverPanel(GameOverStage::Final);
        gameover = GameOverStage::Final;
        StoreGameOverStage(GameOverStage::None);
        ShowGameOverAds();
    } else {
        switch (gameover) {
            // The count is set before a panel opens: a panel that ends the game at once has the last word.
            case GameOverStage::HatOffer:
                if (HasMagicHat()) {
                    StoreGameOverStage(GameOverStage::HatOffer);
                    if (hud) hud->OpenGameOverPanel(GameOverStage::HatOffer);
                } else if (RewardAvailable()) {
                    // An offer that cannot be made passes to the next one. With no hat in store
                    // but a video ready, the stage moves from HatOffer to VideoOffer in memory and
                    // in the store; with neither, the game ends.
                    gameover = GameOverStage::VideoOffer;
                    StoreGameOverStage(GameOverStage::VideoOffer);
                    if (hud) hud->OpenGameOverPanel(GameOverStage::VideoOffer);
                } else {
                    finalPanel();
                }
                break;
            case GameOverStage::VideoOffer:
                if (RewardAvailable()) {
                    gameover = GameOverStage::VideoOffer;
                    StoreGameOverStage(GameOverStage::VideoOffer);
                    if (hud) hud->OpenGameOverPanel(GameOverStage::VideoOffer);
                } else {
                    finalPanel();
                }
                break;
            case GameOverStage::Final: finalPanel(); break;
            default: break;
        }
    }
    if (Turn* t = turn.get()) t->GameOverStarted();
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioGameOver);
}

void GameController::StoreGameOverStage(GameOverStage stage) {
    // Stored as a plain number that ResumeSavedGame casts back, so renumbering the stages would
    // change the meaning of values already saved.
    engine().preferences().SetInt(GameOverKey(), static_cast<int>(stage));
}

void GameController::ShowGameOverAds() {
    if (AdsControl* ads = AdsControl::Instance().get()) ads->ShowAdsWithChance(FirebaseRemoteConfig::intersEndPercent);
}

bool GameController::HasMagicHat() const {
    const MagicHatManager* hats = MagicHatManager::instance.get();
    return hats != nullptr && hats->GetNumOfMagicHat() >= 1;
}

bool GameController::RewardAvailable() {
    const AdsControl* ads = AdsControl::Instance().get();
    // No ads service counts as no reward, which sends the chain on to the final panel.
    return ads != nullptr && ads->GetRewardAvailable();
}

void GameController::OpenBonusPanel(bool twoPasses, int hats) {
    if (SessionView* shown = View()) shown->OpenBonusPanel(twoPasses, hats);
}

void GameController::ShowRankPopUp() {
    if (SessionView* shown = View()) shown->OpenRankPopUp();
}

void GameController::SetButtonsEnabled(bool enabled) {
    if (SessionView* shown = View()) shown->SetButtonsInteractable(enabled);
}

void GameController::Deal(bool canShowNoti) {
    if (SpawnManager* trays = TheTrays()) trays->DrawShapePrefab(canShowNoti);
}

int GameController::numOfShapesWaiting() const {
    const SpawnManager* trays = TheTrays();
    // Without trays the count is 0, which keeps StartGame from checking for a stuck board.
    return trays ? trays->numOfShapeOnMold : 0;
}

void GameController::CheckGameCanContinue() {
    if (IsGameCanContinue()) return;
    // The turn is told even in a lesson, but a lesson stops there: no stage advances and no panel
    // follows.
    if (Turn* t = turn.get()) t->GameOverStarted();
    if (tutorialMode) return;
    if (SessionView* shown = View()) shown->SetButtonsInteractable(false);
    // The stage advances here, once per stuck board. ShowGameOverPanel leaves it alone, so calling
    // that directly keeps the present stage.
    gameover = NextGameOverStage(gameover);
    ShowGameOverPanel();
}

// Opens no panel itself. It closes the game's records and starts the sweep, whose callback picks
// the panel.
void GameController::ShowGameOverPanel() {
    Board* board = TheBoard();
    if (board) board->labels().HideRedBGOfAllCounter();
    // A finished game must not be resumed at the next launch.
    if (GameStateManager* state = saves.get()) state->ClearGameStateNew();
    isPlaying = false;
    if (Turn* t = turn.get()) t->GameOverStarted();
    // Read before the sweep begins and handed through it, so the panel is chosen by the board as
    // the player left it.
    const bool isFullOfBoard = board ? board->Snapshot().CheckBoardFull() : true;
    ScoreManager::SaveBestScore(engine().preferences(), score, isRotateMode);
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioOutOfLine);
    // Taken ahead of the sweep so that the picture shows the final position.
    if (SessionView* shown = View()) shown->TakeBoardSnapshot();
    SweepBoard(isFullOfBoard);
}

void GameController::SweepBoard(bool isFullOfBoard) {
    if (Turn* t = turn.get()) t->GameOverStarted();
    Board* board = TheBoard();
    if (board == nullptr) return;
    // Slots count from 0, so the last corner of a 5 by 5 board is (4, 4).
    CellMold* corner = board->SlotAt(board->width() - 1, board->height() - 1);
    if (corner == nullptr) return;
    board->StartRoutine(board->GameOverEffect(Ref<CellMold>(corner), isFullOfBoard));
}

// With false the rescue runs the same way but takes no hat from the store and leaves the hat count
// on the display as it was.
void GameController::UseMagicHatWhenGameOver(bool isUseMagicHat) {
    MagicHatManager* hats = MagicHatManager::instance.get();
    if (isUseMagicHat) {
        // The offer is only made with a hat in store; should the store be empty anyway, the game
        // ends as it would have, and the rescue below still runs as the player was promised.
        if (hats == nullptr || hats->GetNumOfMagicHat() <= 0) {
            ShowGameOverPanel();
        } else {
            hats->SubtractMagicHat(1);
        }
    }
    // ShowGameOverPanel cleared this flag; play is on again before the rescue animation starts.
    isPlaying = true;
    Shape* shape = ChooseRescueShape();
    FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), "use_magichat_gameover");
    if (shape == nullptr) return;
    SpawnManager* trays = TheTrays();
    GameObject* mold = trays ? trays->Mold(shape->index) : nullptr;
    if (mold == nullptr) return;
    RunRescueSequence(*shape, *mold, isUseMagicHat);
}

// The steps run one after another: 0.5 s to the hat, waits of 0.3 s and 0.5 s there, then 0.5 s
// home, 1.8 s in all. The callbacks run later than this call, so they hold Refs and test them in
// case the shape or controller has gone by then.
void GameController::RunRescueSequence(Shape& shape, GameObject& mold, bool isUseMagicHat) {
    const SessionView* shown = View();
    const Vec3 hat = shown ? shown->MagicHatButtonWorld() : Vec3{};
    // The tray's position, not the shape's own, is the way back, so the shape lands in its place
    // wherever it was when the rescue began.
    const Vec3 home = mold.transform().position();
    const Ref<Shape> target(&shape);
    const Ref<GameController> self(this);
    TweenEngine& tweens = engine().tweens();
    Transform& t = shape.transform();

    Sequence& rescue = tweens.NewSequence();
    rescue.Append(tweens.Move(t, hat, 0.5f)
                      .OnStart([self] {
                          if (Turn* gate = self ? self->turn.get() : nullptr) gate->GameOverStarted();
                      })
                      .OnComplete([self, target] {
                          Board* board = self ? self->TheBoard() : nullptr;
                          if (!self || !target || board == nullptr) return;
                          // The board picks the change for the piece and the shape applies it
                          // while it sits at the hat button.
                          target->ApplyMagicHat(board->UseMagicHat(target->AsPiece()));
                          self->CreateParticleExplosion();
                      }));
    // A move to the place where the shape already is serves as a pause. The main cell shrinks at
    // its end, and the 0.2 s this takes fits inside the next 0.5 s wait.
    rescue.Append(tweens.Move(t, hat, 0.3f).OnComplete([target] {
        Shape* s = target.get();
        if (s == nullptr) return;
        if (Cell* main = s->GetMainCell()) s->engine().tweens().Scale(main->transform(), 0.7f, 0.2f);
    }));
    rescue.Append(tweens.Move(t, hat, 0.5f));
    rescue.Append(tweens.Move(t, home, 0.5f)
                      .OnStart([target] {
                          if (Shape* s = target.get()) s->SetScaleCellToDefault();
                      })
                      .OnComplete([target] {
                          if (Shape* s = target.get()) s->CellsMoveToInitialPos();
                      }));
    rescue.OnComplete([self, isUseMagicHat] {
        if (!self) return;
        // Pairs with GameOverStarted at the first step: the turn learns of the rescue's end when
        // the shape is home again.
        if (Turn* gate = self->turn.get()) gate->RescueFinished();
        if (isUseMagicHat) self->UpdateTextNumOfMagicHat();
    });
    rescue.SetTarget(shape.gameObject());
}

// Picks the unplaced shape with the most cells, or null when none is left. The comparison is
// strict, so the earlier tray wins a tie: with 2, 3 and 3 cells the second tray is chosen.
Shape* GameController::ChooseRescueShape() const {
    const SpawnManager* trays = TheTrays();
    if (trays == nullptr) return nullptr;
    Shape* best = nullptr;
    for (Shape* shape : {trays->Shape1.get(), trays->Shape2.get(), trays->Shape3.get()}) {
        if (shape == nullptr || shape->filledOnBoard) continue;
        if (best == nullptr || shape->cellCount() > best->cellCount()) best = shape;
    }
    return best;
}

// The sign chooses the direction: -2 becomes SubtractMagicHat(2), and 0 does nothing. The number
// on the display is not redrawn here; UpdateTextNumOfMagicHat does that.
void GameController::UpdateNumberOfMagicHat(int n) {
    MagicHatManager* hats = MagicHatManager::instance.get();
    if (hats == nullptr || n == 0) return;
    if (n > 0) {
        hats->AddMagicHat(n);
    } else {
        hats->SubtractMagicHat(-n);
    }
}

void GameController::UpdateTextNumOfMagicHat() {
    SessionView* shown = View();
    MagicHatManager* hats = MagicHatManager::instance.get();
    if (shown && hats) shown->ShowMagicHatCount(hats->GetNumOfMagicHat());
}

// Gives -1 when no game is running, 0 for a game nobody has touched and 1 for one in progress. A
// first shape placed without scoring leaves two on the trays, which already gives 1.
int GameController::CheckGameState() const {
    if (!isPlaying) return -1;
    const Board* board = TheBoard();
    const SpawnManager* trays = TheTrays();
    const bool boardEmpty = board == nullptr || board->Snapshot().CheckBoardCleared();
    const bool traysUntouched = trays == nullptr || trays->numOfShapeOnMold == 3;
    return score == 0 && boardEmpty && traysUntouched ? 0 : 1;
}

void GameController::SetCanVibrate(bool value) {
    canVibrate = value;
    // Written as 1 or 0 because InitVibrate takes exactly 1 as on.
    engine().preferences().SetInt(PlayerPrefsKey::KEY_VIBRATE, value ? 1 : 0);
}

void GameController::ToggleVibrate() {
    SetCanVibrate(!canVibrate);
    // Logged after the switch, so the event names the new setting.
    FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), canVibrate ? "vibration_on" : "vibration_off");
}

void GameController::CreateParticleExplosion() {
    const SessionView* shown = View();
    GameObject* particle = engine().Instantiate("Prefabs/particle_star_explosion");
    if (particle == nullptr) return;
    if (std::optional<Vec3> button = shown ? shown->MagicHatButtonOnScreen() : std::nullopt) {
        Vec3 at = *button;
        at.z = 0;
        particle->transform().SetPosition(at);
    }
    // The effect is removed after 4 seconds, so repeated rescues do not pile up objects.
    engine().Destroy(*particle, 4.0f);
}

void GameController::ShowInterstitialAds() {
    if (AdsControl* ads = AdsControl::Instance().get())
        ads->ShowAdsWithChance(FirebaseRemoteConfig::intersReplayPercent);
}

void GameController::DestroyHand() {
    if (GameObject* h = hand.get()) engine().Destroy(*h);
    // Emptying the Ref makes a second call harmless, as there is no object left to destroy.
    hand = {};
}

}  // namespace zubo
