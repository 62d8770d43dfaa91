/*
 * Runs a pause panel that is kept between pauses and slides in and out of view. ShowPanelMain
 * clears what an earlier slide left behind and makes the overlay respond; resuming, restarting and
 * tapping the overlay all close through SlideOut and differ in the end step, which runs once the
 * panel is away. The shown_ flag holds from ShowPanelMain until EndHide and decides whether Start
 * hides the panel and how the back key is taken. The switches keep no state of their own: each
 * press flips the setting in its service, and InitButton reads it back.
 */
#include "screens/CanvasPause.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "services/AudioManager.h"
#include "services/FirebaseRemoteConfig.h"
#include "session/GameController.h"
#include "session/GameStateManager.h"
#include "session/Turn.h"

namespace zubo {

namespace {

constexpr Color kToggleOn{0.36f, 0.72f, 0.36f, 1.0f};
constexpr Color kToggleOff{0.62f, 0.6f, 0.58f, 1.0f};
constexpr float kToggleY = -175.0f;
constexpr float kToggleSide = 92.0f;

AudioManager* Audio() { return AudioManager::instance.get(); }

// Puts two buttons at the same spot, one for each state, with a shared caption 66 below their
// centre, at -241. ShowPair later leaves just one of them active, so they never compete for a
// press.
void Toggle(PanelBuilder& build, GameObject& box, float x, const char* caption, const char* iconOn, const char* iconOff,
            Ref<Button>& on, Ref<Button>& off, const char* onName, const char* offName, std::function<void()> pressOn,
            std::function<void()> pressOff) {
    // "ButtonSoundOn" shows while the sound is on; pressing it turns the sound off.
    on = &build.IconButton(box, onName, iconOn, kToggleOn, kToggleSide, {x, kToggleY}, std::move(pressOn));
    off = &build.IconButton(box, offName, iconOff, kToggleOff, kToggleSide, {x, kToggleY}, std::move(pressOff));
    build.Label(box, std::string("Caption") + onName, PanelServices::Text(caption), 22, {140, 30}, {x, kToggleY - 66});
}

}  // namespace

void CanvasPause::RegisterTemplate(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasPause& panel = root.AddComponent<CanvasPause>();
        PanelBuilder build(root);
        GameObject& main = build.Frame(panel, {500, 640});
        GameObject& box = build.Box(main, "Box", {500, 620}, {0, 0}).gameObject();
        build.Ribbon(box, PanelServices::Text("zubo_pause_title"), 300);
        build.PillButton(box, "ButtonResume", PanelPictures::kButtonGreen, PanelServices::Text("zubo_pause_resume"),
                         {360, 92}, {0, 170}, [&panel] { panel.ButtonResume(); });
        build.PillButton(box, "ButtonRestart", PanelPictures::kButtonOrange, PanelServices::Text("zubo_pause_restart"),
                         {360, 80}, {0, 65}, [&panel] { panel.ButtonRestart(); });
        build.PillButton(box, "ButtonHome", PanelPictures::kButtonBlue, PanelServices::Text("zubo_pause_home"),
                         {360, 80}, {0, -35}, [&panel] { panel.ButtonHome(); });
        Toggle(
            build, box, -140, "zubo_pause_sound", PanelPictures::kIconSoundOn, PanelPictures::kIconSoundOff,
            panel.buttonSoundOn, panel.buttonSoundOff, "ButtonSoundOn", "ButtonSoundOff",
            [&panel] { panel.ButtonSoundOn(); }, [&panel] { panel.ButtonSoundOff(); });
        Toggle(
            build, box, 0, "zubo_pause_music", PanelPictures::kIconMusicOn, PanelPictures::kIconMusicOff,
            panel.buttonMusicOn, panel.buttonMusicOff, "ButtonMusicOn", "ButtonMusicOff",
            [&panel] { panel.ButtonMusicOn(); }, [&panel] { panel.ButtonMusicOff(); });
        Toggle(
            build, box, 140, "zubo_pause_vibrate", PanelPictures::kIconCheck, PanelPictures::kIconClose,
            panel.buttonVibrateOn, panel.buttonVibrateOff, "ButtonVibrateOn", "ButtonVibrateOff",
            [&panel] { panel.ButtonVibrateOn(); }, [&panel] { panel.ButtonVibrateOff(); });
    });
}

