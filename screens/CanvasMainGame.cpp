/*
 * Carries out what the session asks to have shown and turns button presses into calls on the turn,
 * the saves and the panels. Panels are opened through OpenPanel, which links each one back to this
 * display and to the turn; when a panel has no template, the game-over, bonus and ranking paths do
 * the panel's closing work themselves so that play is never left waiting. The scene references are
 * looked up at each use and may be null, in which case that part is skipped. The board snapshot
 * runs in two steps: TakeSnapshot draws or plans it at the end of a frame, and BoardPicture
 * finishes a plan on the first request.
 */
#include "screens/CanvasMainGame.h"

#include "board/Board.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "screens/BoardSnapshot.h"
#include "screens/CanvasBonus.h"
#include "screens/CanvasPause.h"
#include "screens/CanvasShowRanking.h"
#include "screens/CanvasSocialGift.h"
#include "screens/NotificationBoardManager.h"
#include "screens/RankBar.h"
#include "screens/ScoreLabel.h"
#include "services/AudioManager.h"
#include "services/FirebaseLogEvent.h"
#include "services/PlayerPrefsKey.h"
#include "session/GameController.h"
#include "session/GameStateManager.h"
#include "session/MagicHatManager.h"
#include "session/Turn.h"
#include "shapes/SpawnManager.h"

#include <string_view>

namespace zubo {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudioButton1();
}

}  // namespace

void CanvasMainGame::Start() {
    // The pause panel is made once, up front, and kept inactive; ButtonPause only has to wake it.
    // Without its template panelPause stays null, and a press still stops the turn and saves.
    GameObject* pause = OpenPanel("Prefab/Canvas/CanvasPause");
    if (pause) {
        pause->SetActive(false);
        panelPause = Ref<GameObject>(pause);
    }
    // When the template is missing the pointer stays null, and CallAnimationWatchRewardAds then
    // does nothing.
    if (engine().resources().HasTemplate("Prefab/Canvas/Gift/CanvasSocialGift"))
        prefabPanelGift = engine().resources().FindTemplate("Prefab/Canvas/Gift/CanvasSocialGift");
    Preferences& prefs = engine().preferences();
    // ButtonMagicHat sets this flag when it offers the hat purchase. If it is still 1 when the
    // display starts, the offer is opened again, and the flag is cleared so that this happens
    // once.
    if (prefs.GetInt(PlayerPrefsKey::KEY_REOPEN, 0) == 1) {
        if (Turn* turn = SessionTurn()) turn->PanelOpened();
        OpenPanel("Prefab/Canvas/CanvasBuyMagicHat");
        prefs.SetInt(PlayerPrefsKey::KEY_REOPEN, 0);
    }
    if (GameObject* top = imgTopPanel.get()) top->transform().SetLocalPosition({0, 40, 0});
}

GameObject* CanvasMainGame::OpenPanel(const char* templatePath) {
    // Panels that are not part of this build yet are skipped quietly: the caller goes on as if
    // the player had dismissed them.
    if (!engine().resources().HasTemplate(templatePath)) return nullptr;
    GameObject* panel = engine().Instantiate(templatePath, gameObject().parent());
    if (panel == nullptr) return nullptr;
    // The links are set right after the panel is made, so its own code can reach the display and
    // the turn. A panel without a CanvasGame component is still returned, just not linked.
    if (CanvasGame* opened = panel->GetComponent<CanvasGame>()) {
        opened->display = this;
        if (const GameController* gc = session.get()) opened->turn = gc->turn;
    }
    return panel;
}

