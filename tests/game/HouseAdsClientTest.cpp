/*
 * Tests the built-in advertising client together with AdsControl: posters, rewarded videos and the
 * banner strip. Requests go in through AdsControl, the client puts panels on the screen, and the
 * tests press their buttons and advance the engine's clock. Results come back through the client's
 * counters, the log, and an Offer component that records the callbacks it receives. The last part
 * repeats many restarts with a fixed seed to check how often posters appear.
 */
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "screens/HouseAdsClient.h"
#include "screens/HouseInterstitial.h"
#include "screens/PanelServices.h"
#include "screens/RewardedVideoPanel.h"
#include "services/AdsControl.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zubo {
namespace {

// A panel that offers a video and notes what it hears.
class Offer : public Component {
public:
    // The callbacks in the order they came, so a test can check order and repeats as well as
    // presence.
    std::vector<std::string> heard;
};

class HouseAdsClientTest : public ::testing::Test {
public:
    explicit HouseAdsClientTest(std::uint64_t seed = 1) : engine(Quiet(seed)) {
        HouseAdsClient::RegisterTemplates(engine.resources());
        // Ownership of the client moves to AdsControl, so the plain pointer is taken first. The
        // seed goes to the engine, which lets a run be repeated.
        auto made = std::make_unique<HouseAdsClient>(engine);
        client = made.get();
        ads = AdsControl::Create(engine, std::move(made)).GetComponent<AdsControl>();
        engine.Step();
    }
    Offer& Listen() {
        // The callbacks capture the component by reference, so they must not run after it is
        // destroyed; the Ref passed with them shows whether it still exists.
        Offer& offer = engine.CreateObject("Offer").AddComponent<Offer>();
        ads->AddRewardListener({Ref<Component>(offer), [&offer] { offer.heard.push_back("shown"); },
                                [&offer] { offer.heard.push_back("not ready"); },
                                [&offer] { offer.heard.push_back("reward"); }});
        return offer;
    }
    // Skips buttons that are inactive or under an inactive parent, so a close button that is
    // hidden counts as absent.
    Button* Find(const char* operation) {
        for (Button* b : engine.input().ButtonsWithOperation(operation))
            if (b->gameObject().activeInHierarchy()) return b;
        return nullptr;
    }
    bool Logged(const std::string& text) {
        for (const DebugLog::Line& line : engine.log().entries())
            if (line.text == text) return true;
        return false;
    }