void CanvasPause::Start() {
    // The display may have shown the panel before its first frame; then it stays.
    if (shown_) return;
    StartPositions();
    TapToHidePanel();
    // Moved out of view at once, without a slide, so that the first pause has somewhere to slide
    // in from.
    if (GameObject* content = panelMain.get()) content->transform().SetPosition(hidePos);
    SetOverlayTarget(false);
    InitButton();
    // From here on the object sleeps until the display activates it for a pause.
    gameObject().SetActive(false);
}

void CanvasPause::Update() {
    if (!engine().input().backKeyDown()) return;
    // Off-screen the panel still hears the key, but must not hand touch back during a game over
    // or another panel.
    const GameController* gc = Session();
    // A shown panel takes the back key whatever the session's state. A hidden one takes it only
    // while the game is playing or when there is no session.
    if (!shown_ && gc != nullptr && !gc->isPlaying) return;
    ButtonResume();
}

// Matches the three button pairs to the current settings. A missing session or audio service
// counts as on. It runs again after each toggle and at each pause, so a setting changed elsewhere
// is picked up too.
void CanvasPause::InitButton() {
    const GameController* gc = Session();
    ShowPair(buttonVibrateOn.get(), buttonVibrateOff.get(), gc == nullptr || gc->CheckCanVibrate());
    const AudioManager* audio = Audio();
    ShowPair(buttonSoundOn.get(), buttonSoundOff.get(), audio == nullptr || audio->CheckSoundIsOn() == 1);
    ShowPair(buttonMusicOn.get(), buttonMusicOff.get(), audio == nullptr || audio->CheckBGMusicIsOn() == 1);
}

void CanvasPause::ShowPair(Button* on, Button* off, bool isOn) {
    // Exactly one of the two is active afterwards; a missing button is skipped without affecting
    // the other.
    if (on) on->gameObject().SetActive(isOn);
    if (off) off->gameObject().SetActive(!isOn);
}

void CanvasPause::SetOverlayTarget(bool on) {
    GameObject* overlay = panelBgr.get();
    if (overlay == nullptr) return;
    if (UIRect* rect = overlay->GetComponent<UIRect>()) rect->raycastTarget = on;
    // A script's tap finds the overlay by its button; off-screen it must not answer.
    if (Button* button = overlay->GetComponent<Button>()) button->interactable = on;
}

void CanvasPause::ShowPanelMain() {
    // Set before anything else, since a Start that runs after this call must find it and leave the
    // panel on screen.
    shown_ = true;
    // A pause during the slide-out takes over from it.
    if (GameObject* content = panelMain.get()) engine().tweens().Kill(content->transform());
    if (GameObject* overlay = panelBgr.get())
        if (Image* image = overlay->GetComponent<Image>()) engine().tweens().Kill(*image);
    // A slide-out stopped halfway has not reached EndHide, so this flag may still be set. Left
    // that way, SlideOut would return at once and the panel could not be closed.
    isPressedBackButton = false;
    StartPositions();
    // Shown before its first frame, the panel has not registered its overlay yet.
    TapToHidePanel();
    InitButton();
    CanvasGame::ShowPanelMain();
    PanelServices::Whoosh();
    // Start and EndHide switch the overlay off; without this line a tap beside the box would do
    // nothing.
    SetOverlayTarget(true);
}

void CanvasPause::TapToHidePanel() {
    SetOverlayTap([this] { HidePanelMainAfterTapOverlay(); });
}

void CanvasPause::SlideOut(const std::function<void()>& endStep) {
    // The first request wins, and a later one is dropped together with its end step. Pressing
    // restart while a resume is still sliding out therefore just resumes.
    if (isPressedBackButton) return;
    isPressedBackButton = true;
    PanelServices::Whoosh();
    GameObject* content = panelMain.get();
    // The end step hangs on the finished slide, so play is not handed back while the box still
    // covers the board.
    if (content != nullptr)
        engine()
            .tweens()
            .Move(content->transform(), hidePos, kSlideSeconds)
            .SetEase(transitionInType)
            .OnComplete([this, endStep] { EndHide(endStep); });
    // The overlay fades over the same time as the slide, so both are gone together.
    if (GameObject* overlay = panelBgr.get())
        if (Image* image = overlay->GetComponent<Image>()) engine().tweens().Fade(*image, 0.0f, kSlideSeconds);
    // With no content there is no slide to wait for. The end step runs right away, or the turn
    // would never hear that the panel closed.
    if (content == nullptr) EndHide(endStep);
}

