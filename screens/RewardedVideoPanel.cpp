/*
 * Plays a still picture as a timed film: the time left drives both the count-down text and the
 * progress strip. The template builds the screen and stores references to the parts that change,
 * which Start and Update then use. Running out of time and pressing skip both lead to End, which
 * hides the panel and reports the result. The ended_ flag keeps those two ways from both
 * reporting.
 */
#include "screens/RewardedVideoPanel.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"

#include <cmath>

namespace zubo {

namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kTrough{0.1f, 0.1f, 0.12f, 0.9f};
constexpr Color kProgress{1.0f, 0.78f, 0.25f, 1.0f};
constexpr float kReelZoom = 1.06f;

}  // namespace

void RewardedVideoPanel::RegisterTemplate(Resources& resources, const std::string& path) {
    // Runs on the root of a panel being built. The skip handler captures the component by
    // reference, which works because the button sits under the same root.
    resources.RegisterTemplate(path, [](GameObject& root) {
        RewardedVideoPanel& video = root.AddComponent<RewardedVideoPanel>();
        video.appearanceFrom = AppearanceFrom::None;
        PanelBuilder build(root);
        GameObject& main = build.Frame(video, {576, 1024});
        PanelBuilder::Stretch(main);
        if (UIRect* rect = main.GetComponent<UIRect>()) rect->raycastTarget = true;
        Image& reel = build.Picture(main, "ImgReel", PanelPictures::kHousePosterHat, {540, 960}, {0, 0});
        reel.SetPreserveAspect(true);
        video.imgReel = &reel;
        GameObject& tag =
            build.Picture(main, "ImgTag", PanelPictures::kButtonRound, {150, 56}, {0, 0}, kTrough).gameObject();
        PanelBuilder::Pin(tag, {0, 1}, {100, -50});
        // Only a first text: Start replaces it with the value worked out from kVideoSeconds.
        Text& count = build.Label(tag, "TxtCountDown", "5", 28, {150, 50}, {0, 0}, kWhite);
        count.SetBold(true);
        video.txtCountDown = &count;
        Button& skip =
            build.PillButton(main, "ButtonSkipVideo", PanelPictures::kButtonGrey, PanelServices::Text("zubo_ads_skip"),
                             {180, 64}, {0, 0}, [&video] { video.ButtonSkipVideo(); });
        PanelBuilder::Pin(skip.gameObject(), {1, 1}, {-110, -50});
        build.Picture(skip.gameObject(), "Icon", PanelPictures::kIconSkip, {34, 34}, {62, 0});
        video.buttonSkip = &skip;
        GameObject& trough =
            build.Picture(main, "ImgTrough", PanelPictures::kRankBarBack, {520, 18}, {0, 0}, kTrough).gameObject();
        PanelBuilder::Pin(trough, {0.5f, 0}, {0, 40});
        Image& progress =
            build.Picture(trough, "ImgProgress", PanelPictures::kRankBarFill, {520, 18}, {0, 0}, kProgress);
        // A filled picture keeps its full size and shows only a share of itself, so ShowLeft needs
        // to change nothing but the fill amount.
        progress.SetType(Image::Type::Filled);
        progress.SetFillMethod(Image::FillMethod::Horizontal);
        progress.SetFillOrigin(Image::Left);
        progress.SetFillAmount(0.0f);
        video.imgProgress = &progress;
    });
}

void RewardedVideoPanel::Start() {
    CanvasGame::Start();
    ShowLeft();
    // The reel breathes slowly, so the screen reads as a film rather than a still.
    if (Image* reel = imgReel.get())
        engine()
            .tweens()
            .Scale(reel->transform(), kReelZoom, 2.5f)
            .SetEase(Ease::InOutSine)
            .SetLoops(Tween::kInfiniteLoops, LoopType::Yoyo);
}

void RewardedVideoPanel::Update() {
    if (ended_) return;
    left_ -= engine().clock().deltaTime();
    // Time is clamped to 0 and drawn once more before the end, so the last picture shows 0 and a
    // full strip even if a long frame overshot.
    if (left_ <= 0.0f) {
        left_ = 0.0f;
        ShowLeft();
        End(ShowResult::Finished);
        return;
    }
    ShowLeft();
}

// Rounding up keeps a second on show until it has wholly passed: with 1.25 seconds left the text
// reads 2 and the strip stands at 1 - 1.25 / 5 = 0.75.
void RewardedVideoPanel::ShowLeft() {
    if (Text* count = txtCountDown.get()) count->SetText(std::to_string(static_cast<int>(std::ceil(left_))));
    if (Image* progress = imgProgress.get()) progress->SetFillAmount(1.0f - left_ / kVideoSeconds);
}

void RewardedVideoPanel::ButtonSkipVideo() {
    if (ended_) return;
    PanelServices::Click();
    End(ShowResult::Skipped);
}

// An empty handler, so a tap on the overlay does not close the video; it ends by time or by the
// skip button.
void RewardedVideoPanel::TapToHidePanel() {
    SetOverlayTap([] {});
}

// The flag is raised before anything else, so a call that comes back in while the panel hides or
// the listener runs finds the video already ended.
void RewardedVideoPanel::End(ShowResult result) {
    ended_ = true;
    HidePanelMain();
    if (onEnded) onEnded(result);
}

}  // namespace zubo
