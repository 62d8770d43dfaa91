/*
 * Runs the controls shown during a game: the pause and magic hat buttons, the panels opened beside
 * them, the hand hint, particle effects, the board snapshot and the rank bar. Panels are made as
 * siblings of this object, and where a template is absent several openers do the panel's closing
 * work themselves. The rank bar needs InitProgressBarValue first, because it sets the scale that
 * UpdateValueProgressBar divides by. When points carry the score over the top of a band, a routine
 * celebrates, waits, and sets the bar up again for the new band.
 */
#include "session/CanvasMainGame.h"

#include "board/Board.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "screens/CanvasBonus.h"
#include "screens/CanvasPause.h"
#include "screens/CanvasSocialGift.h"
#include "services/AudioManager.h"
#include "services/FirebaseLogEvent.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/RankLadder.h"
#include "session/BoardSnapshot.h"
#include "session/GameController.h"
#include "session/GameStateManager.h"
#include "session/LightEffect.h"
#include "session/LoadListMedalSprite.h"
#include "session/MagicHatManager.h"
#include "session/PlayerPrefsKey.h"
#include "session/ProgressBarBehaviour.h"
#include "session/ScoreLabel.h"
#include "session/ScoreManager.h"
#include "shapes/SpawnManager.h"

#include <string_view>

namespace zubo {

Ref<CanvasMainGame> CanvasMainGame::instance;

namespace {

// LivePanels cuts this ending off, so that a panel is reported under its template's plain name.
constexpr std::string_view kCloneSuffix = "(Clone)";

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudioButton1();
}

}  // namespace

void CanvasMainGame::Awake() { instance = Ref<CanvasMainGame>(this); }

// The pause panel is made once here and kept inactive, so ButtonPause only has to switch it on.
// The gift template is looked up here too; until then CallAnimationWatchRewardAds does nothing.
void CanvasMainGame::Start() {
    GameObject* pause = OpenPanel("Prefab/Canvas/CanvasPause");
    if (pause) {
        pause->SetActive(false);
        panelPause = Ref<GameObject>(pause);
    }
    if (engine().resources().HasTemplate("Prefab/Canvas/Gift/CanvasSocialGift"))
        prefabPanelGift = engine().resources().FindTemplate("Prefab/Canvas/Gift/CanvasSocialGift");
    instance = Ref<CanvasMainGame>(this);
    Preferences& prefs = engine().preferences();
    // ButtonMagicHat sets this flag when it sends the player to the buying panel. If it is still 1
    // at the next start, the panel is opened again with touch locked, and the flag is cleared so
    // that this happens once.
    if (prefs.GetInt(PlayerPrefsKey::KEY_REOPEN, 0) == 1) {
        if (GameController* gc = GameController::instance.get()) gc->DisableTouch();
        OpenPanel("Prefab/Canvas/CanvasBuyMagicHat");
        prefs.SetInt(PlayerPrefsKey::KEY_REOPEN, 0);
    }
    if (GameObject* top = imgTopPanel.get()) top->transform().SetLocalPosition({0, 40, 0});
}

GameObject* CanvasMainGame::OpenPanel(const char* templatePath) {
    // Panels that are not part of this build yet are skipped quietly: the caller goes on as if
    // the player had dismissed them.
    if (!engine().resources().HasTemplate(templatePath)) return nullptr;
    // Made under this object's own parent, which is where LivePanels looks for open panels.
    return engine().Instantiate(templatePath, gameObject().parent());
}

// Gives the names of the active siblings of the current instance, leaving out the instance itself.
// The list is empty when there is no instance or it has no parent.
std::vector<std::string> CanvasMainGame::LivePanels() {
    std::vector<std::string> names;
    const CanvasMainGame* hud = instance.get();
    if (hud == nullptr) return names;
    GameObject* parent = hud->gameObject().parent();
    if (parent == nullptr) return names;
    for (GameObject* child : parent->children()) {
        if (child == &hud->gameObject() || !child->activeInHierarchy()) continue;
        // Between pauses the pause panel waits off-screen; it is not open.
        if (const CanvasPause* pause = child->GetComponent<CanvasPause>(); pause && !pause->isShown()) continue;
        std::string name = child->name();
        if (name.ends_with(kCloneSuffix)) name.resize(name.size() - kCloneSuffix.size());
        names.push_back(std::move(name));
    }
    return names;
}

