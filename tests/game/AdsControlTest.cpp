/*
 * Drives AdsControl against a simulated ads client, whose public flags set what is ready and whose
 * counters tell what was shown. The fixture hands the client to AdsControl, keeps a plain pointer
 * to it and runs one frame before the test body. Interstitial requests are counted in the stored
 * preference AdsCounter, so a test can write that value to choose where in the cycle it starts.
 * Results and closes arrive on later frames, so tests step the engine between showing an ad and
 * checking what followed.
 */
#include "platform/Engine.h"
#include "services/AdsControl.h"
#include "services/SimulatedAdsClient.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zubo {
namespace {

// A panel that offers a video, noting what the facade tells it.
class VideoPanel : public Component {
public:
    // Calls in the order they came, so a test can check both which callbacks ran and their
    // sequence.
    std::vector<std::string> heard;

    // The callbacks capture this, so they must not run once the panel is gone; the Ref passed with
    // them names the panel they belong to.
    void Listen(AdsControl& ads) {
        ads.AddRewardListener({Ref<Component>(*this), [this] { heard.push_back("shown"); },
                               [this] { heard.push_back("not ready"); }, [this] { heard.push_back("reward"); }});
    }
};

class AdsControlTest : public ::testing::Test {
protected:
    AdsControlTest() : engine(Quiet()) {
        auto client = std::make_unique<SimulatedAdsClient>();
        // The pointer is taken before the move leaves client empty. It owns nothing and is good
        // only while AdsControl holds the client.
        sim = client.get();
        ads = AdsControl::Create(engine, std::move(client)).GetComponent<AdsControl>();
        engine.Step();
    }

    // The tests expect the counter to be 0, 1 or 2, so the fallback -99 makes a key that was never
    // stored fail the comparison.
    int Counter() { return engine.preferences().GetInt("AdsCounter", -99); }
    VideoPanel& MakePanel(const char* name) {
        VideoPanel& panel = engine.CreateObject(name).AddComponent<VideoPanel>();
        panel.Listen(*ads);
        return panel;
    }

