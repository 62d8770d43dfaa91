/*
 * Answers ad requests from public fields set by its user and counts what was asked. A show call
 * puts its closing event in pending_, and PollEvents hands it out later, so results arrive only
 * while someone keeps polling.
 */
#include "services/SimulatedAdsClient.h"

namespace zubo {

ShowResult SimulatedAdsClient::ResultFromText(std::string_view text) {
    if (text == "finished") return ShowResult::Finished;
    if (text == "skipped") return ShowResult::Skipped;
    return ShowResult::Failed;
}

void SimulatedAdsClient::LoadInterstitial(std::string_view /*unitId*/) {
    ++interstitialLoads;
    interstitialLoaded = interstitialFill;
}

void SimulatedAdsClient::ShowInterstitial() {
    if (!interstitialLoaded) return;
    interstitialLoaded = false;
    ++interstitialsShown;
    pending_.push_back({{Event::Kind::InterstitialClosed, ShowResult::Finished}});
}

void SimulatedAdsClient::DestroyInterstitial() {
    ++interstitialsDestroyed;
    interstitialLoaded = false;
}

void SimulatedAdsClient::RequestBanner(std::string_view /*unitId*/) { ++bannerRequests; }

void SimulatedAdsClient::ShowVideo(std::string_view placement, bool reportResult) {
    // As a network does, a show with nothing ready fails rather than vanishing.
    const ShowResult result = rewardReady ? ResultFromText(videoResult) : ShowResult::Failed;
    if (rewardReady) {
        ++videosShown;
        lastVideoPlacement = placement;
    }
    // A show that failed for want of a ready video is queued as well; without reportResult no
    // event follows.
    if (reportResult) pending_.push_back({{Event::Kind::VideoResult, result}});
}

std::vector<AdsClient::Event> SimulatedAdsClient::PollEvents() {
    std::vector<Event> due;
    std::vector<Pending> waiting;
    // A new entry waits one poll: the first lowers pollsToWait from 1 to 0 and keeps it, the
    // second delivers it.
    for (Pending& p : pending_) {
        if (p.pollsToWait <= 0)
            due.push_back(p.event);
        else {
            --p.pollsToWait;
            waiting.push_back(p);
        }
    }
    pending_ = std::move(waiting);
    return due;
}

}  // namespace zubo
