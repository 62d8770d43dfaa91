/*
 * Builds and runs the panel that offers a rewarded video in exchange for going on with a finished
 * game. The template wires the two buttons; Start fills the texts and hands over two video
 * callbacks, one hiding the watch button, the other sliding the panel out and resuming the board.
 * Declining, or opening with no video ready, goes through HidePanelMain to the final panel
 * instead.
 */
#include "screens/CanvasGameoverAds.h"

#include "board/Board.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "resources/PanelPictures.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "services/AdsControl.h"
#include "services/FirebaseRemoteConfig.h"
#include "session/GameController.h"

namespace zubo {

namespace {
constexpr Color kVideoBase{0.96f, 0.55f, 0.2f, 1.0f};
}  // namespace

void CanvasGameoverAds::RegisterTemplate(Resources& resources) {
    resources.RegisterTemplate(kTemplatePath, [](GameObject& root) {
        CanvasGameoverAds& panel = root.AddComponent<CanvasGameoverAds>();
        PanelBuilder build(root);
        GameObject& main = build.Frame(panel, {500, 740});
        // Tall enough that "No thanks" stands on the card, clear of its bottom rim.
        GameObject& box = build.Box(main, "Box", {500, 660}, {0, -40}).gameObject();
        build.Ribbon(box, PanelServices::Text("zubo_go_second_chance"), 320);
        panel.BuildScores(build, box, 180);
        GameObject& icon =
            build.Picture(box, "ImgVideo", PanelPictures::kButtonRound, {130, 130}, {0, 25}, kVideoBase).gameObject();
        build.Picture(icon, "Icon", PanelPictures::kIconVideo, {80, 80}, {0, 0});
        build.Label(box, "TxtMessage", PanelServices::Text("zubo_go_ask_video"), 26, {440, 70}, {0, -75});
        // Kept on the panel because the first video callback in Start needs it to hide the button.
        panel.buttonRewardAds = &build.PillButton(box, "ButtonWatchAds", PanelPictures::kButtonOrange,
                                                  PanelServices::Text("zubo_go_watch_video"), {340, 88}, {0, -155},
                                                  [&panel] { panel.ButtonWatchAds(); });
        build.PillButton(box, "ButtonNoThanks", PanelPictures::kButtonRed, PanelServices::Text("zubo_go_no_thanks"),
                         {250, 64}, {0, -235}, [&panel] { panel.ButtonNoThanks(); });
    });
}

void CanvasGameoverAds::Start() {
    CanvasGame::Start();
    FillScores();
    ListenToVideos(
        [this] {
            if (Button* b = buttonRewardAds.get()) b->gameObject().SetActive(false);
        },
        [this] { HidePanelMainAfterWatchAds(); });
    // With no video ready there is nothing to offer, so the panel leaves for the final one at
    // once; the captions and the event below still run.
    if (!PanelServices::VideoReady()) HidePanelMain();
    FillCaptions();
    PanelServices::Event(engine(), "gameover_2");
}

void CanvasGameoverAds::ButtonWatchAds() {
    if (isPressedBackButton) return;
    PanelServices::Click();
    // The press only asks for the video. Resuming the game is left to the callback given to
    // ListenToVideos.
    if (AdsControl* ads = AdsControl::Instance().get()) ads->ShowRewardVideo();
    PanelServices::Event(engine(), "button_watch_ads_go2");
}

void CanvasGameoverAds::HidePanelMainAfterWatchAds() {
    // The lambda holds the session by Ref and checks it when it runs, so a session that is gone by
    // then is skipped. It passes false, where the magic hat offer passes true, and does so before
    // the board continues.
    SlideOut([session = Ref<GameController>(Session())] {
        GameController* gc = session.get();
        if (gc == nullptr) return;
        gc->UseMagicHatWhenGameOver(false);
        if (Board* board = gc->playBoard.get()) board->ContinueGameAfterGameover();
    });
}

void CanvasGameoverAds::ButtonNoThanks() {
    if (isPressedBackButton) return;
    PanelServices::InterstitialChance(engine(), FirebaseRemoteConfig::intersEndPercent);
    PanelServices::Click();
    HidePanelMain();
    PanelServices::Event(engine(), "button_no_go2");
}

void CanvasGameoverAds::HidePanelMain() {
    SlideOut([this] { OpenFinalPanel(); });
}

}  // namespace zubo
