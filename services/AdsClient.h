#pragma once

#include "services/ShowResult.h"

#include <string_view>
#include <vector>

namespace zubo {

// What the game needs of an advertising network: one interstitial at a time, a banner at the bottom of
// the screen and rewarded videos. A network reports on its own threads; a client keeps those reports
// and hands them over in PollEvents, which the ads facade calls once a frame on the main loop.
class AdsClient {
public:
    struct Event {
        enum class Kind { InterstitialClosed, VideoResult };
        Kind kind = Kind::InterstitialClosed;
        ShowResult result = ShowResult::Failed;  // for VideoResult
    };

    virtual ~AdsClient() = default;

    virtual void LoadInterstitial(std::string_view unitId) = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    virtual void ShowInterstitial() = 0;
    // Drops the current interstitial, shown or not.
    virtual void DestroyInterstitial() = 0;

    virtual void RequestBanner(std::string_view unitId) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    virtual void InitializeVideo(std::string_view appId) = 0;
    // An empty placement is the service's default one.
    virtual bool IsVideoReady(std::string_view placement) const = 0;
    // With reportResult the end of the video comes back as a VideoResult event; without, nothing does.
    virtual void ShowVideo(std::string_view placement, bool reportResult) = 0;

    // What happened since the last call, in order.
    virtual std::vector<Event> PollEvents() = 0;
};

}  // namespace zubo
