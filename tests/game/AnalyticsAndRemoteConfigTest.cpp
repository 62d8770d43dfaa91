/*
 * Checks that analytics events end up as plain log lines and that remote settings replace built-in
 * ones by name only when the value is well formed. The settings are static members, so a change
 * made in one test would still be there in the next. The fixture therefore puts the defaults back
 * when it is destroyed, and its tests can run in any order.
 */
#include "platform/Engine.h"
#include "services/FirebaseLogEvent.h"
#include "services/FirebaseRemoteConfig.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zubo {
namespace {

TEST(FirebaseLogEvent, EachEventIsOneLineOnTheAnalyticsChannel) {
    DebugLog log;
    log.SetEcho(false);
    log.Log("an ordinary line");
    FirebaseLogEvent::CallFirebaseLogEvent(log, "restart_game");
    FirebaseLogEvent::CallFirebaseLogEvent(log, "startgame_with_skin", "wooden");
    FirebaseLogEvent::CallFirebaseLogEvent(log, "gameover3_score_", 1000);
    FirebaseLogEvent::CallFirebaseLogEvent(log, "delta", -5);
    FirebaseLogEvent::CallFirebaseLogEvent(log, "button_moregame_", std::string("com_zubo_other"));
    EXPECT_EQ(log.LinesIn("analytics"),
              (std::vector<std::string>{"restart_game", "startgame_with_skinwooden", "gameover3_score_1000", "delta-5",
                                        "button_moregame_com_zubo_other"}));
    // The five events plus the ordinary line. LinesIn above leaves the ordinary line out, while
    // lines() counts both kinds.
    EXPECT_EQ(log.lines().size(), 6u);
}

class FirebaseRemoteConfigTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so overrides never leak into the next test.
    ~FirebaseRemoteConfigTest() override { FirebaseRemoteConfig::ResetToDefaults(); }
};

TEST_F(FirebaseRemoteConfigTest, BuiltInValuesAreInForce) {
    using C = FirebaseRemoteConfig;
    const int ints[] = {C::magicHatMinReward, C::magicHatMaxReward,   C::shareSocialReward,      C::intersEndPercent,
                        C::intersHomePercent, C::intersReplayPercent, C::intersSplashAdsPercent, C::freeGiftTime,
                        C::freeGiftValue,     C::shareFBEndPercent};
    EXPECT_EQ(std::vector<int>(std::begin(ints), std::end(ints)),
              (std::vector<int>{1, 3, 3, 100, 33, 33, 100, 4, 3, 33}));
    EXPECT_EQ(C::rankingsInfo, "70,256,0|50,476,0|30,818,1|10,1788,1|1,5266,1|0.1,29044,1");
    EXPECT_NE(C::newGame.find('&'), std::string::npos) << "picture address & package id";
    EXPECT_TRUE(C::moreGamesData.empty());
    EXPECT_TRUE(C::linkShareFacebook.empty());

    Engine engine(Quiet());
    FirebaseRemoteConfig::Create(engine);
    ASSERT_TRUE(FirebaseRemoteConfig::instance);
    EXPECT_TRUE(FirebaseRemoteConfig::instance->isFetchedData) << "the settings file was looked for";
}

TEST_F(FirebaseRemoteConfigTest, RemoteValuesOverrideByNameWhenWellFormed) {
    using C = FirebaseRemoteConfig;
    struct Case {
        const char* name;
        const char* value;
        bool applied;
    };
    const Case cases[] = {
        {"Zubo_FreeGiftTime", "6", true},
        {"Zubo_FreeGiftTime", "six", false},
        {"Zubo_FreeGiftTime", "", false},
        {"Zubo_FreeGiftTime", "7 ", false},
        {"FreeGiftTime", "8", false},
        {"Zubo_NoSuchSetting", "1", false},
        {"Zubo_InterstitialHomePercent", "50", true},
        {"Zubo_RankingsInfo", "1,2,0", true},
        {"Zubo_MoreGamesData", R"(["a&x.y","b&z"])", true},
        {"Zubo_MoreGamesData", "[1]", false},
        {"Zubo_MoreGamesData", "not json", false},
    };
    // The cases share one static state and run in order. A refused value must leave the last
    // accepted one standing: FreeGiftTime becomes 6, then "six", the empty text and "7 " are
    // refused, so it is still 6 below.
    for (const Case& c : cases) EXPECT_EQ(C::ApplyRemoteValue(c.name, c.value), c.applied) << c.name << " " << c.value;
    EXPECT_EQ(C::freeGiftTime, 6);
    EXPECT_EQ(C::intersHomePercent, 50);
    EXPECT_EQ(C::rankingsInfo, "1,2,0");
    // The list from the accepted case survives the two malformed ones after it, so a failed parse
    // must not clear it first.
    EXPECT_EQ(C::moreGamesData, (std::vector<std::string>{"a&x.y", "b&z"}));
    C::ResetToDefaults();
    EXPECT_EQ(C::freeGiftTime, 4);
    EXPECT_TRUE(C::moreGamesData.empty());
}

}  // namespace
}  // namespace zubo