    Engine engine;
    SimulatedAdsClient* sim = nullptr;
    AdsControl* ads = nullptr;
};

// The counts are those after the fixture's one frame. The banner is requested at once but stays
// hidden until ShowBanner.
TEST_F(AdsControlTest, CreationLoadsAnInterstitialRequestsTheBannerAndStartsTheVideoService) {
    EXPECT_EQ(AdsControl::Instance().get(), ads);
    EXPECT_EQ(&ads->client(), sim);
    EXPECT_EQ(sim->interstitialLoads, 1);
    EXPECT_TRUE(sim->interstitialLoaded);
    EXPECT_EQ(sim->bannerRequests, 1);
    EXPECT_FALSE(sim->bannerVisible);
    EXPECT_EQ(sim->videoAppId, ads->videoAppIdAndroid);
    ads->ShowBanner();
    EXPECT_TRUE(sim->bannerVisible);
    ads->HideBanner();
    EXPECT_FALSE(sim->bannerVisible);
}

// The rows run in order on one counter, which goes 1, 2, 0, and the shown columns are running
// totals. The third request prefers an interstitial, then a video; with neither ready it shows
// nothing, yet the counter still returns to 0.
TEST_F(AdsControlTest, OnlyEveryThirdInterstitialRequestShowsOne) {
    struct Step {
        bool interstitialLoaded;
        bool videoReady;
        int interstitialsShown;  // in total after the request
        int videosShown;
        int counter;
    };
    const Step steps[] = {
        {true, true, 0, 0, 1},   {true, true, 0, 0, 2},   {true, true, 1, 0, 0},    // a fresh install
        {false, true, 1, 0, 1},  {false, true, 1, 0, 2},  {false, true, 1, 1, 0},   // video stands in
        {false, false, 1, 1, 1}, {false, false, 1, 1, 2}, {false, false, 1, 1, 0},  // nothing to show
        {true, false, 1, 1, 1},
    };
    int i = 0;
    for (const Step& s : steps) {
        // Both flags are set afresh for each row, because showing an interstitial clears
        // interstitialLoaded.
        sim->interstitialLoaded = s.interstitialLoaded;
        sim->rewardReady = s.videoReady;
        ads->showAds();
        EXPECT_EQ(sim->interstitialsShown, s.interstitialsShown) << "request " << i;
        EXPECT_EQ(sim->videosShown, s.videosShown) << "request " << i;
        EXPECT_EQ(Counter(), s.counter) << "request " << i;
        ++i;
    }
}

TEST_F(AdsControlTest, StoredCounterCarriesTheRuleAcrossRuns) {
    // A stored 2 stands for two requests already made, so the next one is the third and shows.
    engine.preferences().SetInt("AdsCounter", 2);
    ads->showAds();
    EXPECT_EQ(sim->interstitialsShown, 1);
    EXPECT_EQ(Counter(), 0);
}

TEST_F(AdsControlTest, ClosedInterstitialIsReplacedOnALaterFrame) {
    engine.preferences().SetInt("AdsCounter", 2);
    ads->showAds();
    EXPECT_FALSE(sim->interstitialLoaded);
    // One load dates from creation. The first frame after showing leaves it at that; the second
    // destroys the closed interstitial and loads its successor, making two.
    engine.Step();
    EXPECT_EQ(sim->interstitialLoads, 1) << "the close is not heard in the showing frame";
    engine.Step();
    EXPECT_EQ(sim->interstitialsDestroyed, 1);
    EXPECT_EQ(sim->interstitialLoads, 2);
    EXPECT_TRUE(sim->interstitialLoaded);
}

TEST_F(AdsControlTest, VideoShownByAnInterstitialRequestGivesNoReward) {
    VideoPanel& panel = MakePanel("offer");
    engine.preferences().SetInt("AdsCounter", 2);
    sim->interstitialLoaded = false;
    ads->showAds();
    // Three frames are one more than a reward needs in the other tests, so an empty list means
    // that no callback is coming, not that it is late.
    engine.StepFrames(3);
    EXPECT_EQ(sim->videosShown, 1);
    EXPECT_TRUE(panel.heard.empty());
}

TEST_F(AdsControlTest, OnlyAFinishedRewardedVideoRewards) {
    struct Case {
        const char* result;
        std::vector<std::string> heard;
        const char* logged;
    };
    // A result the facade does not know, such as "garbled", is handled as a failure: the panel
    // hears that the video was shown but gets no reward.
    const Case cases[] = {
        {"finished", {"shown", "reward"}, nullptr},
        {"skipped", {"shown"}, "Rewarded video skipped: no reward"},
        {"failed", {"shown"}, "Rewarded video failed: no reward"},
        {"garbled", {"shown"}, "Rewarded video failed: no reward"},
    };
    for (const Case& c : cases) {
        VideoPanel& panel = MakePanel(c.result);
        sim->videoResult = c.result;
        ASSERT_TRUE(ads->GetRewardAvailable());
        ads->ShowRewardVideo();
        EXPECT_EQ(sim->lastVideoPlacement, ads->rewardedPlacement);
        EXPECT_EQ(panel.heard, std::vector<std::string>{"shown"}) << c.result << ": the result comes later";
        engine.StepFrames(2);
        EXPECT_EQ(panel.heard, c.heard) << c.result;
        if (c.logged) {
            EXPECT_TRUE(engine.log().Contains(c.logged)) << c.result;
        }
        // Each case has a panel of its own with an empty list; removing it at once leaves only the
        // next case's panel listening.
        engine.DestroyImmediate(panel.gameObject());
    }
}

TEST_F(AdsControlTest, NoVideoReadyTellsThePanelsAndShowsNothing) {
    VideoPanel& panel = MakePanel("offer");
    sim->rewardReady = false;
    EXPECT_FALSE(ads->GetRewardAvailable());
    ads->ShowRewardVideo();
    engine.StepFrames(3);
    EXPECT_EQ(panel.heard, std::vector<std::string>{"not ready"});
    EXPECT_EQ(sim->videosShown, 0);
    EXPECT_TRUE(engine.log().Contains("Reward based video ad is not ready yet"));
}

TEST_F(AdsControlTest, EveryLivePanelHearsTheRewardAndAClosedOneNothing) {
    VideoPanel& offer = MakePanel("offer");
    VideoPanel& result = MakePanel("result");
    VideoPanel& home = MakePanel("home");
    home.Listen(*ads);  // registering twice still rewards once
    ads->ShowRewardVideo();
    engine.Destroy(result.gameObject());  // closed while the video plays: calling it would touch freed memory
    engine.StepFrames(2);
    EXPECT_EQ(offer.heard, (std::vector<std::string>{"shown", "reward"}));
    EXPECT_EQ(home.heard, (std::vector<std::string>{"shown", "reward"}));
    ads->RemoveRewardListener(home);
    ads->ShowRewardVideo();
    engine.StepFrames(2);
    // The counts cover both videos: home heard two calls from the first and none after its
    // removal, while offer heard two from each, making four.
    EXPECT_EQ(home.heard.size(), 2u);
    EXPECT_EQ(offer.heard.size(), 4u);
}

TEST_F(AdsControlTest, ChanceGateAsksWhenThePercentIsAtLeastTheDraw) {
    struct Case {
        int percent;
        double low;
        double high;
    };
    // The ends are exact: 0 never asks and 100 always does. The others allow for chance: over 3000
    // tries, 33 percent may ask 900 to 1080 times around an expected 990, and 1 percent at most
    // 60.
    const Case cases[] = {{0, 0.0, 0.0}, {100, 1.0, 1.0}, {33, 0.30, 0.36}, {1, 0.0, 0.02}};
    constexpr int kTries = 3000;
    for (const Case& c : cases) {
        int asked = 0;
        for (int i = 0; i < kTries; ++i) asked += ads->ShowAdsWithChance(c.percent) ? 1 : 0;
        const double share = static_cast<double>(asked) / kTries;
        EXPECT_GE(share, c.low) << c.percent;
        EXPECT_LE(share, c.high) << c.percent;
    }
}

TEST_F(AdsControlTest, RestartsFromThePauseShowAnInterstitialOnlyEveryThirdTimeTheyAsk) {
    sim->interstitialFill = true;
    int asked = 0;
    for (int i = 0; i < 300; ++i) {
        if (ads->ShowAdsWithChance(33)) ++asked;
        // Without these frames the replacement would not be loaded, and a later third request
        // could find no interstitial to show.
        engine.StepFrames(2);  // the shown one closes and the next loads
    }
    // Integer division drops an unfinished group of three: 100 requests show 33 interstitials and
    // leave the counter at 1.
    EXPECT_EQ(sim->interstitialsShown, asked / 3);
}

}  // namespace
}  // namespace zubo
