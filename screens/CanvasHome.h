#pragma once

#include "screens/CanvasGame.h"

#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "services/PlayerPrefsKey.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zubo {

class Button;
class ButtonMoreGames;
class CanvasGift;
class Image;
struct Sprite;
class Text;

// The home screen: the two play modes (or their lessons on a first visit), the settings, skins,
// rating and leaderboard, and the free gift with its wait, which survives restarts through the time
// of day it began. While the gift waits, a watched video gives one at once.
class CanvasHome : public CanvasGame {
public:
    static constexpr std::string_view key_first_open = PlayerPrefsKey::KEY_FIRST_OPEN;
    static constexpr std::string_view key_first_open_rotate = PlayerPrefsKey::KEY_FIRST_OPEN_ROTATE;
    static constexpr std::string_view time_start_to_wait_gift = PlayerPrefsKey::KEY_START_WAIT_GIFT;
    static constexpr std::string_view key_time_to_next_gift = PlayerPrefsKey::KEY_TIME_NEXT_GIFT;
    static constexpr std::string_view check_wait_gift = PlayerPrefsKey::KEY_CHECK_WAIT;
    static constexpr std::string_view check_user_ver115 = PlayerPrefsKey::KEY_V1_2;

    static constexpr const char* kSettingPath = "Prefab/Canvas/CanvasSetting";
    static constexpr const char* kSkinPath = "Prefab/Canvas/CanvasSkin";
    static constexpr const char* kLeaderboardPath = "Prefab/Canvas/CanvasLeaderboard";
    // The gift icon's endless punch; its id stops it.
    static constexpr const char* kGiftAnimation = "anim_gift";
    static constexpr const char* kVideoBadgeAnimation = "anim_gift_video";
    static constexpr Color kGiftPulse{1.0f, 1.0f, 0.3f, 1.0f};

    static Ref<CanvasHome> instance;

    Ref<Button> btnGift;
    Ref<Text> textTime;
    // The plate behind the count-down, shown with it.
    Ref<GameObject> timePlate;
    Ref<ButtonMoreGames> buttonMoreGames;
    // The object shown or hidden with the promotion (the button's own, or the place it would stand).
    Ref<GameObject> promotionArea;
    Ref<Image> imgGift;
    std::shared_ptr<const Sprite> sprActive;
    std::shared_ptr<const Sprite> sprDeactive;
    Ref<GameObject> panelNumber;
    Ref<GameObject> panelVideo;
    // The hats a gift holds, written on the badge.
    Ref<Text> textGiftNumber;
    // Texts written in the player's language when the screen starts, by their key.
    std::vector<std::pair<Ref<Text>, std::string>> localizedTexts;
    float seconds = 0;
    bool isWaitForNextGift = false;

    // "available" or "waiting", as the button shows it.
    std::string GiftState() const;

    void ButtonPlay();
    void ButtonPlayRotate();
    void ButtonTutorial();
    void ButtonRate();
    void ButtonLeaderboard();
    void ButtonSetting();
    void ButtonSkin();
    void ButtonGift();

    void ShowPanelGift();
    void StartCountTimeToNextGift();
    void ResumeCountTimeToNextGift();
    void StopCountTimeToNextGift();
    void SetActiveButtonGift(bool value);
    Routine WaitForAdsLoaded();
    Routine ShowNotiNewUpdate();
    void LoadDataNewGame();

    // The version text with its dots taken out, as a number ("1.2.3" is 123); -1 when it holds
    // anything but digits and dots.
    static int VersionNumber(std::string_view version);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void UpdateTimeToNextGift();
    void SaveTimeNextGift();
    void OpenGift(bool watchedVideo);
    void StartGiftAnimation();
    void StopGiftAnimation();
    void PlayVideoBadge();
    void ShowTime(bool shown);
    void ListenForVideos();
    // Hands the remote entry to the promotion button.
    void ShowPromotion(const std::string& entry);
    float WaitSeconds() const;

    float timeToNextGift = 0;
    Color color = kGiftPulse;
    bool giftShown_ = false;
    Ref<CanvasGift> openGift_;
};

}  // namespace zubo
