/*
 * Builds the settings panel and turns its presses into calls on the audio, background, share and
 * ads services. The registered template creates the widgets and stores them in the panel's refs;
 * Start then fills in what depends on saved or remote state. The switches keep no state of their
 * own: a press changes the service, and the matching set-up method reads the service again to
 * choose which half of a pair shows. A share runs on timers, with the gift for a network's first
 * share opening before the banner returns. Closing goes through HidePanelMain, which lets only the
 * first request through.
 */
#include "screens/CanvasSetting.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/CanvasBackground.h"
#include "screens/CanvasSocialGift.h"
#include "screens/MoreGamesContainer.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "services/AdsControl.h"
#include "services/AudioManager.h"
#include "services/BuildSettings.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/PlayerPrefsKey.h"
#include "services/ShareLinks.h"

#include <functional>

namespace zubo {

namespace {

constexpr Vec2 kBoxSize{500, 800};
constexpr Color kToggleOn{0.36f, 0.72f, 0.36f, 1.0f};
constexpr Color kToggleOff{0.62f, 0.6f, 0.58f, 1.0f};
constexpr Color kThemeDay{0.98f, 0.7f, 0.22f, 1.0f};
constexpr Color kThemeNight{0.3f, 0.36f, 0.6f, 1.0f};
constexpr float kToggleY = 225.0f;
constexpr float kToggleSide = 92.0f;
constexpr float kGiftDelay = 0.2f;
// Longer than kGiftDelay, so after a first share the gift panel is opened at 0.2 s and the banner
// is asked for at 0.4 s.
constexpr float kBannerDelay = 0.4f;

AudioManager* Audio() { return AudioManager::instance.get(); }

// Places both halves of a switch on the same spot, so ShowPair has to hide one of them before the
// panel is usable. The caption belongs to the pair, not to a half, and stays put when they swap;
// its height is 225 - 66 = 159.
void Pair(PanelBuilder& build, GameObject& box, float x, const std::string& caption, const char* iconOn,
          const char* iconOff, Color baseOn, Color baseOff, Ref<Button>& on, Ref<Button>& off, const char* onName,
          const char* offName, std::function<void()> pressOn, std::function<void()> pressOff) {
    on = &build.IconButton(box, onName, iconOn, baseOn, kToggleSide, {x, kToggleY}, std::move(pressOn));
    off = &build.IconButton(box, offName, iconOff, baseOff, kToggleSide, {x, kToggleY}, std::move(pressOff));
    // The object's name is built from the on half alone, for example "CaptionButtonSoundOn".
    build.Label(box, std::string("Caption") + onName, caption, 22, {150, 30}, {x, kToggleY - 66});
}

// One share offer: the network's button and, beside it, the hats its first share gives.
GameObject& ShareOffer(PanelBuilder& build, GameObject& box, const char* name, const char* operation, const char* icon,
                       const std::string& caption, float y, Ref<Text>& reward, std::function<void()> press) {
    // The inset is the parent of the button and the reward, so switching this one object off
    // removes the whole offer. That is why it is what the function returns.
    GameObject& offer = build.Picture(box, name, PanelPictures::kInset, {440, 96}, {0, y}).gameObject();
    if (Image* inset = offer.GetComponent<Image>()) inset->SetType(Image::Type::Sliced);
    Button& button =
        build.PillButton(offer, operation, PanelPictures::kButtonBlue, caption, {270, 76}, {-70, 0}, std::move(press));
    // The pill's own caption is found by its object name and moved 22 to the right, leaving room
    // for the icon at -100. If the child had another name, the text would stay centred under the
    // icon with no error.
    if (GameObject* label = button.gameObject().FindChild("Caption"))
        if (UIRect* rect = label->GetComponent<UIRect>()) rect->SetAnchoredPosition({22, 2});
    build.Picture(button.gameObject(), "Icon", icon, {44, 44}, {-100, 0});
    build.Picture(offer, "Hat", PictureBank::kMagicHatPath, {56, 56}, {110, 0}).SetPreserveAspect(true);
    // "+0" only holds the place until UpdateTextSocialReward writes the configured amount through
    // the ref stored below.
    Text& amount = build.Label(offer, "Reward", "+0", 34, {80, 56}, {170, 0});
    amount.SetBold(true);
    reward = &amount;
    return offer;
}

}  // namespace

Ref<CanvasSetting> CanvasSetting::instance;

// The builder runs on a new root and leaves the panel wired but not yet set to the player's state.
// The press handlers capture the panel by reference, so they may run only while that component
// lives; their buttons sit under the same root.
void CanvasSetting::RegisterTemplate(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasSetting& panel = root.AddComponent<CanvasSetting>();
        PanelBuilder build(root);
        GameObject& main = build.Frame(panel, kBoxSize);
        GameObject& box = build.Box(main, "Box", kBoxSize, {0, 0}).gameObject();
        build.Ribbon(box, PanelServices::Text("zubo_setting_title"), 380);
        // Sound, music and theme take three columns at x -150, 0 and 150, on the same height.
        Pair(
            build, box, -150, PanelServices::Text("zubo_pause_sound"), PanelPictures::kIconSoundOn,
            PanelPictures::kIconSoundOff, kToggleOn, kToggleOff, panel.buttonSound, panel.buttonSoundOff,
            "ButtonSoundOn", "ButtonSoundOff", [&panel] { panel.ButtonSoundOn(); },
            [&panel] { panel.ButtonSoundOff(); });
        Pair(
            build, box, 0, PanelServices::Text("zubo_pause_music"), PanelPictures::kIconMusicOn,
            PanelPictures::kIconMusicOff, kToggleOn, kToggleOff, panel.buttonMusic, panel.buttonMusicOff,
            "ButtonMusicOn", "ButtonMusicOff", [&panel] { panel.ButtonMusicOn(); },
            [&panel] { panel.ButtonMusicOff(); });
        // Both halves of the theme switch carry one operation: a press flips whichever shows.
        panel.buttonDay = &build.IconButton(box, "ButtonTheme", PanelPictures::kIconSun, kThemeDay, kToggleSide,
                                            {150, kToggleY}, [&panel] { panel.ButtonTheme(); });
        panel.buttonNight = &build.IconButton(box, "ButtonTheme", PanelPictures::kIconMoon, kThemeNight, kToggleSide,
                                              {150, kToggleY}, [&panel] { panel.ButtonTheme(); });
        // Left empty because the words depend on the current theme; SetUpThemeButton writes them.
        panel.txtTheme = &build.Label(box, "CaptionTheme", "", 22, {150, 30}, {150, kToggleY - 66});

        build.Label(box, "ShareCaption", PanelServices::Text("zubo_setting_share"), 26, {440, 36}, {0, 100});
        panel.panelShareFB = &ShareOffer(build, box, "PanelShareFB", "ButtonShareFacebook",
                                         PanelPictures::kIconFacebook, PanelServices::Text("zubo_setting_facebook"), 40,
                                         panel.txtShareFacebookValue, [&panel] { panel.ButtonShare(true); });
        panel.panelShareTW = &ShareOffer(build, box, "PanelShareTW", "ButtonShareTwitter", PanelPictures::kIconTwitter,
                                         PanelServices::Text("zubo_setting_twitter"), -66, panel.txtShareTwitterValue,
                                         [&panel] { panel.ButtonShare(false); });

        // The caption, the row and the way to the full panel share one area, so with nothing to show none of
        // them stays behind.
        GameObject& area = root.engine().CreateObject("PanelMoreGames", &box);
        // The area only groups its children, so it is kept out of hit testing and does not take
        // taps meant for what lies around them.
        UIRect& areaRect = area.AddComponent<UIRect>();
        areaRect.size = {440, 150};
        areaRect.SetAnchoredPosition({0, -175});
        areaRect.raycastTarget = false;
        build.Label(area, "MoreCaption", PanelServices::Text("zubo_setting_more_games"), 26, {440, 36}, {0, 35});
        // The row has to sit directly in this area: LoadDataPanelMoreGame reaches the area as the
        // row's parent and switches that on or off.
        panel.panelMoreGames = &MoreGamesContainer::Build(area, {340, 90}, {-45, -25});
        build.IconButton(area, "ButtonMoreGames", PanelPictures::kIconMore, kThemeNight, 76, {190, -25},
                         [&panel] { panel.ButtonMoreGames(); });

        build.PillButton(box, "ButtonOk", PanelPictures::kButtonGreen, PanelServices::Text("zubo_setting_ok"),
                         {260, 84}, {0, -318}, [&panel] { panel.ButtonOk(); });
    });
}