Vec3 CanvasMainGame::MagicHatButtonWorld() const {
    // UI objects live in screen pixels; the world sees the button through the main camera.
    const Button* button = buttonMagicHat.get();
    if (button == nullptr) return {};
    const Vec3 screen = button->transform().position();
    Camera* camera = Camera::Main();
    // Without a main camera the screen position is passed on unconverted; without a button the
    // result is the origin.
    Vec3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y}) : screen;
    world.z = 0;
    return world;
}

// Takes the hand hint away before the panel appears. The game state is saved only when there is a
// controller, after its touch input has been locked.
void CanvasMainGame::ButtonPause() {
    PlayButtonSound();
    DestroyHand();
    if (GameObject* pause = panelPause.get()) {
        pause->SetActive(true);
        if (CanvasPause* panel = pause->GetComponent<CanvasPause>()) panel->ShowPanelMain();
    }
    if (GameController* gc = GameController::instance.get()) {
        gc->DisableTouch();
        if (GameStateManager* state = GameStateManager::instance.get()) state->SaveGameStateNew();
    }
    FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), "pause_game");
}

void CanvasMainGame::ButtonMagicHat() {
    PlayButtonSound();
    DestroyHand();
    MagicHatManager* hats = MagicHatManager::instance.get();
    // A missing manager counts as having no hats, so the player is sent to the buying panel. With
    // a hat in stock, the hand shows where to drag a shape instead.
    if (hats == nullptr || hats->GetNumOfMagicHat() <= 0) {
        if (GameStateManager* state = GameStateManager::instance.get()) state->SaveGameStateNew();
        if (GameController* gc = GameController::instance.get()) gc->DisableTouch();
        OpenPanel("Prefab/Canvas/CanvasBuyMagicHat");
        // Left set for Start, which opens the buying panel again if the flag has not been cleared
        // by then.
        engine().preferences().SetInt(PlayerPrefsKey::KEY_REOPEN, 1);
    } else {
        DrawHand();
    }
    FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), "button_magic_hat");
}

// Shows a hand that glides from a shape on the trays to the magic hat button, over and over. One
// pass fades in for 1 s, moves for 1.5 s and fades out for 0.5 s, 3 s in all; without a finger
// sprite only the move remains. Any earlier hand is removed first, so there is one hand and one
// animation at a time.
void CanvasMainGame::DrawHand() {
    DestroyHand();
    GameObject* made = engine().Instantiate("Prefab/Hand");
    if (made == nullptr) return;
    hand = Ref<GameObject>(made);
    made->transform().SetPosition({0, 0, -9});
    SpriteRenderer* finger = made->children().empty() ? nullptr : made->children().front()->GetComponent<SpriteRenderer>();
    // Starts transparent, so that the finger is not seen at its first position before the fade-in.
    if (finger) finger->SetColor(Color(1, 1, 1, 0));

    const SpawnManager* trays = SpawnManager::instance.get();
    const GameObject* from = trays ? trays->GetAnyShapeOnMold() : nullptr;
    // Both ends are read once and captured by value: the loop keeps its path even if the shape
    // moves later. With no shape on the trays the hand starts from the origin.
    const Vec3 start = from ? from->transform().position() : Vec3{};
    const Vec3 end = MagicHatButtonWorld();
    TweenEngine& tweens = engine().tweens();
    Transform& t = made->transform();
    Sequence& loop = tweens.NewSequence();
    // Each pass has to begin at the shape again, since the one before it left the hand at the
    // button.
    loop.AppendCallback([&t, start] { t.SetPosition({start.x, start.y, -9}); });
    if (finger) loop.Append(tweens.Fade(*finger, 1.0f, 1.0f));
    loop.Append(tweens.Move(t, {end.x, end.y, -9}, 1.5f));
    if (finger) loop.Append(tweens.Fade(*finger, 0.0f, 0.5f));
    // The loop has no end of its own; DestroyHand stops it through this id, so the two strings
    // must stay the same.
    loop.SetEase(Ease::OutCirc).SetLoops(Tween::kInfiniteLoops, LoopType::Restart).SetId("hand_anim");
    loop.SetTarget(*made);
}

