#pragma once

#include "services/AdsClient.h"

#include <string>
#include <string_view>
#include <vector>

namespace zubo {

// An advertising network that shows nothing: the client of builds without one (desktop, browser) and of
// tests. What it answers is set from outside; what it was asked is counted. Like a real network it
// reports the end of an interstitial or a video on a later frame than the one that showed it.
class SimulatedAdsClient : public AdsClient {
public:
    bool rewardReady = true;
    // Whether an interstitial is ready; a load makes it interstitialFill, showing one uses it up.
    bool interstitialLoaded = false;
    bool interstitialFill = true;
    // How a rewarded video ends: "finished", "skipped" or "failed" (anything else counts as failed).
    std::string videoResult = "finished";

    int interstitialLoads = 0;
    int interstitialsShown = 0;
    int interstitialsDestroyed = 0;
    int bannerRequests = 0;
    bool bannerVisible = false;
    std::string videoAppId;  // empty until the video service is initialised
    int videosShown = 0;
    std::string lastVideoPlacement;

    static ShowResult ResultFromText(std::string_view text);

    void LoadInterstitial(std::string_view unitId) override;
    bool IsInterstitialLoaded() const override { return interstitialLoaded; }
    void ShowInterstitial() override;
    void DestroyInterstitial() override;
    void RequestBanner(std::string_view unitId) override;
    void ShowBanner() override { bannerVisible = true; }
    void HideBanner() override { bannerVisible = false; }
    void InitializeVideo(std::string_view appId) override { videoAppId = appId; }
    bool IsVideoReady(std::string_view /*placement*/) const override { return rewardReady; }
    void ShowVideo(std::string_view placement, bool reportResult) override;
    std::vector<Event> PollEvents() override;

private:
    struct Pending {
        Event event;
        int pollsToWait = 1;  // the poll of the showing frame does not deliver it
    };
    std::vector<Pending> pending_;
};

}  // namespace zubo