// The base start runs first, then each part takes its values from preferences, remote
// configuration and the services. The instance is set last, so code that finds this panel through
// it finds one already filled in.
void CanvasSetting::Start() {
    CanvasGame::Start();
    PanelServices::Whoosh();
    UpdateTextSocialReward();
    SetUpPanelShareSocial();
    LoadDataPanelMoreGame();
    SetUpUIButton();
    SetUpThemeButton();
    instance = this;
}

// Both offers show the same remote value, so a reward of 5 reads "+5". GiftEffect hands over the
// same setting, which keeps the promise and the gift equal as long as the configuration does not
// change in between.
void CanvasSetting::UpdateTextSocialReward() {
    std::string reward = "+";
    reward += std::to_string(FirebaseRemoteConfig::shareSocialReward);
    for (const Ref<Text>& label : {txtShareFacebookValue, txtShareTwitterValue})
        if (Text* text = label.get()) text->SetText(reward);
}

void CanvasSetting::SetUpLabelSocialValue() { UpdateTextSocialReward(); }

// A stored 1 means the network's first share has been made; ButtonShare writes it. A missing key
// reads as 0, so a new player sees both offers.
void CanvasSetting::SetUpPanelShareSocial() {
    Preferences& prefs = engine().preferences();
    if (GameObject* fb = panelShareFB.get()) fb->SetActive(prefs.GetInt(PlayerPrefsKey::KEY_SHARE_FACEBOOK, 0) != 1);
    if (GameObject* tw = panelShareTW.get()) tw->SetActive(prefs.GetInt(PlayerPrefsKey::KEY_SHARE_TWITTER, 0) != 1);
}