// The animation is killed before the object is destroyed because its callback holds a reference to
// the hand's transform. Calling this without a hand is fine, and the button handlers do so freely.
void CanvasMainGame::DestroyHand() {
    engine().tweens().Kill("hand_anim");
    if (GameObject* h = hand.get()) engine().Destroy(*h);
    hand = {};
}

// Covers the two buttons only; touch on the board is locked separately through the controller, so
// callers that hand control back do both.
void CanvasMainGame::DisableButtonInteraction() {
    if (Button* b = buttonPause.get()) b->interactable = false;
    if (Button* b = buttonMagicHat.get()) b->interactable = false;
}

void CanvasMainGame::EnableButtonInteraction() {
    if (Button* b = buttonPause.get()) b->interactable = true;
    if (Button* b = buttonMagicHat.get()) b->interactable = true;
}

void CanvasMainGame::SetTextQuantityMagicHat(int value) {
    const GameController* gc = GameController::instance.get();
    // In tutorial mode the number on the label is left as it stands.
    if (gc && gc->tutorialMode) return;
    if (Text* text = txtMagicHatQuantity.get()) text->SetText(std::to_string(value));
}

// Until a panel exists in the build, the game goes on as if the player had declined it.
void CanvasMainGame::ShowPanelGameoverAsk() {
    if (!OpenPanel("Prefab/Canvas/CanvasGameoverAsk")) ShowPanelGameoverFinal();
}

void CanvasMainGame::ShowPanelGameoverAds() {
    if (!OpenPanel("Prefab/Canvas/CanvasGameOverAds")) ShowPanelGameoverFinal();
}

void CanvasMainGame::ShowPanelGameoverFinal() {
    // When the panel opens, ending the game is left to it; the steps below run only without it.
    if (OpenPanel("Prefab/Canvas/CanvasGameOver")) return;
    // What the final panel does when it opens: the game is over for good.
    if (GameController* gc = GameController::instance.get()) {
        gc->isPlaying = false;
        gc->gameover = GameOverStage::Final;
    }
    // The saved state goes as well, so that a finished game is not kept as one to continue.
    if (GameStateManager* state = GameStateManager::instance.get()) state->ClearGameStateNew();
}

// The hats are passed to the controller whether or not the panel opens. This comes before the
// hand-back, which refreshes the hat number on the screen.
void CanvasMainGame::OpenBonusPanel(bool isClearAll, int hats) {
    GameObject* panel = OpenPanel(CanvasBonus::kTemplatePath);
    // Set in the frame the panel is made, before it starts.
    if (CanvasBonus* bonus = panel ? panel->GetComponent<CanvasBonus>() : nullptr) bonus->isClearAll = isClearAll;
    GameController* gc = GameController::instance.get();
    if (gc) gc->UpdateNumberOfMagicHat(hats);
    if (panel == nullptr) HandBackWithoutBonusPanel();
}

void CanvasMainGame::HandBackWithoutBonusPanel() {
    // What the bonus panel does when it closes, for a build without it.
    GameController* gc = GameController::instance.get();
    // Without a controller nothing is handed back: the buttons stay as they are and no new shape
    // is asked for.
    if (gc == nullptr) return;
    gc->canCallEffect1000Score = false;
    gc->UpdateTextNumOfMagicHat();
    gc->EnableTouch();
    EnableButtonInteraction();
    if (Board* board = Board::instance.get()) board->GenerateNewShape(true);
}

