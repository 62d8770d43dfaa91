/*
 * Drives the home screen, mostly around the gift button. giftShown_ tells whether the button gives
 * a gift or stands for a video, while isWaitForNextGift, seconds and the saved keys carry the
 * countdown. A free gift opens CanvasGift, whose Start calls back through the static instance to
 * begin the wait; Update counts it down and SetActiveButtonGift switches the button's looks. A
 * finished video opens a gift through the reward listener and leaves the countdown alone. Other
 * buttons load scenes, open panels beside this one or open the store page.
 */
#include "screens/CanvasHome.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LocalTime.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/TweenEngine.h"
#include "screens/ButtonMoreGames.h"
#include "screens/CanvasGift.h"
#include "screens/CanvasShowNoti.h"
#include "screens/GiftCountdown.h"
#include "screens/PanelServices.h"
#include "services/AdsControl.h"
#include "services/BuildSettings.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/LeaderboardManager.h"
#include "services/NetWorkState.h"
#include "services/ShareLinks.h"
#include "session/ScoreManager.h"

namespace zubo {

namespace {

// Each play mode has a game scene and a tutorial scene; the play buttons choose between them by
// the mode's saved first-open key.
constexpr const char* kNormalScene = "MainGame";
constexpr const char* kRotateScene = "MainGameRotateNewLogic";
constexpr const char* kTutorialScene = "Tutorial1";
constexpr const char* kRotateTutorialScene = "TutorialRotate1";
// Versions after this one show the ranking notice once to players who already had a score.
constexpr int kRankingNoticeVersion = 115;
constexpr float kPunchDegrees = 10.0f;
constexpr float kPunchSeconds = 5.0f;
constexpr int kPunchVibrato = 4;
constexpr float kPunchElasticity = 0.21f;
// The time for one direction of the pulse. Growing and shrinking take 0.5 s each, so a whole pulse
// of 1 s is over well before the next one, which follows a 5 s punch.
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseScale = 1.1f;
constexpr float kVideoBadgeScale = 1.15f;
constexpr float kVideoBadgeSeconds = 0.6f;
// Where the promoted game's picture is kept among the more-games pictures.
constexpr int kPromotionCacheIndex = 4;

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

// Set in Awake and read by CanvasGift, which checks it for null because a gift panel need not have
// a home screen behind it.
Ref<CanvasHome> CanvasHome::instance;

void CanvasHome::Awake() {
    instance = this;
    timeToNextGift = WaitSeconds();
}

// freeGiftTime counts hours and the countdown runs in seconds: a value of 2 gives 7200. It is read
// anew at each start or resume, so a changed remote value also applies to a wait already begun.
float CanvasHome::WaitSeconds() const { return static_cast<float>(FirebaseRemoteConfig::freeGiftTime) * 3600.0f; }

// The home screen neither slides in nor listens to an overlay.
void CanvasHome::Start() {
    for (const auto& [text, key] : localizedTexts)
        if (Text* label = text.get()) label->SetText(PanelServices::Text(key));
    ListenForVideos();
    // The saved flag decides the first state: 1 picks up a wait from an earlier run, anything
    // else, including a missing key, shows the gift as available.
    if (engine().preferences().GetInt(check_wait_gift, 0) == 1)
        ResumeCountTimeToNextGift();
    else
        SetActiveButtonGift(true);
    const int version = VersionNumber(BuildSettings::Version());
    engine().log().Log(std::to_string(version));
    // A version text that cannot be read gives -1 and so skips the notice.
    if (version > kRankingNoticeVersion) {
        Preferences& prefs = engine().preferences();
        // A player without a score is marked as having seen the notice, so it will not appear once
        // they do score. A player with a score and no mark gets it.
        if (ScoreManager::GetBestScore(prefs) <= 0)
            prefs.SetInt(check_user_ver115, 1);
        else if (prefs.GetInt(check_user_ver115, 0) == 0)
            StartRoutine(ShowNotiNewUpdate());
    }
    LoadDataNewGame();
}

void CanvasHome::OnDestroy() {
    // The listener's callback captures this screen as a plain pointer, so it is taken out before
    // the screen goes away.
    if (AdsControl* ads = AdsControl::Instance().get()) ads->RemoveRewardListener(*this);
}

void CanvasHome::ListenForVideos() {
    AdsControl* ads = AdsControl::Instance().get();
    if (ads == nullptr) return;
    AdsControl::RewardListener listener;
    listener.owner = Ref<Component>(this);
    // Pays the reward as a gift panel, then waits for another video. If the free gift is available
    // by then, the routine ends at its first check.
    listener.onVideoFinished = [this] {
        ShowPanelGift();
        StartRoutine(WaitForAdsLoaded());
    };
    ads->AddRewardListener(std::move(listener));
}

// Reads the digits as one number and lets dots pass without weight, so "1.1.6" goes 1, 11, 116,
// and "1.10" and "1.1.0" both give 110. An empty text or one of dots alone gives -1. The upper
// limit also keeps the result within an int.
int CanvasHome::VersionNumber(std::string_view version) {
    long long number = 0;
    bool digits = false;
    for (const char c : version) {
        if (c == '.') continue;
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
        digits = true;
        // A version no store would give; not a number we can compare.
        if (number > 1000000000) return -1;
    }
    return digits ? static_cast<int>(number) : -1;
}

std::string CanvasHome::GiftState() const { return giftShown_ ? "available" : "waiting"; }

void CanvasHome::ButtonPlay() {
    PanelServices::Click();
    // Only reads the key: 0 or a missing value sends the player to the tutorial instead of the
    // game.
    const bool seen = engine().preferences().GetInt(key_first_open, 0) != 0;
    PanelServices::LoadScene(engine(), seen ? kNormalScene : kTutorialScene);
    PanelServices::Event(engine(), "button_play");
}

void CanvasHome::ButtonPlayRotate() {
    engine().log().Log("Button Play Rotate");
    PanelServices::Click();
    const bool seen = engine().preferences().GetInt(key_first_open_rotate, 0) != 0;
    PanelServices::LoadScene(engine(), seen ? kRotateScene : kRotateTutorialScene);
    PanelServices::Event(engine(), "button_play_rotate");
}

void CanvasHome::ButtonTutorial() {
    engine().log().Log("Button Tutorial");
    Preferences& prefs = engine().preferences();
    // Asking for the tutorial marks both modes as opened, so from then on either play button goes
    // straight to its game scene.
    if (prefs.GetInt(key_first_open, 0) == 0) prefs.SetInt(key_first_open, 1);
    if (prefs.GetInt(key_first_open_rotate, 0) == 0) prefs.SetInt(key_first_open_rotate, 1);
    PanelServices::Click();
    PanelServices::LoadScene(engine(), kTutorialScene);
    PanelServices::Event(engine(), "quick_help");
}

void CanvasHome::ButtonRate() {
    PanelServices::Click();
    PanelServices::Event(engine(), "rate_game");
    engine().OpenUrl(ShareLinks::StorePage(BuildSettings::PackageId()));
}

void CanvasHome::ButtonLeaderboard() {
    engine().log().Log("Button Leaderboard");
    PanelServices::Click();
    if (LeaderboardManager* board = LeaderboardManager::instance.get()) board->ShowLeaderboard();
    // The panel is opened under this screen's parent, which makes it a sibling of the home screen
    // and not a child of it.
    OpenPanel(kLeaderboardPath, gameObject().parent());
}

void CanvasHome::ButtonSetting() {
    engine().log().Log("Button Setting");
    PanelServices::Click();
    OpenPanel(kSettingPath, gameObject().parent());
    PanelServices::Event(engine(), "button_setting");
}

void CanvasHome::ButtonSkin() {
    engine().log().Log("Button Skin");
    PanelServices::Click();
    OpenPanel(kSkinPath, gameObject().parent());
    PanelServices::Event(engine(), "button_skin");
}

void CanvasHome::ButtonGift() {
    engine().log().Log("Button Gift");
    PanelServices::Click();
    const Button* button = btnGift.get();
    const bool interactable = button != nullptr && button->interactable;
    // With the gift away, the button asks for a video, and the reward comes later through the
    // listener. With the gift there, it opens at once. In other cases, such as a button disabled
    // while no video is ready, nothing opens, though the click and the event still happen.
    if (!giftShown_ && interactable && PanelServices::VideoReady()) {
        if (AdsControl* ads = AdsControl::Instance().get()) ads->ShowRewardVideo();
    } else if (giftShown_ && interactable) {
        OpenGift(false);
    }
    PanelServices::Event(engine(), "button_gift");
}

void CanvasHome::ShowPanelGift() { OpenGift(true); }

void CanvasHome::OpenGift(bool watchedVideo) {
    // A second press before the first gift has started its wait must not give it twice.
    if (!watchedVideo && openGift_) return;
    GameObject* panel = OpenPanel(CanvasGift::kTemplatePath, gameObject().parent());
    CanvasGift* gift = panel ? panel->GetComponent<CanvasGift>() : nullptr;
    if (gift == nullptr) return;
    // Filled in right after creation because the gift's Start credits giftValue and uses
    // isWatchAds to decide whether a new wait begins.
    gift->giftValue = FirebaseRemoteConfig::freeGiftValue;
    gift->isWatchAds = watchedVideo;
    // Only the free gift is remembered, so a gift panel earned by a video does not block the free
    // one.
    if (!watchedVideo) openGift_ = gift;
}

// Called by the gift panel once a free gift has been handed out. It saves the start as seconds
// since midnight, which is what ResumeCountTimeToNextGift later counts from, and turns the button
// over to videos.
void CanvasHome::StartCountTimeToNextGift() {
    engine().log().Log("StartCountTimeToNextGift");
    timeToNextGift = WaitSeconds();
    engine().preferences().SetFloat(time_start_to_wait_gift,
                                    static_cast<float>(engine().localTime().SecondsSinceMidnight()));
    ShowTime(true);
    // Must be set before SaveTimeNextGift, which writes the flag from it and, were it still false,
    // would delete the start time saved just above.
    isWaitForNextGift = true;
    seconds = timeToNextGift;
    SaveTimeNextGift();
    SetActiveButtonGift(false);
}

// Works out the remaining time from the saved start and the present time of day instead of
// trusting the value in memory, so it serves both a restart and a return from the background.
void CanvasHome::ResumeCountTimeToNextGift() {
    Preferences& prefs = engine().preferences();
    const float start = prefs.GetFloat(time_start_to_wait_gift, 0);
    if (!prefs.HasKey(time_start_to_wait_gift) || !GiftCountdown::ValidStart(start)) {
        // A wait whose start is lost or damaged cannot be counted on: the gift is there again.
        engine().log().Log("No start of the gift wait to resume");
        StopCountTimeToNextGift();
        ShowTime(false);
        SetActiveButtonGift(true);
        return;
    }
    // Set even if the wait turns out to be over. When seconds is then zero or less, the next
    // Update takes the finishing branch, which clears the saved keys.
    isWaitForNextGift = true;
    timeToNextGift = WaitSeconds();
    seconds = static_cast<float>(
        GiftCountdown::Remaining(timeToNextGift, start, engine().localTime().SecondsSinceMidnight()));
    const bool waiting = GiftCountdown::StillWaiting(seconds, timeToNextGift);
    SetActiveButtonGift(!waiting);
    ShowTime(waiting);
    if (waiting)
        if (Text* text = textTime.get()) text->SetText(GiftCountdown::Format(seconds));
}

// Clears the countdown in memory and in the preferences but touches no widget; callers hide the
// time and switch the button themselves.
void CanvasHome::StopCountTimeToNextGift() {
    isWaitForNextGift = false;
    Preferences& prefs = engine().preferences();
    prefs.SetInt(check_wait_gift, 0);
    prefs.DeleteKey(time_start_to_wait_gift);
    seconds = 0;
}

// Writes the flag and never the start time, which only StartCountTimeToNextGift sets. Without a
// running wait it removes the start, so flag and start stay in step.
void CanvasHome::SaveTimeNextGift() {
    Preferences& prefs = engine().preferences();
    prefs.SetInt(check_wait_gift, isWaitForNextGift ? 1 : 0);
    if (!isWaitForNextGift) prefs.DeleteKey(time_start_to_wait_gift);
}

void CanvasHome::Update() {
    if (isWaitForNextGift) UpdateTimeToNextGift();
}

void CanvasHome::UpdateTimeToNextGift() {
    // Formatted before the subtraction, so the label shows the time left at the start of the
    // frame. With 0.01 s left and a frame of 0.02 s, seconds drops to -0.01 and the method returns
    // without writing it.
    const std::string shown = GiftCountdown::Format(seconds);
    seconds -= engine().clock().deltaTime();
    if (seconds <= 0) {
        ShowTime(false);
        StopCountTimeToNextGift();
        engine().preferences().DeleteKey(key_time_to_next_gift);
        engine().log().Log("Delete Key");
        SetActiveButtonGift(true);
        return;
    }
    if (Text* text = textTime.get()) text->SetText(shown);
}

void CanvasHome::ShowTime(bool shown) {
    if (Text* text = textTime.get()) text->gameObject().SetActive(shown);
    SetShown(timePlate, shown);
}

// Switches the button between its two faces: the gift with its number badge and animation, or the
// inactive picture with the video badge. Widgets that are missing are passed over one by one, so a
// partly filled screen still gets the rest.
void CanvasHome::SetActiveButtonGift(bool value) {
    // Comes first because WaitForAdsLoaded, started below, reads it to tell whether a video is
    // wanted at all.
    giftShown_ = value;
    Button* button = btnGift.get();
    Image* face = button ? button->gameObject().GetComponent<Image>() : nullptr;
    if (value) {
        if (button) button->interactable = true;
        engine().tweens().Kill(kVideoBadgeAnimation);
        SetShown(panelVideo, false);
        if (face) face->SetSprite(sprActive);
    } else {
        // Hides the video badge and disables the button until a video is ready, so the waiting
        // face does not by itself mean the button can be pressed.
        StartRoutine(WaitForAdsLoaded());
        if (face) face->SetSprite(sprDeactive);
    }
    if (Image* icon = imgGift.get()) icon->gameObject().SetActive(value);
    engine().log().Log(std::string("SetActiveButtonGift") + (value ? "True" : "False"));
    if (Text* number = textGiftNumber.get()) number->SetText(std::to_string(FirebaseRemoteConfig::freeGiftValue));
    SetShown(panelNumber, value);
    if (value) {
        StartGiftAnimation();
    } else {
        // Starts the pulse whether or not the badge is visible yet; the waiting routine decides
        // when it is shown.
        PlayVideoBadge();
        StopGiftAnimation();
    }
}

void CanvasHome::StartGiftAnimation() {
    Image* icon = imgGift.get();
    if (icon == nullptr) return;
    TweenEngine& tweens = engine().tweens();
    // Ends an earlier punch and levels the icon, so calling this twice neither stacks two loops
    // nor starts from a tilted icon.
    tweens.Kill(kGiftAnimation);
    Transform& t = icon->transform();
    t.SetLocalRotation(0);
    // The callbacks outlive this call, so they hold the icon by Ref and check it each time they
    // run.
    const Ref<Image> target(icon);
    tweens.PunchRotation(t, kPunchDegrees, kPunchSeconds, kPunchVibrato, kPunchElasticity)
        .SetLoops(Tween::kInfiniteLoops, LoopType::Restart)
        .SetId(kGiftAnimation)
        .OnStepComplete([this, target] {
            // Between punches the icon grows to 1.1 and turns to the pulse colour together; when
            // the growth ends, both go back to scale 1 and white.
            Image* pulsing = target.get();
            if (pulsing == nullptr) return;
            TweenEngine& pulse = engine().tweens();
            pulse.ColorTo(*pulsing, color, kPulseSeconds);
            pulse.Scale(pulsing->transform(), kPulseScale, kPulseSeconds).OnComplete([this, target] {
                if (Image* back = target.get()) {
                    engine().tweens().Scale(back->transform(), 1.0f, kPulseSeconds);
                    engine().tweens().ColorTo(*back, Color::White(), kPulseSeconds);
                }
            });
        });
}

void CanvasHome::StopGiftAnimation() {
    engine().tweens().Kill(kGiftAnimation);
    Image* icon = imgGift.get();
    if (icon == nullptr) return;
    // The pulse tweens carry no id, so killing kGiftAnimation does not reach them. They are killed
    // by target instead: the image for its colour, the transform for its scale.
    engine().tweens().Kill(*icon);
    engine().tweens().Kill(icon->transform());
    // A killed tween can leave the icon halfway, so colour, scale and rotation are put back by
    // hand.
    icon->SetColor(Color::White());
    icon->transform().SetLocalScale(Vec3::One());
    icon->transform().SetLocalRotation(0);
}

void CanvasHome::PlayVideoBadge() {
    GameObject* badge = panelVideo.get();
    if (badge == nullptr) return;
    engine().tweens().Kill(kVideoBadgeAnimation);
    // The yoyo swings between the starting scale and 1.15, so it has to start from 1; beginning in
    // mid-swing would shift the whole range. One full swing takes 1.2 s.
    badge->transform().SetLocalScale(Vec3::One());
    engine()
        .tweens()
        .Scale(badge->transform(), kVideoBadgeScale, kVideoBadgeSeconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(Tween::kInfiniteLoops, LoopType::Yoyo)
        .SetId(kVideoBadgeAnimation);
}

Routine CanvasHome::WaitForAdsLoaded() {
    // A video only stands in for a gift that is not there.
    if (giftShown_) co_return;
    SetShown(panelVideo, false);
    // Keeps ButtonGift from acting while no video can be played; it is enabled again together with
    // the badge.
    if (Button* button = btnGift.get()) button->interactable = false;
    co_await WaitUntil([] { return PanelServices::VideoReady(); });
    // The gift may have come back meanwhile; then its own face stands.
    if (giftShown_) co_return;
    SetShown(panelVideo, true);
    if (Button* button = btnGift.get()) button->interactable = true;
}

Routine CanvasHome::ShowNotiNewUpdate() {
    // Marked before the wait, so reopening the home screen while the remote values are still on
    // their way does not queue a second notice.
    engine().preferences().SetInt(check_user_ver115, 1);
    co_await WaitUntil([] {
        // Looked up anew on each check, because the config object may not exist yet when the wait
        // begins.
        const FirebaseRemoteConfig* config = FirebaseRemoteConfig::instance.get();
        return config != nullptr && config->isFetchedData;
    });
    engine().log().Log(BuildSettings::Version());
    OpenPanel(CanvasShowNoti::kTemplatePath, gameObject().parent());
    PanelServices::Event(engine(), "show_popup_update");
}

void CanvasHome::LoadDataNewGame() {
    const std::string& entry = FirebaseRemoteConfig::newGame;
    // Without a network or an entry there is nothing to promote, and the area is hidden.
    if (NetWorkState::IsOnline() && !entry.empty()) {
        engine().log().Log(entry + "_______________________");
        ShowPromotion(entry);
        return;
    }
    SetShown(promotionArea, false);
}

void CanvasHome::ShowPromotion(const std::string& entry) {
    ButtonMoreGames* button = buttonMoreGames.get();
    if (button == nullptr) return;
    // Shown first: its picture loads on a live object.
    SetShown(promotionArea, true);
    button->LoadData(entry, kPromotionCacheIndex);
    // An entry the button refused leaves nothing to promote.
    if (button->appID.empty()) SetShown(promotionArea, false);
}

void CanvasHome::OnApplicationPause(bool paused) {
    if (paused) {
        // The frame clock cannot be relied on in the background, so pausing saves the flag and
        // returning computes the time left afresh. The saved flag is checked too, in case only the
        // preferences know of the wait.
        if (isWaitForNextGift) SaveTimeNextGift();
    } else if (isWaitForNextGift || engine().preferences().GetInt(check_wait_gift, 0) == 1) {
        ResumeCountTimeToNextGift();
    }
}

void CanvasHome::OnApplicationQuit() {
    if (isWaitForNextGift) SaveTimeNextGift();
}

}  // namespace zubo