// Sets both halves from one flag, so they cannot both show while both refs are alive. A null half
// is skipped and the other is still set.
void CanvasSetting::ShowPair(Button* on, Button* off, bool isOn) {
    if (on) on->gameObject().SetActive(isOn);
    if (off) off->gameObject().SetActive(!isOn);
}

// Does more than refresh pictures: it also calls the service's on or off method to match the
// setting it has just read. Only a reading of 1 counts as on. The toggle handlers call this after
// each change, so the buttons follow the service and not the press.
void CanvasSetting::SetUpUIButton() {
    AudioManager* audio = Audio();
    if (audio == nullptr) {
        engine().log().Log("Settings without a sound service: the switches show on");
        ShowPair(buttonSound.get(), buttonSoundOff.get(), true);
        ShowPair(buttonMusic.get(), buttonMusicOff.get(), true);
        return;
    }
    const bool soundOn = audio->CheckSoundIsOn() == 1;
    soundOn ? audio->SoundOn() : audio->SoundOff();
    ShowPair(buttonSound.get(), buttonSoundOff.get(), soundOn);
    const bool musicOn = audio->CheckBGMusicIsOn() == 1;
    musicOn ? audio->BgMusicOn() : audio->BgMusicOff();
    ShowPair(buttonMusic.get(), buttonMusicOff.get(), musicOn);
}

// With no background present the switch falls back to night: the moon and the night caption.
void CanvasSetting::SetUpThemeButton() {
    const CanvasBackground* background = CanvasBackground::instance.get();
    const bool isDay = background != nullptr && background->isDay;
    ShowPair(buttonDay.get(), buttonNight.get(), isDay);
    if (Text* text = txtTheme.get())
        text->SetText(PanelServices::Text(isDay ? "zubo_setting_day" : "zubo_setting_night"));
}

// Hides or shows the caption, the row and the button together by switching the row's parent.
// Without a row the area is left as it was built.
void CanvasSetting::LoadDataPanelMoreGame() {
    MoreGamesContainer* more = panelMoreGames.get();
    if (more == nullptr) return;
    GameObject* area = more->gameObject().parent();
    // Shown, the row fills itself from the remote list on its first frame.
    if (area != nullptr) area->SetActive(MoreGamesContainer::ShouldShow(engine()));
}

void CanvasSetting::HidePanelMain() {
    // The overlay and the OK button may both ask; the panel slides out once.
    if (hiding_) return;
    // Set before the base call, so a request arriving during it is already turned away. Nothing
    // here clears the flag; a new opening starts with a new panel.
    hiding_ = true;
    CanvasGame::HidePanelMain();
    PanelServices::Whoosh();
}

// The flag stops a second press from clicking again, while hiding_ covers the close that comes by
// way of the overlay.
void CanvasSetting::ButtonOk() {
    if (isPressedBackButton) return;
    isPressedBackButton = true;
    PanelServices::Click();
    HidePanelMain();
}

// This is the half that shows while sound is on, so pressing it switches sound off. The click is
// requested before the toggle, while the old setting still holds. The event names the button
// pressed, not the state that results.
void CanvasSetting::ButtonSoundOn() {
    PanelServices::Click();
    if (AudioManager* audio = Audio()) audio->ToggleSound();
    SetUpUIButton();
    PanelServices::Event(engine(), "button_sound_on");
}

// Shows while sound is off and makes the same toggle call as its twin; only the event differs. The
// direction comes from the service's current state.
void CanvasSetting::ButtonSoundOff() {
    PanelServices::Click();
    if (AudioManager* audio = Audio()) audio->ToggleSound();
    SetUpUIButton();
    PanelServices::Event(engine(), "button_sound_off");
}