void CanvasMainGame::HandBackWithoutRankingPanel() {
    // The opener locks touch right after asking for the panel: hand back once it has.
    Invoke("HandBackWithoutRankingPanel", 0.0f, [this] {
        if (GameController* gc = GameController::instance.get()) {
            // WaitForProgressBarPaused raises this flag when the highest medal is reached;
            // lowering it here counts the ranking panel as dismissed.
            gc->canShowPopUpRanking = false;
            gc->EnableTouch();
        }
        EnableButtonInteraction();
    });
}

void CanvasMainGame::PlayEffect1000Score() { OpenBonusPanel(false, 1); }
void CanvasMainGame::PlayEffectBonusClearAll() { OpenBonusPanel(false, 1); }
void CanvasMainGame::PlayEffectClearAllWith1000Score() { OpenBonusPanel(true, 2); }

void CanvasMainGame::CallAnimationWatchRewardAds() {
    if (prefabPanelGift == nullptr) return;
    GameObject* finalPanel = nullptr;
    // Looks among the siblings for a panel whose name starts this way; if several match, the last
    // one is taken.
    for (GameObject* child : gameObject().parent() ? gameObject().parent()->children() : std::vector<GameObject*>{})
        if (child->name().starts_with("CanvasGameOver")) finalPanel = child;
    GameObject* parent = finalPanel ? finalPanel->parent() : gameObject().parent();
    GameObject& panel = engine().Instantiate(*prefabPanelGift, parent);
    if (CanvasSocialGift* gift = panel.GetComponent<CanvasSocialGift>()) gift->giftValue = engine().random().Range(1, 4);
}

// The orthographic size is half the height of the view in world units, so a camera 1024 pixels
// high with size 5 gives 1024 / 10 = 102.4. Without a usable camera the factor is 1, which leaves
// sizes unchanged.
float CanvasMainGame::PixelsPerWorldUnit() {
    const Camera* camera = Camera::Main();
    if (camera == nullptr || camera->orthographicSize <= 0) return 1.0f;
    return static_cast<float>(camera->pixelHeight()) / (2.0f * camera->orthographicSize);
}

// Callers need not keep the effect: it is set to be destroyed after its lifetime. If the template
// cannot be made, nothing is shown.
void CanvasMainGame::SpawnParticle(const char* path, GameObject* under, Vec3 at, float lifetime) {
    GameObject* particle = engine().Instantiate(path, under);
    if (particle == nullptr) return;
    particle->transform().SetPosition(at);
    // The effects are made in world units; here they play among the controls, in screen pixels.
    std::vector<ParticleSystem*> systems;
    particle->GetComponentsInChildren(systems, true);
    const float scale = PixelsPerWorldUnit();
    for (ParticleSystem* system : systems) system->Scale(scale);
    engine().Destroy(*particle, lifetime);
}

void CanvasMainGame::CreateParticleBeatBestScore() {
    // The sound does not depend on the label: it plays even when there is no place to show the
    // particles.
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioMystery);
    if (ScoreLabel* label = labelBestScore.get())
        SpawnParticle("Prefabs/particle_best_score", label->gameObject().parent(), label->transform().position(), 5.0f);
}

void CanvasMainGame::CreateParticleBonusScore() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioMystery);
    if (ScoreLabel* label = labelScore.get())
        SpawnParticle("Prefabs/particle_best_score", label->gameObject().parent(), label->transform().position(), 5.0f);
}

void CanvasMainGame::PlayEffectMagicHat() {
    const Button* button = buttonMagicHat.get();
    if (button == nullptr) return;
    // The lift is 0.2 world units turned into pixels, about 20 at 102.4 pixels per unit.
    const Vec3 at = button->transform().position() + Vec3{0, 0.2f * PixelsPerWorldUnit(), 0};
    SpawnParticle("Prefabs/particle_star_magichat", gameObject().parent(), at, 3.0f);
}