void CanvasPause::EndHide(const std::function<void()>& endStep) {
    // All flags are settled before the end step, which may hand play back or restart the game and
    // should find the panel fully closed.
    SetOverlayTarget(false);
    isPressedBackButton = false;
    shown_ = false;
    endStep();
}

void CanvasPause::HidePanelMain() {
    SlideOut([this] { DidHidePanelMain(); });
}

void CanvasPause::DidHidePanelMain() {
    // The panel is kept for the next pause.
    if (Turn* t = PlayTurn()) t->PanelClosed();
}

void CanvasPause::HidePanelMainAfterTapOverlay() {
    SlideOut([this] {
        if (Turn* t = PlayTurn()) t->PanelClosed();
    });
}

void CanvasPause::HidePanelMainWhenRestart() {
    SlideOut([this] {
        // The restart waits for the slide, and the session is looked up only then. This path does
        // not call PanelClosed on the turn, as RestartGame takes over.
        if (GameController* gc = Session()) gc->RestartGame();
    });
}

void CanvasPause::ButtonBack() { ButtonResume(); }

void CanvasPause::ButtonResume() {
    PanelServices::Click();
    // This only begins the slide; the turn gets play back later, in DidHidePanelMain. The click
    // and the logged event do not wait for it, and a repeated press brings them again without a
    // second slide.
    HidePanelMain();
    PanelServices::Event(engine(), "button_resume");
}

void CanvasPause::ButtonRestart() {
    // The chance of a full-screen ad comes first, with its own remote percentage for replays, and
    // the restart goes ahead whatever comes of it.
    PanelServices::InterstitialChance(engine(), FirebaseRemoteConfig::intersReplayPercent);
    PanelServices::Click();
    HidePanelMainWhenRestart();
    PanelServices::Event(engine(), "button_restart");
}

void CanvasPause::ButtonHome() {
    PanelServices::InterstitialChance(engine(), FirebaseRemoteConfig::intersHomePercent);
    // Saved before the scene is left, while the session can still be reached. The panel does not
    // slide out here and the turn is not told, since loading Home replaces the scene.
    if (GameStateManager* state = Session() ? Session()->saves.get() : nullptr) state->SaveGameStateNew();
    PanelServices::Click();
    PanelServices::LoadScene(engine(), "Home");
    PanelServices::Event(engine(), "button_home");
}

void CanvasPause::ButtonSoundOn() {
    PanelServices::Click();
    // The on and off handlers make the same toggle call. That works because only the button for
    // the current state is active, so a press always means the opposite state.
    if (AudioManager* audio = Audio()) audio->ToggleSound();
    InitButton();
    PanelServices::Event(engine(), "button_sound_on");
}

void CanvasPause::ButtonSoundOff() {
    PanelServices::Click();
    if (AudioManager* audio = Audio()) audio->ToggleSound();
    InitButton();
    PanelServices::Event(engine(), "button_sound_off");
}

void CanvasPause::ButtonMusicOn() {
    PanelServices::Click();
    // Music has a switch of its own in the audio service, so it can be silent while sounds still
    // play.
    if (AudioManager* audio = Audio()) audio->ToggleBackgroundMusic();
    InitButton();
    PanelServices::Event(engine(), "button_music_on");
}

void CanvasPause::ButtonMusicOff() {
    PanelServices::Click();
    if (AudioManager* audio = Audio()) audio->ToggleBackgroundMusic();
    InitButton();
    PanelServices::Event(engine(), "button_music_off");
}

void CanvasPause::ButtonVibrateOn() {
    PanelServices::Click();
    // Vibration is kept by the session and not by the audio service. Without a session nothing is
    // flipped, and InitButton goes on showing the "on" button.
    if (GameController* gc = Session()) gc->ToggleVibrate();
    InitButton();
    PanelServices::Event(engine(), "button_vibrate_on");
}

void CanvasPause::ButtonVibrateOff() {
    PanelServices::Click();
    if (GameController* gc = Session()) gc->ToggleVibrate();
    InitButton();
    PanelServices::Event(engine(), "button_vibrate_off");
}

}  // namespace zubo