// Works like the sound switch: shown while music is on, so a press turns the music off, and
// SetUpUIButton then swaps the halves.
void CanvasSetting::ButtonMusicOn() {
    PanelServices::Click();
    if (AudioManager* audio = Audio()) audio->ToggleBackgroundMusic();
    SetUpUIButton();
    PanelServices::Event(engine(), "button_music_on");
}

void CanvasSetting::ButtonMusicOff() {
    PanelServices::Click();
    if (AudioManager* audio = Audio()) audio->ToggleBackgroundMusic();
    SetUpUIButton();
    PanelServices::Event(engine(), "button_music_off");
}

// The buttons are set from the background's isDay after the toggle, so ToggleTheme must have
// changed it by the time it returns. With no background the press changes nothing but the log.
void CanvasSetting::ButtonTheme() {
    PanelServices::Click();
    if (CanvasBackground* background = CanvasBackground::instance.get())
        background->ToggleTheme();
    else
        engine().log().Log("No background to switch the theme of");
    SetUpThemeButton();
}

// The new panel is opened under this panel's own parent, which makes the two siblings, and
// settings stays open beneath.
void CanvasSetting::ButtonMoreGames() {
    PanelServices::Click();
    GameObject* parent = gameObject().parent();
    if (OpenPanel(kMoreGamesPath, parent) == nullptr) engine().log().Log("No more-games panel in this build");
}

// The id is used only for the log, and the answer is false for each id, which sends ButtonShare to
// the engine's share call.
bool CanvasSetting::IsAppInstalled(std::string_view packageId) {
    engine().log().Log(" ********LaunchOtherApp ");
    engine().log().Log("No app to launch on this platform: " + std::string(packageId));
    return false;
}

ShareRequest CanvasSetting::ShareRequestFor(bool isFacebook) {
    const std::string store = ShareLinks::StorePage(BuildSettings::PackageId());
    ShareRequest request;
    // The share text is percent-encoded into the address, so it stays one parameter whatever it holds.
    if (isFacebook) {
        // An empty remote link makes the store page the shared address; otherwise the remote link
        // itself is shared.
        const std::string& text = FirebaseRemoteConfig::linkShareFacebook;
        request.url = text.empty() ? store : text;
        request.link = ShareLinks::FacebookSharer(text);
    } else {
        request.text = "#ZUBO";
        request.url = store;
        request.link = ShareLinks::TwitterTweet(store);
    }
    return request;
}

// Hides the banner, shares, logs the event, then handles the first-share gift. The network picks
// the event name and the preference key together, so each network gives its gift separately.
void CanvasSetting::ButtonShare(bool isFacebook) {
    PanelServices::Click();
    if (AdsControl* ads = AdsControl::Instance().get()) ads->HideBanner();
    if (!IsAppInstalled(isFacebook ? kFacebookPackage : kTwitterPackage)) engine().Share(ShareRequestFor(isFacebook));
    PanelServices::Event(engine(), isFacebook ? key_firebase_log_event_fb : key_firebase_log_event_tw);
    const std::string_view key = isFacebook ? PlayerPrefsKey::KEY_SHARE_FACEBOOK : PlayerPrefsKey::KEY_SHARE_TWITTER;
    if (engine().preferences().GetInt(key, 0) != 1) {
        Invoke("GiftEffect", kGiftDelay, [this] { GiftEffect(); });
        // Written at the press and not when the gift opens, so a second press within the 0.2 s
        // delay finds 1 and queues no second gift.
        engine().preferences().SetInt(key, 1);
    }
    // Outside the first-share check, since the banner was hidden for this share whether or not a
    // gift follows.
    Invoke("RequestBanner", kBannerDelay, [this] { RequestBanner(); });
}

// Runs from ButtonShare's timer. A missing panel and a panel without the expected component end
// the same way, with a log line and no gift.
void CanvasSetting::GiftEffect() {
    engine().log().Log("Button Gift");
    GameObject* gift = OpenPanel(CanvasSocialGift::kTemplatePath, gameObject().parent());
    CanvasSocialGift* panel = gift ? gift->GetComponent<CanvasSocialGift>() : nullptr;
    if (panel == nullptr) {
        engine().log().Log("No social gift panel in this build");
        return;
    }
    // Both values are handed over after OpenPanel has returned, so the gift panel must not rely on
    // them while it is being built.
    panel->giftValue = FirebaseRemoteConfig::shareSocialReward;
    panel->settingsPanel = this;
}

void CanvasSetting::RequestBanner() {
    if (AdsControl* ads = AdsControl::Instance().get()) ads->ShowBanner();
}

}  // namespace zubo