    Engine engine;
    HouseAdsClient* client = nullptr;
    AdsControl* ads = nullptr;
};

TEST_F(HouseAdsClientTest, ThePosterClosesOnlyAfterTwoSecondsAndTheNextOneLoads) {
    // Two requests only count up; the third one shows the poster.
    for (int i = 0; i < 3; ++i) ads->showAds();
    engine.Step();
    ASSERT_NE(client->showing(), nullptr) << "the third request shows the poster";
    const Ref<GameObject> poster(client->showing());
    EXPECT_EQ(client->interstitialsShown, 1);
    engine.AdvanceSeconds(1.5f);
    EXPECT_EQ(Find("ButtonCloseAd"), nullptr) << "not yet closable";
    // A tap beside the poster does not close it either.
    ASSERT_NE(Find(CanvasGame::kTapOperation), nullptr);
    Find(CanvasGame::kTapOperation)->Click();
    // 1.5 + 0.6 = 2.1 seconds in all, just past the two seconds after which the close button
    // appears.
    engine.AdvanceSeconds(0.6f);
    ASSERT_NE(Find("ButtonCloseAd"), nullptr);
    EXPECT_TRUE(poster);
    // Read just before closing, because closing the poster is what starts the next load.
    const int loads = client->interstitialLoads;
    Find("ButtonCloseAd")->Click();
    engine.AdvanceSeconds(0.4f);
    EXPECT_FALSE(poster);
    EXPECT_EQ(client->interstitialsDestroyed, 1);
    EXPECT_EQ(client->interstitialLoads, loads + 1);
    EXPECT_TRUE(client->interstitialLoaded);
}

TEST_F(HouseAdsClientTest, AVideoEndsAsThePlayerLetsIt) {
    struct Case {
        const char* name;
        const char* setting;
        bool skip;
        std::vector<std::string> heard;
        const char* logged;
        bool plays;
    };
    const Case cases[] = {
        {"watched", "finished", false, {"shown", "reward"}, "", true},
        {"skipped", "finished", true, {"shown"}, "Rewarded video skipped: no reward", true},
        {"failed", "failed", false, {"shown"}, "Rewarded video failed: no reward", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client->videoResult = c.setting;
        Offer& offer = Listen();
        ads->ShowRewardVideo();
        engine.Step();
        // A failed video still reports "shown" to the listener, but no video panel is ever made.
        EXPECT_EQ(client->showing() != nullptr && client->showing()->GetComponent<RewardedVideoPanel>() != nullptr,
                  c.plays);
        if (c.skip) {
            ASSERT_NE(Find("ButtonSkipVideo"), nullptr);
            Find("ButtonSkipVideo")->Click();
            engine.Step();
            // Checked before the clock moves on: a skipped video ends without a reward, and the
            // check after the full length shows that none arrives late.
            EXPECT_EQ(offer.heard, c.heard) << "told at once";
        }
        engine.AdvanceSeconds(RewardedVideoPanel::kVideoSeconds - 1.0f);
        if (c.plays && !c.skip) {
            EXPECT_EQ(offer.heard, std::vector<std::string>{"shown"}) << "not before five seconds";
        }
        // Goes from one second before the video's end to half a second after it, so the reward has
        // to fall between the two checks.
        engine.AdvanceSeconds(1.5f);
        EXPECT_EQ(offer.heard, c.heard);
        if (*c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
        EXPECT_EQ(Find("ButtonSkipVideo"), nullptr) << "the video is gone";
        // Removed before the next case, whose own Offer then does the listening.
        engine.Destroy(offer.gameObject());
        engine.Step();
    }
}

TEST_F(HouseAdsClientTest, WithNoVideoReadyNothingPlays) {
    // The listener is told once that nothing is ready, and "shown" is not reported.
    client->rewardReady = false;
    Offer& offer = Listen();
    ads->ShowRewardVideo();
    engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(client->showing(), nullptr);
    EXPECT_EQ(offer.heard, std::vector<std::string>{"not ready"});
}

TEST_F(HouseAdsClientTest, TheBannerStripComesAndGoes) {
    ads->ShowBanner();
    engine.Step();
    GameObject* layer = engine.Find("AdsCanvas");
    ASSERT_NE(layer, nullptr);
    GameObject* banner = layer->FindChild("Banner(Clone)");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeSelf());
    ads->HideBanner();
    // Hiding only deactivates the strip. The object stays, and the next ShowBanner turns the same
    // one on again, which the child count of 1 confirms.
    EXPECT_FALSE(banner->activeSelf());
    ads->ShowBanner();
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(layer->childCount(), 1u) << "one strip, shown again";
}

// Restarts from the pause panel: a third of them ask, and of those only every third shows a poster.
int PostersFromRestarts(std::uint64_t seed, int restarts, int& asked) {
    // The fixture's base class leaves TestBody pure virtual, so a do-nothing override is needed to
    // create the fixture as an ordinary local object with a chosen seed.
    struct Run : HouseAdsClientTest {
        explicit Run(std::uint64_t s) : HouseAdsClientTest(s) {}
        void TestBody() override {}
    } run(seed);
    for (int i = 0; i < restarts; ++i) {
        PanelServices::InterstitialChance(run.engine, 33);
        run.engine.Step();
        if (Button* close = run.Find("ButtonCloseAd")) close->Click();
        // A poster is waited out, closed and given time to go, so the next restart begins with
        // none on the screen.
        if (run.client->showing()) {
            run.engine.AdvanceSeconds(2.1f);
            if (Button* close = run.Find("ButtonCloseAd")) close->Click();
            run.engine.AdvanceSeconds(0.4f);
        }
    }
    // Three asks are used up per poster, and the stored counter holds those since the last one.
    // With 9 posters and a counter of 2 that makes 29 asks.
    asked = 3 * run.client->interstitialsShown + run.engine.preferences().GetInt("AdsCounter", 0);
    return run.client->interstitialsShown;
}

TEST(HouseAdsGates, AFixedSeedGivesTheSamePostersAndEveryThirdAskShowsOne) {
    int asked = 0, askedAgain = 0;
    const int shown = PostersFromRestarts(9, 90, asked);
    // The second run builds its own engine from the same seed, so both the posters and the asks
    // must match exactly.
    EXPECT_EQ(PostersFromRestarts(9, 90, askedAgain), shown);
    EXPECT_EQ(askedAgain, asked);
    // About 30 of 90 draws are 33 or less.
    EXPECT_GE(asked, 18);
    // Both limits lie 12 away from the expected 30. With a fixed seed the count does not vary
    // between runs, but a change in the order of random draws can move it.
    EXPECT_LE(asked, 42);
    // Holds only while the leftover counter is 0, 1 or 2: 29 / 3 gives 9, whereas a counter that
    // reached 3 without a poster would give one more.
    EXPECT_EQ(shown, asked / 3);
}

}  // namespace
}  // namespace zubo
