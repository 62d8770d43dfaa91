/*
 * Builds the final result panel and handles its buttons. RegisterTemplate lays out the box and
 * stores the parts that later change in the panel's fields, which the other methods check for null
 * before use. Start shows the panel, fills it, marks the session as over and logs the result,
 * while ShowPanel decides on the more-games strip. Other panels open under this panel's parent,
 * which is how CallAnimation finds the sharing panel again. Pressing the share button also moves
 * its reward number, through OnSelect, OnPointerDown and OnPointerUp.
 */
#include "screens/CanvasGameover.h"

#include "platform/Button.h"
#include "platform/DeviceInfo.h"
#include "platform/Engine.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "resources/PanelPictures.h"
#include "resources/PictureBank.h"
#include "screens/CanvasLeaderboard.h"
#include "screens/CanvasMainGame.h"
#include "screens/MoreGamesContainer.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "services/AdsControl.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/LeaderboardManager.h"
#include "session/GameController.h"
#include "session/GameStateManager.h"

#include <array>
#include <utility>

namespace zubo {

namespace {

constexpr Color kHomeBase{0.36f, 0.62f, 0.9f, 1.0f};
constexpr Color kShareBase{0.3f, 0.5f, 0.85f, 1.0f};
constexpr Color kRateBase{0.98f, 0.74f, 0.2f, 1.0f};
constexpr Color kRankingBase{0.62f, 0.45f, 0.85f, 1.0f};
constexpr Color kBadgeInk{1.0f, 0.98f, 0.9f, 1.0f};
// The reward number sinks with the share button's face while it is held.
constexpr Vec3 kRewardRest{34, 38, 0};
// Start takes this off the y of kRewardRest: 38 - 4 puts the held number at 34.
constexpr float kRewardSink = 4.0f;

// Inclusive upper limits in ascending order, since GetEventForScore takes the first one that fits.
// A new band has to go in its sorted place, and the array size has to follow.
constexpr std::array<std::pair<int, const char*>, 13> kScoreBands{{
    {100, "gameover3_score_100"},
    {250, "gameover3_score_250"},
    {500, "gameover3_score_500"},
    {1000, "gameover3_score_1000"},
    {2000, "gameover3_score_2000"},
    {5000, "gameover3_score_5000"},
    {10000, "gameover3_score_10000"},
    {20000, "gameover3_score_20000"},
    {50000, "gameover3_score_50000"},
    {100000, "gameover3_score_100000"},
    {200000, "gameover3_score_200000"},
    {500000, "gameover3_score_500000"},
    {1000000, "gameover3_score_1000000"},
}};

void IconCaption(PanelBuilder& build, Button& button, const char* key) {
    build.Label(button.gameObject(), "Caption", PanelServices::Text(key), 20, {120, 30}, {0, -66});
}

}  // namespace

void CanvasGameover::RegisterTemplate(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasGameover& panel = root.AddComponent<CanvasGameover>();
        PanelBuilder build(root);
        GameObject& main = build.Frame(panel, {500, 720});
        GameObject& box = build.Box(main, "Box", {500, 680}, {0, 50}).gameObject();
        build.Ribbon(box, PanelServices::Text("zubo_go_game_over"), 335);
        panel.BuildScores(build, box, 205);
        build.PillButton(box, "ButtonRestart", PanelPictures::kButtonGreen, PanelServices::Text("zubo_go_play_again"),
                         {360, 92}, {0, 65}, [&panel] { panel.ButtonRestart(); });
        panel.buttonRewardAds = &build.PillButton(box, "ButtonWatchAds", PanelPictures::kButtonOrange,
                                                  PanelServices::Text("zubo_go_video_hats"), {360, 80}, {0, -35},
                                                  [&panel] { panel.ButtonWatchAds(); });
        Button& home = build.IconButton(box, "ButtonHome", PanelPictures::kIconHome, kHomeBase, 92, {-165, -150},
                                        [&panel] { panel.ButtonHome(); });
        IconCaption(build, home, "zubo_go_home");
        Button& share = build.IconButton(box, "ButtonShare", PanelPictures::kIconShare, kShareBase, 92, {-55, -150},
                                         [&panel] { panel.ButtonShare(); });
        IconCaption(build, share, "zubo_go_share");
        // OnPointerDown and OnPointerUp recognise the share button by this name, so the object
        // takes it from the same field they compare with.
        share.gameObject().SetName(panel.nameButtonShareFacebook);
        panel.btnShareFb = &share;
        // The hats a share gives, on a red badge at the button's corner.
        build.Picture(share.gameObject(), "ImgShareBadge", PictureBank::kHatBadgePath, {50, 40},
                      {kRewardRest.x, kRewardRest.y});
        // The "+3" only holds the place until Start writes the amount from FirebaseRemoteConfig.
        Text& reward = build.Label(share.gameObject(), "TxtShareReward", "+3", 22, {56, 30},
                                   {kRewardRest.x, kRewardRest.y}, kBadgeInk);
        reward.SetBold(true);
        panel.txtShareSocialRewardValue = &reward;
        EventTrigger& press = share.gameObject().AddComponent<EventTrigger>();
        GameObject& shareObject = share.gameObject();
        // OnSelect goes first because OnPointerDown reads the object it stores; the other way
        // round, the first press would not move the number.
        press.AddListener(EventTriggerType::PointerDown, "OnSelect", [&panel, &shareObject] {
            panel.OnSelect(shareObject);
            panel.OnPointerDown();
        });
        press.AddListener(EventTriggerType::PointerUp, "OnPointerUp", [&panel] { panel.OnPointerUp(); });
        Button& rate = build.IconButton(box, "ButtonRate", PanelPictures::kIconStar, kRateBase, 92, {55, -150},
                                        [&panel] { panel.ButtonRate(); });
        IconCaption(build, rate, "zubo_go_rate");
        Button& ranking = build.IconButton(box, "ButtonLeaderboard", PanelPictures::kIconTrophy, kRankingBase, 92,
                                           {165, -150}, [&panel] { panel.ButtonLeaderboard(); });
        IconCaption(build, ranking, "zubo_go_leaderboard");
        // The more-games strip fills this area once its pictures are cached.
        GameObject& more =
            build.Picture(box, "PanelMoreGames", PanelPictures::kInset, {440, 80}, {0, -270}).gameObject();
        // Stays hidden until ShowPanel has decided, so no empty strip shows before that.
        more.SetActive(false);
        panel.panelMoreGame = &more;
        panel.moreGamesContainer = &MoreGamesContainer::Build(more, {424, 68}, {0, 0});
    });
}

