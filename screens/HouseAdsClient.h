#pragma once

#include "platform/Ref.h"
#include "services/SimulatedAdsClient.h"

#include <functional>
#include <memory>
#include <vector>

namespace zubo {

class Engine;
class GameObject;
class Resources;

// Our own advertising, with no network: the interstitial is a full-screen poster for one of the
// game's features, the rewarded video a full-screen count-down the player may skip, the banner a
// strip at the bottom. Whether a video is ready and whether an interstitial loads stay settings,
// as on the simulated client; a video set to "failed" does not play. How a video that plays ends
// is up to the player: watched to the end, or skipped.
class HouseAdsClient : public SimulatedAdsClient {
public:
    static constexpr const char* kInterstitialPath = "Prefab/Ads/HouseInterstitial";
    static constexpr const char* kVideoPath = "Prefab/Ads/RewardedVideo";
    static constexpr const char* kBannerPath = "Prefab/Ads/Banner";
    // Drawn over every panel of the game.
    static constexpr int kSortingOrder = 100;

    explicit HouseAdsClient(Engine& engine);
    static void RegisterTemplates(Resources& resources);

    void ShowInterstitial() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowVideo(std::string_view placement, bool reportResult) override;
    std::vector<Event> PollEvents() override;

    // The live advertisement, if one shows.
    GameObject* showing() const;

private:
    using Inbox = std::vector<Event>;
    GameObject& Layer();
    // A panel may outlive the client (a new client set mid-show): it reports through a weak handle.
    std::function<void(Event)> Reporter() const;

    Engine& engine_;
    Ref<GameObject> layer_;
    Ref<GameObject> banner_;
    Ref<GameObject> showing_;
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
};

}  // namespace zubo