Routine CanvasMainGame::TakeSnapshot(int /*width*/, int /*height*/) {
    // Waits until the frame is finished, so that changes made during it are in place before the
    // picture is taken.
    co_await EndOfFrame();
    const Vec2 screen = engine().screen().size();
    const int side = BoardSnapshot::Side(screen);
    engine().log().Log(std::to_string(side));
    // Stored before the camera and board are checked, so the side is known even when no picture
    // comes of it.
    snapshotSide = side;
    const Camera* camera = Camera::Main();
    const Board* board = Board::instance.get();
    if (camera == nullptr || board == nullptr) {
        engine().log().Log("No camera or board to take the snapshot from");
        co_return;
    }
    // The board's parent holds the sum labels beside the slots too.
    const GameObject* parent = board->gameObject().parent();
    const Rect area = BoardSnapshot::Area(parent ? *parent : board->gameObject());
    auto picture = BoardSnapshot::Take(engine().graphics(), *camera, area, side);
    if (Image* image = textImg.get()) image->SetSprite(std::move(picture));
}

// ---- rank bar ----

namespace {

// In split mode the points of the current band fill at most 80 % of the bar: the first 75 % stands
// for the band, the rest for the way on to the best rank.
constexpr float kSplitFactor = 1.25f;
constexpr float kSplitShare = 75.0f;
constexpr float kFull = 100.0f;
constexpr Color kNextMedalTint{0.75f, 0.75f, 0.75f, 1.0f};
constexpr float kMedalPunch = 1.1f;
// The light behind a medal of the bar, smaller than behind a panel's big medal.
constexpr float kBarLightScale = 0.7f;

// This and the helpers below accept a null control, so the rank bar code can run with parts of the
// bar missing.
void SetMain(ProgressBarBehaviour* bar, float percent) {
    if (bar) bar->SetFillerSizeAsPercentage(percent);
}
void RaiseMain(ProgressBarBehaviour* bar, float percent) {
    if (bar) bar->IncrementValue(percent);
}
void SetHigh(ProgressBarBehaviour* bar, float percent) {
    if (bar) bar->SetFillerSizeAsPercentageHighScore(percent);
}
void ShowHigh(ProgressBarBehaviour* bar, bool show) {
    if (bar == nullptr) return;
    if (show)
        bar->ShowHighScoreProgressbar();
    else
        bar->HideHighScoreProgressbar();
}
void SetActive(Image* image, bool active) {
    if (image) image->gameObject().SetActive(active);
}

}  // namespace

int CanvasMainGame::SessionScore() const {
    const GameController* gc = GameController::instance.get();
    return gc ? gc->score : 0;
}

int CanvasMainGame::StoredBestScore() const { return ScoreManager::GetBestScore(engine().preferences()); }

std::vector<std::vector<std::string>> CanvasMainGame::GetRankingsInfo() const {
    return RankLadder::Parse(FirebaseRemoteConfig::rankingsInfo);
}

int CanvasMainGame::GetScore(int score) const { return RankLadder::Current(&engine().log()).PointsInBand(score); }
int CanvasMainGame::GetCurrentMedal() const { return RankLadder::Current().MedalOf(SessionScore()); }
int CanvasMainGame::GetNextMedal() const { return RankLadder::Current().NextMedalOf(SessionScore()); }
int CanvasMainGame::GetHighestMedal() const { return RankLadder::Current().NextMedalOf(StoredBestScore()); }
// Widened by the split factor here; SetRankBarMode takes the factor out again when the bar is not
// split. Code that needs the plain width or top in split mode must divide by it.
float CanvasMainGame::GetCurrentLevel(int score) const { return kSplitFactor * RankLadder::Current().BandWidth(score); }
float CanvasMainGame::GetCurrentLevel1(int score) const { return kSplitFactor * RankLadder::Current().BandTop(score); }

std::shared_ptr<const Sprite> CanvasMainGame::MedalSprite(bool earned, int medal) const {
    const auto& list = earned ? listMedalEnable : listMedalDisable;
    // An index outside the list gives null, which SetMedal then passes to the image as its sprite.
    if (medal < 0 || static_cast<std::size_t>(medal) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(medal)];
}