// Returns at the first limit that is not below the score: 250 gives gameover3_score_250, 251 gives
// gameover3_score_500, and 0 or less falls in the first band.
std::string CanvasGameover::GetEventForScore(int score) {
    for (const auto& [limit, name] : kScoreBands)
        if (score <= limit) return name;
    return {};
}

// The display and the session may both be missing; each use is checked, so the panel still opens
// without them.
void CanvasGameover::Start() {
    PanelServices::Whoosh();
    CanvasGame::Start();
    FillScores();
    SetVideoButton(PanelServices::VideoReady());
    // The first call greys the video button. The second asks VideoReady again, so the button comes
    // back only if that says yes, and then has the display play its animation.
    ListenToVideos([this] { SetVideoButton(false); },
                   [this] {
                       SetVideoButton(PanelServices::VideoReady());
                       if (CanvasMainGame* hud = Display()) hud->CallAnimationWatchRewardAds();
                   });
    if (GameObject* main = panelMain.get()) panelMainTransform = main;
    if (GameObject* parent = gameObject().parent()) parentTransform = parent;
    if (GameController* gc = Session()) {
        gc->isPlaying = false;
        gc->gameover = GameOverStage::Final;
    }
    if (GameStateManager* state = Session() ? Session()->saves.get() : nullptr) state->ClearGameStateNew();
    FillCaptions();
    ShowPanel();
    // Appended, not "+" + string: g++ 12 warns falsely of an overlap at -O3 for the latter.
    if (Text* t = txtShareSocialRewardValue.get())
        t->SetText(std::string("+").append(std::to_string(FirebaseRemoteConfig::shareSocialReward)));
    posHover = kRewardRest;
    pos = kRewardRest - Vec3{0, kRewardSink, 0};
    PanelServices::Event(engine(), "gameover_3");
    const GameController* gc = Session();
    // Without a session the score counts as 0, which logs gameover3_score_100.
    PanelServices::Event(engine(), gc ? GetEventForScore(gc->score) : GetEventForScore(0));
}

// Keeps `interactable` and the picture in step, orange when the button reacts and grey when not.
// Setting the flag elsewhere would leave the wrong colour showing.
void CanvasGameover::SetVideoButton(bool reacts) {
    Button* button = buttonRewardAds.get();
    if (button == nullptr) return;
    button->interactable = reacts;
    // A button that cannot be pressed looks it.
    if (Image* image = button->gameObject().GetComponent<Image>())
        image->SetSprite(
            engine().resources().FindSprite(reacts ? PanelPictures::kButtonOrange : PanelPictures::kButtonGrey));
}

// A draw up to and including shareFBEndPercent hides the strip: at 30, a draw of 30 hides it and
// 31 goes on to ShouldShow. A higher percentage therefore means the strip is seen less often.
// FetchData runs only for a strip that is shown, after its area has been made active.
void CanvasGameover::ShowPanel() {
    GameObject* area = panelMoreGame.get();
    auto show = [area](bool on) {
        if (area) area->SetActive(on);
    };
    const int draw = engine().random().Range(0, 101);
    if (draw <= FirebaseRemoteConfig::shareFBEndPercent) {
        show(false);
        return;
    }
    // This panel's lines carry no "_", unlike the settings panel's.
    const bool shown = MoreGamesContainer::ShouldShow(engine(), "");
    show(shown);
    if (MoreGamesContainer* row = moreGamesContainer.get(); shown && row != nullptr) row->FetchData();
}

