/*
 * Passes the game's advertising calls to one client and turns the client's reports into listener
 * callbacks. Waking loads the first interstitial, requests the banner and starts the video
 * service. From then on Update drains the client's events: a closed interstitial leads to loading
 * the next, a video result to the reward or a log line. The count of interstitial requests is kept
 * in the preferences, not in this object.
 */
#include "services/AdsControl.h"

#include "platform/DeviceInfo.h"
#include "platform/Engine.h"
#include "services/KeepFirstInstance.h"
#include "services/PlayerPrefsKey.h"
#include "services/SimulatedAdsClient.h"

#include <algorithm>

namespace zubo {
namespace {
constexpr int kRequestsPerInterstitial = 3;
}  // namespace

Ref<AdsControl> AdsControl::_instance;

GameObject& AdsControl::Create(Engine& engine, std::unique_ptr<AdsClient> client) {
    return MakeServiceObject<AdsControl>(engine, "AdsControl",
                                         [&client](AdsControl& ads) { ads.SetClient(std::move(client)); });
}

std::unique_ptr<AdsClient> AdsControl::MakeDefaultClient() { return std::make_unique<SimulatedAdsClient>(); }

void AdsControl::SetClient(std::unique_ptr<AdsClient> client) {
    client_ = client ? std::move(client) : MakeDefaultClient();
}

void AdsControl::Awake() {
    // A duplicate stops here, before it requests any ads of its own.
    if (!KeepFirstInstance(_instance, *this)) return;
    MakeNewInterstial();
    RequestBanner();
    client_->InitializeVideo(videoAppIdAndroid);
}

void AdsControl::Update() {
    // PollEvents returns its own list, so handlers may call the client while this loop runs.
    for (const AdsClient::Event& event : client_->PollEvents()) {
        if (event.kind == AdsClient::Event::Kind::InterstitialClosed)
            HandleInterstialAdClosed();
        else
            HandleShowResult(event.result);
    }
}

void AdsControl::MakeNewInterstial() { client_->LoadInterstitial(interstitialUnitAndroid); }

void AdsControl::HandleInterstialAdClosed() {
    client_->DestroyInterstitial();
    MakeNewInterstial();
}

void AdsControl::RequestBanner() { client_->RequestBanner(bannerUnitAndroid); }

void AdsControl::ShowBanner() { client_->ShowBanner(); }

void AdsControl::HideBanner() { client_->HideBanner(); }

void AdsControl::showAds() {
    Preferences& prefs = engine().preferences();
    const int count = prefs.GetInt(PlayerPrefsKey::KEY_ADS_COUNTER, 0);
    // The stored count runs 0, 1, 2: at 0 and 1 it is raised and nothing shows, at 2 the third
    // request goes on below.
    if (count < kRequestsPerInterstitial - 1) {
        prefs.SetInt(PlayerPrefsKey::KEY_ADS_COUNTER, count + 1);
        return;
    }
    if (client_->IsInterstitialLoaded())
        client_->ShowInterstitial();
    else if (client_->IsVideoReady(""))
        client_->ShowVideo("", false);
    prefs.SetInt(PlayerPrefsKey::KEY_ADS_COUNTER, 0);
}

bool AdsControl::ShowAdsWithChance(int percent) {
    const int draw = engine().random().Range(1, 101);
    // With percent 30 the draws 1 to 30 pass and 31 to 100 do not; 0 never passes and 100 always
    // does. True means a request was made, which showAds may merely have counted.
    if (percent < draw) return false;
    showAds();
    return true;
}

bool AdsControl::GetRewardAvailable() const { return client_->IsVideoReady(""); }

void AdsControl::ShowRewardVideo() {
    if (GetRewardAvailable()) {
        client_->ShowVideo(rewardedPlacement, true);
        NotifyListeners(&RewardListener::onVideoShown);
        return;
    }
    NotifyListeners(&RewardListener::onVideoNotReady);
    engine().log().Log("Reward based video ad is not ready yet");
}

void AdsControl::HandleShowResult(ShowResult result) {
    if (result == ShowResult::Finished)
        CallAnimation();
    else
        engine().log().Log(result == ShowResult::Skipped ? "Rewarded video skipped: no reward"
                                                         : "Rewarded video failed: no reward");
}

void AdsControl::CallAnimation() { NotifyListeners(&RewardListener::onVideoFinished); }

void AdsControl::ShowFB() { engine().log().Log("Open " + socialPageAddress); }

void AdsControl::RateMyGame() { engine().log().Log("Open market://details?id=" + DeviceInfo::packageIdentifier()); }

void AdsControl::AddRewardListener(RewardListener listener) {
    if (!listener.owner) return;
    // Keeps one listener per owner: registering again replaces the old callbacks and moves the
    // owner to the end of the order.
    RemoveRewardListener(*listener.owner);
    listeners_.push_back(std::move(listener));
}

void AdsControl::RemoveRewardListener(const Component& owner) {
    std::erase_if(listeners_, [&owner](const RewardListener& l) { return l.owner.get() == &owner || !l.owner; });
}

// The member pointer names which of the three callbacks to run, so they share one loop.
void AdsControl::NotifyListeners(std::function<void()> RewardListener::*callback) {
    std::erase_if(listeners_, [](const RewardListener& l) { return !l.owner; });
    // A callback may close its panel or register another one; the list it sees is this moment's.
    const std::vector<RewardListener> current = listeners_;
    // The owner is checked again because an earlier callback in this round may have destroyed it;
    // a callback left empty is skipped.
    for (const RewardListener& l : current)
        if (l.owner && l.*callback) (l.*callback)();
}

}  // namespace zubo