std::vector<std::string> CanvasMainGame::LivePanels() const {
    std::vector<std::string> names;
    GameObject* parent = gameObject().parent();
    if (parent == nullptr) return names;
    for (GameObject* child : parent->children()) {
        // The display is a child of the same parent and must not list itself; inactive panels do
        // not count as open.
        if (child == &gameObject() || !child->activeInHierarchy()) continue;
        // Between pauses the pause panel waits off-screen; it is not open.
        if (const CanvasPause* pause = child->GetComponent<CanvasPause>(); pause && !pause->isShown()) continue;
        std::string name = child->name();
        // A name such as "CanvasPause(Clone)" has 18 characters; taking off the 7 of the suffix
        // leaves "CanvasPause". Names without the suffix are kept whole.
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
    // Without a main camera the pixel position is returned as it is. The depth is set to zero in
    // both cases, so the result lies in the z = 0 plane.
    Vec3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y}) : screen;
    world.z = 0;
    return world;
}

std::optional<Vec3> CanvasMainGame::MagicHatButtonOnScreen() const {
    const Button* button = buttonMagicHat.get();
    // Unlike MagicHatButtonWorld, which answers a zero position, this tells the caller plainly
    // that there is no button.
    if (button == nullptr) return std::nullopt;
    return button->transform().position();
}

void CanvasMainGame::ShowScore(int score, bool roll) {
    if (ScoreLabel* label = labelScore.get()) label->SetNumber(score, roll);
}

void CanvasMainGame::ShowBestScore(int bestScore, bool roll) {
    if (ScoreLabel* label = labelBestScore.get()) label->SetNumber(bestScore, roll);
}

void CanvasMainGame::StartRankBar(int score) {
    if (RankBar* bar = rankBar.get()) bar->InitProgressBarValue(score);
}

void CanvasMainGame::UpdateValueProgressBar(int _score) {
    if (RankBar* bar = rankBar.get()) bar->UpdateValueProgressBar(_score);
}

void CanvasMainGame::SetButtonsInteractable(bool on) {
    if (on)
        EnableButtonInteraction();
    else
        DisableButtonInteraction();
}

void CanvasMainGame::TakeBoardSnapshot() {
    const Vec2 size = engine().screen().size();
    StartRoutine(TakeSnapshot(static_cast<int>(size.x), static_cast<int>(size.y)));
}

void CanvasMainGame::ButtonPause() {
    PlayButtonSound();
    DestroyHand();
    // The panel is activated before ShowPanelMain, which marks it as shown. On the first pause its
    // Start comes later, sees that mark and leaves the panel open instead of hiding it.
    if (GameObject* pause = panelPause.get()) {
        pause->SetActive(true);
        if (CanvasPause* panel = pause->GetComponent<CanvasPause>()) panel->ShowPanelMain();
    }
    if (Turn* turn = SessionTurn()) {
        // The turn is told that a panel is open, and the game is saved in case the player does not
        // come back from the pause. Without a turn neither happens.
        turn->PanelOpened();
        if (GameStateManager* state = session ? session->saves.get() : nullptr) state->SaveGameStateNew();
    }
    FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), "pause_game");
}

void CanvasMainGame::ButtonMagicHat() {
    PlayButtonSound();
    DestroyHand();
    MagicHatManager* hats = MagicHatManager::instance.get();
    // A missing hat manager is treated like an empty stock: the player gets the purchase offer.
    // With at least one hat, the hint hand is drawn instead.
    if (hats == nullptr || hats->GetNumOfMagicHat() <= 0) {
        if (GameStateManager* state = session ? session->saves.get() : nullptr) state->SaveGameStateNew();
        if (Turn* turn = SessionTurn()) turn->PanelOpened();
        OpenPanel("Prefab/Canvas/CanvasBuyMagicHat");
        // Remembered in the preferences so that the next Start can bring the offer back. It is set
        // even when OpenPanel found no template.
        engine().preferences().SetInt(PlayerPrefsKey::KEY_REOPEN, 1);
    } else {
        DrawHand();
    }
    FirebaseLogEvent::CallFirebaseLogEvent(engine().log(), "button_magic_hat");
}