void CanvasMainGame::SetMedal(Image* image, bool earned, int medal) const {
    if (image) image->SetSprite(MedalSprite(earned, medal));
}

void CanvasMainGame::LoadMedalListsIfMissing() {
    // A list that already reaches the last medal is kept, so the template is made only while
    // medals are missing.
    if (listMedalEnable.size() > static_cast<std::size_t>(RankLadder::kLastMedal)) return;
    GameObject* holder = engine().Instantiate(LoadListMedalSprite::kTemplatePath, gameObject().parent());
    if (holder == nullptr) return;
    if (const LoadListMedalSprite* lists = holder->GetComponent<LoadListMedalSprite>()) {
        // Both lists are copied before the holder, which is made only to read them, is destroyed
        // below.
        listMedalEnable = lists->listMedalEnable;
        listMedalDisable = lists->listMedalDisable;
    }
    engine().Destroy(*holder);
}

// Sets the scale for every percentage of the bar. For a band 1000 wide, currentLevel is 1250 in
// split mode, so a full band fills 80 %; otherwise it is 1000 and a full band fills the bar. The
// next medal is shown only in split mode.
void CanvasMainGame::SetRankBarMode(bool split, int score) {
    rankBarSplit = split;
    SetActive(medalNext.get(), split);
    const float factor = split ? 1.0f : kSplitFactor;
    currentLevel = GetCurrentLevel(score) / factor;
    currentLevel1 = GetCurrentLevel1(score) / factor;
}

void CanvasMainGame::PunchMedal(Image* medal, bool settle) {
    if (medal == nullptr) return;
    // A punch ends where it began: one started over another would leave the medal mid-swing.
    Transform& t = medal->transform();
    TweenEngine& tweens = engine().tweens();
    // The running tween has to go before the scale is reset, or it would overwrite the reset.
    tweens.Kill(t);
    t.SetLocalScale({1, 1, 1});
    Tween& punch = tweens.PunchScale(t, {kMedalPunch, kMedalPunch, kMedalPunch}, 0.5f, 10, 0.5f);
    if (settle) punch.OnComplete([&tweens, &t] { tweens.Scale(t, 1.0f, 0.1f); });
}

void CanvasMainGame::StopRankPassages() {
    // A new game must not be handed the last game's band once a passage's wait ends.
    for (RoutineHandle passage : rankPassages) StopRoutine(passage);
    rankPassages.clear();
    // A stopped passage never gets to the line that removes its light, so the lights are destroyed
    // here. Those of passages that ran to the end are already gone and are skipped.
    for (Ref<GameObject>& light : rankLights)
        if (GameObject* made = light.get()) engine().Destroy(*made);
    rankLights.clear();
}

