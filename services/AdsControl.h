#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "services/AdsClient.h"
#include "services/ShowResult.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zubo {

class Engine;
class GameObject;

// The game's side of advertising: interstitials (only every third request shows one), a banner at the
// bottom and rewarded videos, over an AdsClient. One for the whole run; a copy that arrives with a later
// scene removes its own object.
//
// The panels that offer a video (the video offer panel, the final result panel, the home screen) register
// a RewardListener; the facade tells every live listener, in the order they registered, when a video
// starts, when none is ready and when one was watched to the end.
class AdsControl : public Component {
public:
    struct RewardListener {
        Ref<Component> owner;                   // the panel; its callbacks stop once it is gone
        std::function<void()> onVideoShown;     // show the video button
        std::function<void()> onVideoNotReady;  // hide the video button, or stop it reacting
        std::function<void()> onVideoFinished;  // hand out the reward
    };

    static Ref<AdsControl> Instance() { return _instance; }
    // The object "AdsControl" carrying the facade over `client`; the simulated client when none is given.
    static GameObject& Create(Engine& engine, std::unique_ptr<AdsClient> client = nullptr);

    // Deployment settings; this build talks to no network, so they only travel to the client.
    std::string interstitialUnitAndroid = "zubo-interstitial-android";
    std::string interstitialUnitIOS = "zubo-interstitial-ios";
    std::string bannerUnitAndroid = "zubo-banner-android";
    std::string bannerUnitIOS = "zubo-banner-ios";
    std::string videoAppIdAndroid = "zubo-video-android";
    std::string videoAppIdIOS = "zubo-video-ios";
    std::string rewardedPlacement = "rewardedVideo";
    std::string socialPageAddress = "https://zubo.example/";

    void MakeNewInterstial();
    // The closed interstitial is dropped and the next one loaded.
    void HandleInterstialAdClosed();
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    // An interstitial request: the first two of every three only count; the third shows the
    // interstitial, else a default-placement video, and starts the count again even if nothing showed.
    void showAds();
    // The gate in front of showAds: draws 1..100 and asks when percent is at least the draw. Returns
    // whether it asked.
    bool ShowAdsWithChance(int percent);
    bool GetRewardAvailable() const;
    void ShowRewardVideo();
    // Only a finished video rewards.
    void HandleShowResult(ShowResult result);
    void CallAnimation();
    // Open the maker's social page / the game's store page.
    void ShowFB();
    void RateMyGame();

    void AddRewardListener(RewardListener listener);
    void RemoveRewardListener(const Component& owner);

    AdsClient& client() const { return *client_; }
    // Null puts the simulated client in place: the facade always has one.
    void SetClient(std::unique_ptr<AdsClient> client);

protected:
    void Awake() override;
    void Update() override;

private:
    static Ref<AdsControl> _instance;

    static std::unique_ptr<AdsClient> MakeDefaultClient();
    void NotifyListeners(std::function<void()> RewardListener::*callback);

    std::unique_ptr<AdsClient> client_ = MakeDefaultClient();
    std::vector<RewardListener> listeners_;
};

}  // namespace zubo