void CanvasGameover::ButtonHome() {
    PanelServices::Click();
    PanelServices::LoadScene(engine(), "Home");
    PanelServices::Event(engine(), "button_home_go3");
}

// HidePanelMain sets isPressedBackButton, so a second press returns at once and the game is
// restarted only once.
void CanvasGameover::ButtonRestart() {
    if (isPressedBackButton) return;
    PanelServices::Click();
    HidePanelMain();
    if (GameController* gc = Session()) gc->RestartGame();
    PanelServices::Event(engine(), "button_restart_go3");
}

void CanvasGameover::ButtonRate() {
    PanelServices::Click();
    PanelServices::Event(engine(), "rate_game");
    engine().log().Log("Open market://details?id=" + DeviceInfo::packageIdentifier());
}

// Both steps run: ShowLeaderboard is called when there is a manager, and the ranking panel is
// opened whether there is one or not.
void CanvasGameover::ButtonLeaderboard() {
    PanelServices::Click();
    if (LeaderboardManager* board = LeaderboardManager::instance.get()) board->ShowLeaderboard();
    // No leaderboard service answers: our own ranking board shows instead.
    if (OpenPanel(CanvasLeaderboard::kTemplatePath, gameObject().parent()) == nullptr)
        engine().log().Log("No ranking board in this build");
}

// Only asks for the video; the button and the display change later, through the calls Start gave
// to ListenToVideos. The event is logged even without an AdsControl.
void CanvasGameover::ButtonWatchAds() {
    PanelServices::Click();
    if (AdsControl* ads = AdsControl::Instance().get()) ads->ShowRewardVideo();
    PanelServices::Event(engine(), "button_rewardads_go3");
}

// The sharing panel opens under this panel's own parent and so becomes a sibling, which is where
// CallAnimation looks for it.
void CanvasGameover::ButtonShare() {
    PanelServices::Click();
    // The sharing panel takes the snapshot, the score and the medal from the display and from here.
    if (OpenPanel(kSharePanelPath, gameObject().parent()) == nullptr)
        engine().log().Log("No sharing panel in this build");
}

// Waits 0.2 seconds before the sharing panel is told to hide, where ShareFB does so at once.
void CanvasGameover::ShareFacebook() {
    PanelServices::Event(engine(), "share_fb_gameover");
    Invoke("CallAnimation", 0.2f, [this] { CallAnimation(); });
}

// Hides each sibling panel whose name starts with CanvasShare, so a name with something added
// after that still matches. The call goes to the virtual HidePanelMain, which lets the panel end
// in its own way.
void CanvasGameover::CallAnimation() {
    GameObject* parent = gameObject().parent();
    if (parent == nullptr) return;
    for (GameObject* sibling : parent->children())
        if (sibling->name().starts_with("CanvasShare"))
            if (CanvasGame* share = sibling->GetComponent<CanvasGame>()) share->HidePanelMain();
}

void CanvasGameover::ShareFB() {
    PanelServices::Event(engine(), "share_fb_gameover");
    CallAnimation();
}

void CanvasGameover::ShowInterstitialAds() {
    PanelServices::InterstitialChance(engine(), FirebaseRemoteConfig::intersReplayPercent);
}

void CanvasGameover::ShowInterstitialAdsHome() {
    PanelServices::InterstitialChance(engine(), FirebaseRemoteConfig::intersHomePercent);
}

// Calls DidHidePanelMain directly, where the base waits for the slide to end. The flag is set
// first, so ButtonRestart does nothing from then on.
void CanvasGameover::HidePanelMain() {
    isPressedBackButton = true;
    PanelServices::Whoosh();
    DidHidePanelMain();
}

// The object stays stored after the release, so OnPointerUp can still tell which button was held.
void CanvasGameover::OnSelect(GameObject& pressed) {
    selectedGameobject = &pressed;
    engine().log().Log("OnSelect");
}

void CanvasGameover::OnPointerDown() {
    const GameObject* selected = selectedGameobject.get();
    Text* reward = txtShareSocialRewardValue.get();
    if (selected && reward && selected->name() == nameButtonShareFacebook) reward->transform().SetLocalPosition(pos);
}

// Sets a fixed place instead of adding the sink back, so repeated presses or a release without a
// press cannot make the number drift.
void CanvasGameover::OnPointerUp() {
    const GameObject* selected = selectedGameobject.get();
    Text* reward = txtShareSocialRewardValue.get();
    if (selected && reward && selected->name() == nameButtonShareFacebook)
        reward->transform().SetLocalPosition(posHover);
}

// With nothing stored it returns before touching the input, so a selection this panel did not
// record is left alone.
void CanvasGameover::ClearSelection() {
    if (!selectedGameobject) return;
    engine().input().SetSelected(nullptr);
    selectedGameobject = {};
}

}  // namespace zubo