// Sets up the whole bar from the session score and the stored best score: medals, mode, high score
// mark and main fill. The controller's score is preferred to the argument for choosing medals and
// mode. Passages still waiting from before are stopped first.
void CanvasMainGame::InitProgressBarValue(int score) {
    StopRankPassages();
    const GameController* gc = GameController::instance.get();
    const int s = gc ? gc->score : score;
    const int b = StoredBestScore();
    const RankLadder ladder = RankLadder::Current(&engine().log());
    ProgressBarBehaviour* bar = progressBar.get();

    // Must come before the first SetMedal, which would otherwise find no sprites.
    LoadMedalListsIfMissing();
    SetMedal(medalCurrent.get(), true, ladder.MedalOf(s));
    if (Image* highest = medalHighest.get()) {
        // An earlier game may have hidden this medal below or shrunk it to nothing at the end of a
        // passage.
        highest->transform().SetLocalScale({1, 1, 1});
        highest->gameObject().SetActive(true);
    }
    PunchMedal(medalCurrent.get(), false);

    const int next = ladder.NextMedalOf(s);
    const int best = ladder.NextMedalOf(b);
    // The greyed medal is the goal: the one the best score leads to while the session is behind
    // it, otherwise simply the next one.
    SetMedal(medalHighest.get(), false, s < b ? best : next);
    ShowHigh(bar, s < b);

    float high = 0.0f;
    if (b > ladder.Threshold(0) && b != s) {
        // The bar is split when the best score leads to a different medal than the session score;
        // the nearer medal then gets its own place on the bar.
        SetRankBarMode(next != best, s);
        if (!rankBarSplit) high = static_cast<float>(ladder.PointsInBand(b)) * kFull / currentLevel;
        if (rankBarSplit)
            if (Image* medal = medalNext.get()) medal->SetColor(kNextMedalTint);
        SetMedal(medalNext.get(), true, next);
    } else {
        SetRankBarMode(false, s);
        high = static_cast<float>(ladder.PointsInBand(b)) * kFull / currentLevel;
    }
    const float bf = static_cast<float>(b);
    if (rankBarSplit) {
        const float band = currentLevel / kSplitFactor;
        // With a band of 1000, a best score of 600 is marked at 600 / 1000 * 75 = 45 %. A best
        // score of 3000 in a band ending at 4000 is marked at 3000 / 4000 * 25 + 75 = 93.75 %.
        high = bf <= band ? bf / band * kSplitShare : bf / (GetCurrentLevel1(b) / kSplitFactor) * (kFull - kSplitShare) + kSplitShare;
    } else if (currentLevel >= bf) {
        high = bf * kFull / currentLevel;
    }
    SetHigh(bar, high);
    SetMain(bar, static_cast<float>(ladder.PointsInBand(score)) * kFull / currentLevel);

    // Past the last threshold there is no further goal, so this comes last and overrides the fill
    // and medals set above.
    if (s > ladder.Threshold(RankLadder::kRanks - 1)) {
        // UpdateValueProgressBar recognises the end of the ladder by this very sprite.
        if (!listMedalEnable.empty())
            if (Image* current = medalCurrent.get()) current->SetSprite(listMedalEnable.back());
        SetActive(medalHighest.get(), false);
        SetMain(bar, kFull);
        ShowHigh(bar, false);
    }
}

// Adds freshly won points to the bar. The session score must already include them, as it is what
// gets compared with the top of the band. For 100 points in a band of 1000, the bar grows by 10 %,
// or by 8 % when split.
void CanvasMainGame::UpdateValueProgressBar(int _score) {
    // Zero means that InitProgressBarValue has not run; going on would divide by it.
    if (currentLevel <= 0.0f) {
        engine().log().Log("Rank bar updated before it was set up");
        return;
    }
    ProgressBarBehaviour* bar = progressBar.get();
    const int s = SessionScore();
    const float inc = static_cast<float>(_score) * kFull / currentLevel;
    const float top = rankBarSplit ? currentLevel1 / kSplitFactor : currentLevel1;
    // A score exactly at the top still belongs to the old band; the passage starts one point
    // later.
    if (static_cast<float>(s) <= top) {
        RaiseMain(bar, inc);
        return;
    }
    // What the score already has in its new band; the passage adds it once the bar has been
    // emptied.
    const float surplus = static_cast<float>(GetScore(s));
    // Until then the bar stands at the end of the band, which is 75 % in split mode.
    SetMain(bar, rankBarSplit ? kSplitShare : kFull);
    const Image* current = medalCurrent.get();
    // On the last medal the bar just stays at the end and no passage is started.
    const bool atLastMedal = current && !listMedalEnable.empty() && current->sprite() == listMedalEnable.back();
    if (!atLastMedal) rankPassages.push_back(StartRoutine(WaitForProgressBarPaused(surplus)));
}

