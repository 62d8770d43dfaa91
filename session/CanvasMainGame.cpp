#include "session/CanvasMainGame.h"

#include "board/Board.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "screens/CanvasPause.h"
#include "services/AudioManager.h"
#include "services/FirebaseLogEvent.h"
#include "session/GameController.h"
#include "session/GameStateManager.h"
#include "session/MagicHatManager.h"
#include "session/PlayerPrefsKey.h"
#include "session/ScoreLabel.h"
#include "shapes/SpawnManager.h"

#include <string_view>

namespace zubo {

Ref<CanvasMainGame> CanvasMainGame::instance;

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudioButton1();
}

}  // namespace

void CanvasMainGame::Awake() { instance = Ref<CanvasMainGame>(this); }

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
    return engine().Instantiate(templatePath, gameObject().parent());
}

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
    Vec3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y}) : screen;
    world.z = 0;
    return world;
}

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
    if (hats == nullptr || hats->GetNumOfMagicHat() <= 0) {
        if (GameStateManager* state = GameStateManager::instance.get()) state->SaveGameStateNew();
        if (GameController* gc = GameController::instance.get()) gc->DisableTouch();
        OpenPanel("Prefab/Canvas/CanvasBuyMagicHat");
        engine().preferences().SetInt(PlayerPrefsKey::KEY_REOPEN, 1);
    } else {
        DrawHand();
    }
    FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), "button_magic_hat");
}

void CanvasMainGame::DrawHand() {
    DestroyHand();
    GameObject* made = engine().Instantiate("Prefab/Hand");
    if (made == nullptr) return;
    hand = Ref<GameObject>(made);
    made->transform().SetPosition({0, 0, -9});
    SpriteRenderer* finger = made->children().empty() ? nullptr : made->children().front()->GetComponent<SpriteRenderer>();
    if (finger) finger->SetColor(Color(1, 1, 1, 0));

    const SpawnManager* trays = SpawnManager::instance.get();
    const GameObject* from = trays ? trays->GetAnyShapeOnMold() : nullptr;
    const Vec3 start = from ? from->transform().position() : Vec3{};
    const Vec3 end = MagicHatButtonWorld();
    TweenEngine& tweens = engine().tweens();
    Transform& t = made->transform();
    Sequence& loop = tweens.NewSequence();
    loop.AppendCallback([&t, start] { t.SetPosition({start.x, start.y, -9}); });
    if (finger) loop.Append(tweens.Fade(*finger, 1.0f, 1.0f));
    loop.Append(tweens.Move(t, {end.x, end.y, -9}, 1.5f));
    if (finger) loop.Append(tweens.Fade(*finger, 0.0f, 0.5f));
    loop.SetEase(Ease::OutCirc).SetLoops(Tween::kInfiniteLoops, LoopType::Restart).SetId("hand_anim");
    loop.SetTarget(*made);
}

void CanvasMainGame::DestroyHand() {
    engine().tweens().Kill("hand_anim");
    if (GameObject* h = hand.get()) engine().Destroy(*h);
    hand = {};
}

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
    if (gc && gc->tutorialMode) return;
    if (Text* text = txtMagicHatQuantity.get()) text->SetText(std::to_string(value));
}

// Until a panel exists in the build, the game goes on as if the player had declined it.
void CanvasMainGame::ShowPanelGameover1() {
    if (!OpenPanel("Prefab/Canvas/CanvasGameoverAsk")) ShowPanelGameover3();
}

void CanvasMainGame::ShowPanelGameover2() {
    if (!OpenPanel("Prefab/Canvas/CanvasGameOverAds")) ShowPanelGameover3();
}

void CanvasMainGame::ShowPanelGameover3() {
    if (OpenPanel("Prefab/Canvas/CanvasGameOver")) return;
    // What the final panel does when it opens: the game is over for good.
    if (GameController* gc = GameController::instance.get()) {
        gc->isPlaying = false;
        gc->gameover = 3;
    }
    if (GameStateManager* state = GameStateManager::instance.get()) state->ClearGameStateNew();
}

void CanvasMainGame::OpenBonusPanel(bool isClearAll, int hats) {
    // The bonus panel shows the clear-all banner when isClearAll; it reads it from here.
    bonusIsClearAll = isClearAll;
    GameObject* panel = OpenPanel("Prefab/Canvas/Bonus/CanvasBonus");
    GameController* gc = GameController::instance.get();
    if (gc) gc->UpdateNumberOfMagicHat(hats);
    if (panel == nullptr) HandBackWithoutBonusPanel();
}

void CanvasMainGame::HandBackWithoutBonusPanel() {
    // What the bonus panel does when it closes, for a build without it.
    GameController* gc = GameController::instance.get();
    if (gc == nullptr) return;
    gc->canCallEffect1000Score = false;
    gc->UpdateTextNumOfMagicHat();
    gc->EnableTouch();
    EnableButtonInteraction();
    if (Board* board = Board::instance.get()) board->GenerateNewShape(true);
}

void CanvasMainGame::PlayEffect1000Score() { OpenBonusPanel(false, 1); }
void CanvasMainGame::PlayEffectBonusClearAll() { OpenBonusPanel(false, 1); }
void CanvasMainGame::PlayEffectClearAllWith1000Score() { OpenBonusPanel(true, 2); }

void CanvasMainGame::CallAnimationWatchRewardAds() {
    if (prefabPanelGift == nullptr) return;
    GameObject* finalPanel = nullptr;
    for (GameObject* child : gameObject().parent() ? gameObject().parent()->children() : std::vector<GameObject*>{})
        if (child->name().starts_with("CanvasGameOver")) finalPanel = child;
    GameObject* parent = finalPanel ? finalPanel->parent() : gameObject().parent();
    // The gift panel takes its value from here when it starts.
    giftValue = engine().random().Range(1, 4);
    engine().Instantiate(*prefabPanelGift, parent);
}

void CanvasMainGame::SpawnParticle(const char* path, GameObject* under, Vec3 at, float lifetime) {
    GameObject* particle = engine().Instantiate(path, under);
    if (particle == nullptr) return;
    particle->transform().SetPosition(at);
    engine().Destroy(*particle, lifetime);
}

void CanvasMainGame::CreateParticleBeatBestScore() {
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
    const Vec3 at = button->transform().position() + Vec3{0, 0.2f, 0};
    SpawnParticle("Prefabs/particle_star_magichat", gameObject().parent(), at, 3.0f);
}

Routine CanvasMainGame::TakeSnapshot(int /*width*/, int /*height*/) {
    co_await EndOfFrame();
    const float w = engine().screen().width();
    const float h = engine().screen().height();
    const float ratio = 1024.0f / h;
    const float c = ratio * w > 576.0f ? h / 1024.0f : w / 576.0f;
    const int side = static_cast<int>(510.0f * c);
    engine().log().Log(std::to_string(side));
    snapshotSide = side;
}

void CanvasMainGame::InitProgressBarValue(int score) { rankScore = score; }
void CanvasMainGame::UpdateValueProgressBar(int points) { rankScore += points; }

}  // namespace zubo