void CanvasMainGame::DrawHand() {
    // At most one hand exists at a time. Clearing the old one first also ends its endless
    // animation, which shares the id used below.
    DestroyHand();
    GameObject* made = engine().Instantiate("Prefab/Hand");
    if (made == nullptr) return;
    hand = Ref<GameObject>(made);
    made->transform().SetPosition({0, 0, -9});
    // The picture sits on the first child while the root is what moves. Without that child or its
    // renderer the hand still travels, only without the fades.
    SpriteRenderer* finger =
        made->children().empty() ? nullptr : made->children().front()->GetComponent<SpriteRenderer>();
    // Starts fully transparent, so that the first fade-in has something to do.
    if (finger) finger->SetColor(Color(1, 1, 1, 0));

    const GameController* gc = session.get();
    const SpawnManager* trays = gc ? gc->spawnManager.get() : nullptr;
    // The hand sets out from a shape waiting on its mold, or from the world origin when there is
    // none. Both ends are read once here, so a shape or button that moves later does not change
    // the path.
    const GameObject* from = trays ? trays->GetAnyShapeOnMold() : nullptr;
    const Vec3 start = from ? from->transform().position() : Vec3{};
    const Vec3 end = MagicHatButtonWorld();
    TweenEngine& tweens = engine().tweens();
    Transform& t = made->transform();
    Sequence& loop = tweens.NewSequence();
    // Each round begins by putting the hand back at the start, because the move leaves it at the
    // button. One round lasts 3 seconds: 1 to fade in, 1.5 to travel and 0.5 to fade out; without
    // a renderer only the 1.5 remain.
    loop.AppendCallback([&t, start] { t.SetPosition({start.x, start.y, -9}); });
    if (finger) loop.Append(tweens.Fade(*finger, 1.0f, 1.0f));
    loop.Append(tweens.Move(t, {end.x, end.y, -9}, 1.5f));
    if (finger) loop.Append(tweens.Fade(*finger, 0.0f, 0.5f));
    // The loop has no end of its own. DestroyHand stops it through this id, so the two strings
    // must stay the same.
    loop.SetEase(Ease::OutCirc).SetLoops(Tween::kInfiniteLoops, LoopType::Restart).SetId("hand_anim");
    loop.SetTarget(*made);
}

void CanvasMainGame::DestroyHand() {
    // The animation is stopped before the object goes, since its callback holds a reference to the
    // hand's transform. Calling this with no hand on screen does no harm, and callers rely on
    // that.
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
    const GameController* gc = session.get();
    // In tutorial mode the count label is left untouched, whatever number is passed.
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
    // An opened panel does the ending itself. Otherwise the session is marked here as no longer
    // playing and at its final stage, and the saved state is cleared so that a finished game is
    // not resumed.
    if (OpenPanel("Prefab/Canvas/CanvasGameOver")) return;
    // What the final panel does when it opens: the game is over for good.
    if (GameController* gc = session.get()) {
        gc->isPlaying = false;
        gc->gameover = GameOverStage::Final;
    }
    if (GameStateManager* state = session ? session->saves.get() : nullptr) state->ClearGameStateNew();
}

// Gives null when either the session or its turn is gone; callers test the result once instead of
// both links.
Turn* CanvasMainGame::SessionTurn() const {
    const GameController* gc = session.get();
    return gc ? gc->turn.get() : nullptr;
}

void CanvasMainGame::OpenGameOverPanel(GameOverStage stage) {
    switch (stage) {
        case GameOverStage::HatOffer: ShowPanelGameoverAsk(); break;
        case GameOverStage::VideoOffer: ShowPanelGameoverAds(); break;
        // Any stage other than the two offers ends the game, so a newly added stage would land
        // here until it gets its own case.
        default: ShowPanelGameoverFinal(); break;
    }
}

bool CanvasMainGame::ShowBanner(const PlacementScore::Texts& texts, ZuboConst::NotificationType type) {
    NotificationBoardManager* shown = banner.get();
    // The return value tells the session whether a banner was really started, so it need not count
    // on one that does not exist.
    if (shown == nullptr) return false;
    shown->ShowPlacement(texts, type);
    return true;
}

