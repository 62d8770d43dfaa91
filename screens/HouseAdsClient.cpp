/*
 * Shows the game's own advertisements as panels on a separate canvas and turns what the player
 * does with them into client events. Each show call instantiates a template under the shared layer
 * and gives it a callback that drops an event into the inbox. Nobody is told at that moment: the
 * events wait until PollEvents collects them together with those of the simulated client.
 * RegisterTemplates has to run before the first show, or there is nothing to instantiate.
 */
#include "screens/HouseAdsClient.h"

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/PanelPictures.h"
#include "screens/HouseInterstitial.h"
#include "screens/PanelBuilder.h"
#include "screens/PanelServices.h"
#include "screens/RewardedVideoPanel.h"

namespace zubo {

namespace {
constexpr float kBannerHeight = 96.0f;
constexpr Color kBannerInk{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

HouseAdsClient::HouseAdsClient(Engine& engine) : engine_(engine) {}

void HouseAdsClient::RegisterTemplates(Resources& resources) {
    HouseInterstitial::RegisterTemplate(resources, kInterstitialPath);
    RewardedVideoPanel::RegisterTemplate(resources, kVideoPath);
    resources.RegisterTemplate(kBannerPath, [](GameObject& root) {
        UIRect& rect = root.AddComponent<UIRect>();
        // Anchored to both bottom corners, so the strip is as wide as its parent and the width of
        // 0 below adds nothing to that. The pivot at its lower edge makes the 96 units grow
        // upwards from the bottom.
        rect.SetAnchors({0, 0}, {1, 0});
        rect.SetPivot({0.5f, 0});
        rect.size = {0, kBannerHeight};
        rect.SetAnchoredPosition({0, 0});
        Image& strip = root.AddComponent<Image>();
        strip.SetSprite(root.engine().resources().FindSprite(PanelPictures::kAdBanner));
        strip.SetType(Image::Type::Sliced);
        PanelBuilder build(root);
        build.Picture(root, "ImgIcon", PanelPictures::kIconCrown, {56, 56}, {-230, 0});
        build.Label(root, "TxtBanner", PanelServices::Text("zubo_ads_banner"), 26, {400, 60}, {20, 0}, kBannerInk)
            .SetBold(true);
    });
}

GameObject* HouseAdsClient::showing() const { return showing_.get(); }

// Made on first use and then shared by the interstitial, the video and the banner; should the
// object be gone, the next call builds a new one.
GameObject& HouseAdsClient::Layer() {
    if (GameObject* layer = layer_.get()) return *layer;
    GameObject& layer = engine_.CreateObject("AdsCanvas");
    Canvas& canvas = layer.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    // Fitted as the play screen's canvas is, so the advertising's pieces stay on any screen.
    canvas.scaleMode = Canvas::ScaleMode::FitWhole;
    // The advertising outlives the scenes, as the facade does.
    engine_.DontDestroyOnLoad(layer);
    layer_ = &layer;
    return layer;
}

std::function<void(AdsClient::Event)> HouseAdsClient::Reporter() const {
    std::weak_ptr<Inbox> inbox = inbox_;
    return [inbox](Event event) {
        // When the client is gone the lock fails and the event is dropped.
        if (auto box = inbox.lock()) box->push_back(event);
    };
}

void HouseAdsClient::ShowInterstitial() {
    if (!interstitialLoaded) return;
    GameObject* made = engine_.Instantiate(kInterstitialPath, &Layer());
    HouseInterstitial* poster = made ? made->GetComponent<HouseInterstitial>() : nullptr;
    if (poster == nullptr) {
        engine_.log().Log("House interstitial missing: not shown");
        return;
    }
    // Used up only once the poster exists: after a failed instantiate the interstitial still
    // counts as loaded and can be tried again.
    interstitialLoaded = false;
    ++interstitialsShown;
    const auto report = Reporter();
    poster->onClosed = [report] { report({Event::Kind::InterstitialClosed, ShowResult::Finished}); };
    showing_ = made;
}

// With reportResult false the video plays the same but no event follows, neither for a failure nor
// for its end. A video that cannot start reports Failed through the inbox too, so the caller hears
// of it at a later poll and not during this call.
void HouseAdsClient::ShowVideo(std::string_view placement, bool reportResult) {
    const auto report = Reporter();
    const auto fail = [&] {
        if (reportResult) report({Event::Kind::VideoResult, ShowResult::Failed});
    };
    if (!rewardReady || ResultFromText(videoResult) == ShowResult::Failed) {
        engine_.log().Log("Rewarded video could not be played");
        fail();
        return;
    }
    GameObject* made = engine_.Instantiate(kVideoPath, &Layer());
    RewardedVideoPanel* video = made ? made->GetComponent<RewardedVideoPanel>() : nullptr;
    if (video == nullptr) {
        engine_.log().Log("Rewarded video panel missing: not shown");
        fail();
        return;
    }
    // Counted only when a panel has really opened; the failures above leave the counter and the
    // last placement alone.
    ++videosShown;
    lastVideoPlacement = placement;
    video->onEnded = [report, reportResult](ShowResult result) {
        if (reportResult) report({Event::Kind::VideoResult, result});
    };
    showing_ = made;
}

void HouseAdsClient::ShowBanner() {
    SimulatedAdsClient::ShowBanner();
    GameObject* banner = banner_.get();
    if (banner == nullptr) {
        banner = engine_.Instantiate(kBannerPath, &Layer());
        if (banner == nullptr) return;
        // The banner is kept and switched on and off, so hiding and showing it again creates no
        // second strip.
        banner_ = banner;
    }
    banner->SetActive(true);
}

void HouseAdsClient::HideBanner() {
    SimulatedAdsClient::HideBanner();
    if (GameObject* banner = banner_.get()) banner->SetActive(false);
}

std::vector<AdsClient::Event> HouseAdsClient::PollEvents() {
    std::vector<Event> due = SimulatedAdsClient::PollEvents();
    // The simulated client's events come first, then the panels' in the order they were reported.
    // The inbox is emptied in place and not replaced, because open panels hold weak handles to
    // this very vector; clearing it also delivers each event once.
    due.insert(due.end(), inbox_->begin(), inbox_->end());
    inbox_->clear();
    return due;
}

}  // namespace zubo
