#pragma once

#include "platform/Ref.h"
#include "platform/ShareRequest.h"
#include "screens/CanvasGame.h"

#include <string>
#include <string_view>

namespace zubo {

class Button;
class MoreGamesContainer;
class Resources;
class Text;

// The home screen's settings: the sound and music switches, the day or night theme, a share of the
// app on each network (the first one per network gives magic hats) and the more-games row. Made on
// each opening, destroyed when it closes.
class CanvasSetting : public CanvasGame {
public:
    static constexpr const char* kTemplatePath = "Prefab/Canvas/CanvasSetting";
    static constexpr const char* kMoreGamesPath = "Prefab/Canvas/CanvasMoregames";
    static constexpr const char* kFacebookPackage = "com.facebook.katana";
    static constexpr const char* kTwitterPackage = "com.twitter.android";
    static constexpr std::string_view key_firebase_log_event_fb = "share_fb";
    static constexpr std::string_view key_firebase_log_event_tw = "share_twitter";
    static void RegisterTemplate(Resources& resources);

    // The live settings panel, set at the end of its start step.
    static Ref<CanvasSetting> instance;

    // The two share offers, each hidden once its first share was rewarded.
    Ref<GameObject> panelShareFB, panelShareTW;
    // The reward each offer shows.
    Ref<Text> txtShareFacebookValue, txtShareTwitterValue;
    // In each pair exactly one shows: the one for the stored setting.
    Ref<Button> buttonSound, buttonSoundOff, buttonMusic, buttonMusicOff;
    // The theme switch: the sun shows by day, the moon at night.
    Ref<Button> buttonDay, buttonNight;
    Ref<Text> txtTheme;
    // The row of more games; the area shown or hidden is its parent.
    Ref<MoreGamesContainer> panelMoreGames;

    void UpdateTextSocialReward();
    void SetUpPanelShareSocial();
    void SetUpUIButton();
    void SetUpLabelSocialValue();
    void SetUpThemeButton();
    void LoadDataPanelMoreGame();

    void HidePanelMain() override;
    void ButtonOk();
    void ButtonSoundOn();
    void ButtonSoundOff();
    void ButtonMusicOn();
    void ButtonMusicOff();
    void ButtonTheme();
    void ButtonMoreGames();
    void ButtonShare(bool isFacebook);
    // What a share offers: a share sheet gets the network's text and page, a device without one
    // opens the network's own share page.
    static ShareRequest ShareRequestFor(bool isFacebook);
    // Whether the network's own app could take the share. A desktop has neither app, so the share
    // always opens the network's web page here.
    bool IsAppInstalled(std::string_view packageId);
    void GiftEffect();
    void RequestBanner();

protected:
    void Start() override;

private:
    static void ShowPair(Button* on, Button* off, bool isOn);
    bool hiding_ = false;
};

}  // namespace zubo