void CanvasMainGame::OpenBonusPanel(bool twoPasses, int hats) {
    GameObject* panel = OpenPanel(CanvasBonus::kTemplatePath);
    // Set in the frame the panel is made, before it starts.
    if (CanvasBonus* bonus = panel ? panel->GetComponent<CanvasBonus>() : nullptr) bonus->isClearAll = twoPasses;
    // The hats are passed on whether or not a panel opened. This comes before the hand-back, which
    // refreshes the count text and must see the new number.
    if (GameController* gc = session.get()) gc->UpdateNumberOfMagicHat(hats);
    if (panel == nullptr) HandBackWithoutBonusPanel();
}

void CanvasMainGame::HandBackWithoutBonusPanel() {
    // What the bonus panel does when it closes, for a build without it.
    GameController* gc = session.get();
    if (gc == nullptr) return;
    gc->UpdateTextNumOfMagicHat();
    if (Turn* turn = gc->turn.get()) turn->BonusClosed();
}

void CanvasMainGame::OpenRankPopUp() {
    GameObject* panel = OpenPanel(CanvasShowRanking::kTemplatePath);
    CanvasShowRanking* ranking = panel ? panel->GetComponent<CanvasShowRanking>() : nullptr;
    // A panel that lacks the CanvasShowRanking component is handled like one that was never made,
    // as there is nothing to give the picture to.
    if (ranking == nullptr) {
        HandBackWithoutRankingPanel();
        return;
    }
    ranking->SetImage();
}

void CanvasMainGame::HandBackWithoutRankingPanel() {
    // The opener locks touch right after asking for the panel: hand back once it has.
    Invoke("HandBackWithoutRankingPanel", 0.0f, [this] {
        // The session is looked up again when the call runs, not when it was scheduled, because it
        // may have changed by then.
        const GameController* gc = session.get();
        if (Turn* turn = gc ? gc->turn.get() : nullptr) turn->RankPopUpClosed();
    });
}

// A single bonus plays one pass and brings one hat. When the cleared board and the 1000 points
// come together, the first argument becomes true, which ends up in the panel's isClearAll, and two
// hats are given.
void CanvasMainGame::PlayEffect1000Score() { OpenBonusPanel(false, 1); }
void CanvasMainGame::PlayEffectBonusClearAll() { OpenBonusPanel(false, 1); }
void CanvasMainGame::PlayEffectClearAllWith1000Score() { OpenBonusPanel(true, 2); }

void CanvasMainGame::CallAnimationWatchRewardAds() {
    if (prefabPanelGift == nullptr) return;
    GameObject* finalPanel = nullptr;
    for (GameObject* child : gameObject().parent() ? gameObject().parent()->children() : std::vector<GameObject*>{})
        if (child->name().starts_with("CanvasGameOver")) finalPanel = child;
    GameObject* parent = finalPanel ? finalPanel->parent() : gameObject().parent();
    GameObject& panel = engine().Instantiate(*prefabPanelGift, parent);
    if (CanvasSocialGift* gift = panel.GetComponent<CanvasSocialGift>()) {
        gift->display = this;
        gift->giftValue = engine().random().Range(1, 4);
    }
}

float CanvasMainGame::PixelsPerWorldUnit() {
    const Camera* camera = Camera::Main();
    // The fallback of 1 keeps effects at their own scale and avoids dividing by zero. Otherwise
    // twice the orthographic size is the visible height: 1280 pixels at size 5 give 1280 / 10 =
    // 128 pixels per unit.
    if (camera == nullptr || camera->orthographicSize <= 0) return 1.0f;
    return static_cast<float>(camera->pixelHeight()) / (2.0f * camera->orthographicSize);
}

// Plays a one-off effect and schedules its removal after the given lifetime in seconds, so callers
// keep no reference. An unknown template is skipped.
void CanvasMainGame::SpawnParticle(const char* path, GameObject* under, Vec3 at, float lifetime) {
    GameObject* particle = engine().Instantiate(path, under);
    if (particle == nullptr) return;
    particle->transform().SetPosition(at);
    // The effects are made in world units; here they play among the controls, in screen pixels.
    std::vector<ParticleSystem*> systems;
    particle->GetComponentsInChildren(systems, true);
    const float scale = PixelsPerWorldUnit();
    // Each particle system in the effect is scaled, nested ones included; one left out would play
    // at a fraction of the size of the rest.
    for (ParticleSystem* system : systems) system->Scale(scale);
    engine().Destroy(*particle, lifetime);
}