// Plays the step from one band to the next. Before the wait it lights up the medal that was
// reached, using the old mode; after it, the scores are read again and medals, mode and fills are
// set for the new band. The routine can be stopped during the wait by StopRankPassages.
Routine CanvasMainGame::WaitForProgressBarPaused(float surplus) {
    const Template* lightTemplate = engine().resources().FindTemplate(LightEffect::kTemplatePath);
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioNewBonus);
    Image* next = medalNext.get();
    // In split mode the nearer medal is the one reached; otherwise it is the goal medal itself.
    Image* reached = rankBarSplit ? next : medalHighest.get();
    GameObject* lightParent = next ? next->gameObject().parent() : nullptr;
    Ref<GameObject> light;
    if (reached) {
        PunchMedal(reached, true);
        if (rankBarSplit) {
            reached->SetColor(Color::White());
        } else {
            // The best medal lights up: the same medal, now in colour.
            const auto& greyed = listMedalDisable;
            // The image holds only a sprite, so its place in the grey list is searched for and the
            // same place in the coloured list is used.
            for (std::size_t i = 0; i < greyed.size(); ++i)
                if (greyed[i] == reached->sprite()) reached->SetSprite(MedalSprite(true, static_cast<int>(i)));
        }
        if (lightTemplate && lightParent) {
            GameObject& made = engine().Instantiate(*lightTemplate, lightParent);
            made.transform().SetPosition(reached->transform().position());
            made.transform().SetLocalScale({kBarLightScale, kBarLightScale, kBarLightScale});
            // Behind the medals and the bar.
            made.SetSiblingIndex(0);
            light = Ref<GameObject>(&made);
            // Also kept in the list so that a new game can remove the light if this routine is
            // stopped.
            rankLights.push_back(light);
        }
    }
    // The ranking pop-up is allowed only when the goal medal was reached, not for a medal on the
    // way to it.
    if (!rankBarSplit) {
        if (GameController* gc = GameController::instance.get()) gc->canShowPopUpRanking = true;
        FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), "show_cur_rank");
    }

    co_await WaitRealSeconds(1.5f);

    if (GameObject* made = light.get()) engine().Destroy(*made);
    ProgressBarBehaviour* bar = progressBar.get();
    const RankLadder ladder = RankLadder::Current(&engine().log());
    // Read after the wait, since points may have been added during it; the surplus is still the
    // amount from when the passage began.
    const int s = SessionScore();
    const int b = StoredBestScore();
    ShowHigh(bar, s < b);
    SetMain(bar, 0.0f);
    SetMedal(medalCurrent.get(), true, ladder.MedalOf(s));

    bool split = false;
    if (b > ladder.Threshold(0) && b != s) {
        split = ladder.NextMedalOf(s) != ladder.NextMedalOf(b);
        if (split)
            if (Image* medal = medalNext.get()) medal->SetColor(kNextMedalTint);
        SetMedal(medalNext.get(), true, ladder.NextMedalOf(s));
    }
    // Has to come before the percentages below, which divide by the new band's currentLevel.
    SetRankBarMode(split, s);

    if (s > ladder.Threshold(RankLadder::kRanks - 1)) {
        SetMain(bar, kFull);
        if (Image* highest = medalHighest.get()) {
            engine().tweens().Scale(highest->transform(), 0.0f, 0.4f);
            // Takes over the sprite before the last line of the routine replaces it with a grey
            // one.
            if (Image* current = medalCurrent.get()) current->SetSprite(highest->sprite());
        }
    } else {
        // A surplus of 50 in a band of 1000 fills 5 %, or 4 % when split.
        RaiseMain(bar, surplus * kFull / currentLevel);
        const float top = split ? currentLevel1 / kSplitFactor : currentLevel1;
        const float bf = static_cast<float>(b);
        float high = static_cast<float>(ladder.PointsInBand(b)) * kFull / currentLevel;
        // A best score beyond the new band is marked in the last quarter of a split bar, as in
        // InitProgressBarValue, and at the very end of a plain one.
        if (top < bf)
            high = (split ? bf / (GetCurrentLevel1(b) / kSplitFactor) * (kFull - kSplitShare) : 0.0f) +
                   (split ? kSplitShare : kFull);
        SetHigh(bar, high);
    }
    // Grey again for the next passage, whose search for the reached medal goes through the grey
    // list.
    SetMedal(medalHighest.get(), false, ladder.NextMedalOf(b));
}

}  // namespace zubo