void CanvasMainGame::CreateParticleBeatBestScore() {
    // The sound does not depend on the label: without a label it still plays, only the particles
    // are missing.
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioMystery);
    if (ScoreLabel* label = labelBestScore.get())
        SpawnParticle("Prefabs/particle_best_score", label->gameObject().parent(), label->transform().position(), 5.0f);
}

void CanvasMainGame::CreateParticleBonusScore() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayAudio(audio->audioMystery);
    // The same effect as for a beaten best score, but placed on the running score's label.
    if (ScoreLabel* label = labelScore.get())
        SpawnParticle("Prefabs/particle_best_score", label->gameObject().parent(), label->transform().position(), 5.0f);
}

void CanvasMainGame::PlayEffectMagicHat() {
    const Button* button = buttonMagicHat.get();
    if (button == nullptr) return;
    // The offset is given in world units and turned into pixels, so it keeps its proportion on any
    // screen. At 128 pixels per unit it lifts the stars 25.6 pixels above the button's position.
    const Vec3 at = button->transform().position() + Vec3{0, 0.2f * PixelsPerWorldUnit(), 0};
    SpawnParticle("Prefabs/particle_star_magichat", gameObject().parent(), at, 3.0f);
}

Routine CanvasMainGame::TakeSnapshot(int /*width*/, int /*height*/) {
    // The rest waits for the end of the frame, so the session and board are read as they stand
    // then, not as they were when the snapshot was asked for.
    co_await EndOfFrame();
    const Vec2 screen = engine().screen().size();
    const int side = BoardSnapshot::Side(screen);
    engine().log().Log(std::to_string(side));
    // Stored before the checks below, so the side is known even when no picture can be taken.
    snapshotSide = side;
    const Camera* camera = Camera::Main();
    const GameController* gc = session.get();
    const Board* board = gc ? gc->playBoard.get() : nullptr;
    if (camera == nullptr || board == nullptr) {
        engine().log().Log("No camera or board to take the snapshot from");
        co_return;
    }
    // The board's parent holds the sum labels beside the slots too.
    const GameObject* parent = board->gameObject().parent();
    const Rect area = BoardSnapshot::Area(parent ? *parent : board->gameObject());
    // Drops a plan left from an earlier game over. Otherwise BoardPicture would later draw that
    // old board over the new picture.
    pendingSnapshot_ = {};
    Graphics& graphics = engine().graphics();
    // A GPU draws it in no time; the software rasterizer only once the card asks for it.
    DeferredPicture planned =
        graphics.drawsInSoftware() ? BoardSnapshot::Plan(graphics, *camera, area, side) : DeferredPicture{};
    // Once planned, the image keeps its previous sprite until BoardPicture is called, so the
    // sprite should be fetched through that method. An empty plan, which is also what hardware
    // drawing gets, falls through to drawing at once.
    if (!planned.empty()) {
        pendingSnapshot_ = std::move(planned);
        co_return;
    }
    auto picture = BoardSnapshot::Take(graphics, *camera, area, side);
    if (Image* image = textImg.get()) image->SetSprite(std::move(picture));
}

std::shared_ptr<const Sprite> CanvasMainGame::BoardPicture() {
    Image* image = textImg.get();
    if (image == nullptr) return nullptr;
    // The costly drawing happens on the first request only. The plan is then cleared, and later
    // calls return the sprite already set. Without an image the plan stays pending and the caller
    // gets null.
    if (!pendingSnapshot_.empty()) {
        image->SetSprite(BoardSnapshot::Finish(engine().graphics(), pendingSnapshot_));
        pendingSnapshot_ = {};
    }
    return image->sprite();
}

}  // namespace zubo
