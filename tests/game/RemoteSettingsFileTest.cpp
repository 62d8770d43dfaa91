/*
 * Checks how a settings file in the engine's configuration folder overrides the static values of
 * the remote configuration. A test writes the file first, then wakes the service on a new engine,
 * and reads the values and the engine's warning log straight afterwards, without stepping a frame.
 * The values are static and outlive the engine, so the fixture puts the defaults back after each
 * test. A single bad entry costs only itself, while a file that cannot be used as a whole changes
 * nothing; in both cases the service still reports its data as fetched.
 */
#include "platform/Engine.h"
#include "services/FirebaseRemoteConfig.h"
#include "tests/platform/QuietEngine.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace zubo {
namespace {

using C = FirebaseRemoteConfig;

// An engine whose configuration folder is a fresh one, and the service woken on it.
class RemoteSettingsFileTest : public ::testing::Test {
protected:
    // Without the reset, values changed by one test would become the starting values of the next,
    // and its checks against built-in values would fail.
    ~RemoteSettingsFileTest() override { C::ResetToDefaults(); }

    // The temporary stream closes at the end of the statement, so the text is on disk before Wake
    // reads it. Opening it again truncates the file, so each call replaces the earlier text;
    // binary mode keeps the bytes as given.
    void Write(const std::string& text) { std::ofstream(folder / C::kSettingsFile, std::ios::binary) << text; }

    Engine& Wake() {
        EngineOptions options = Quiet();
        options.configFolder = folder.path();
        // The assignment destroys any previous engine before Create runs, so a test that wakes
        // repeatedly gives each service a fresh engine with an empty log.
        engine = std::make_unique<Engine>(std::move(options));
        C::Create(*engine);
        return *engine;
    }

    // The values a file may change, so a test can see that a bad one changed none.
    static std::vector<std::string> Snapshot() {
        std::vector<std::string> values;
        for (int v : {C::magicHatMinReward, C::magicHatMaxReward, C::shareSocialReward, C::intersEndPercent,
                      C::intersHomePercent, C::intersReplayPercent, C::intersSplashAdsPercent, C::freeGiftTime,
                      C::freeGiftValue, C::shareFBEndPercent})
            values.push_back(std::to_string(v));
        for (const std::string& v : {C::newGame, C::linkShareFacebook, C::rankingsInfo}) values.push_back(v);
        // The list goes last because its length can vary; the values before it keep their
        // positions.
        values.insert(values.end(), C::moreGamesData.begin(), C::moreGamesData.end());
        return values;
    }

    testing::TempFolder folder;
    std::unique_ptr<Engine> engine;
};

TEST_F(RemoteSettingsFileTest, AGoodFileOverridesByRemoteName) {
    // A whole number is accepted in three forms here: 2, 5.0 and the string "50".
    Write(R"({"Zubo_FreeGiftTime": 2, "Zubo_FreeGiftValue": 5.0, "Zubo_InterstitialHomePercent": "50",
              "Zubo_MoreGamesData": ["https://a.example/1.png&com.a", "https://b.example/2.png&com.b"],
              "Zubo_NewGame": "https://n.example/new.png&com.n", "Zubo_LinkShareFacebook": "https://s.example/"})");
    Wake();
    ASSERT_TRUE(C::instance);
    EXPECT_TRUE(C::instance->isFetchedData);
    EXPECT_EQ(C::freeGiftTime, 2);
    EXPECT_EQ(C::freeGiftValue, 5);
    EXPECT_EQ(C::intersHomePercent, 50);
    EXPECT_EQ(C::moreGamesData,
              (std::vector<std::string>{"https://a.example/1.png&com.a", "https://b.example/2.png&com.b"}));
    EXPECT_EQ(C::newGame, "https://n.example/new.png&com.n");
    EXPECT_EQ(C::linkShareFacebook, "https://s.example/");
    EXPECT_EQ(C::intersEndPercent, 100) << "a value the file does not name keeps its built-in one";
    EXPECT_TRUE(engine->log().LinesIn(DebugLog::kWarningChannel).empty());
}

TEST_F(RemoteSettingsFileTest, UnknownNamesAndWrongFormsAreSkippedTheRestApplies) {
    // Nine of the ten entries are unusable: seven known names with wrong values, one unknown name,
    // and one that lacks the Zubo_ prefix. Each costs one warning, hence the count of 9 below.
    Write(R"({"Zubo_FreeGiftTime": "two", "Zubo_MagicHatMaxReward": 2.5, "Zubo_ShareOnSocialReward": -1,
              "Zubo_InterstitialEndPercent": true, "Zubo_NewGame": 5, "Zubo_RankingsInfo": ["1,2,0"],
              "Zubo_MoreGamesData": [1, 2], "Zubo_NoSuchSetting": 1, "FreeGiftValue": 9,
              "Zubo_FreeGiftValue": 7})");
    const std::vector<std::string> before = Snapshot();
    Wake();
    EXPECT_TRUE(C::instance->isFetchedData);
    EXPECT_EQ(C::freeGiftValue, 7);
    // Puts the one accepted value back to its built-in 3, so that the whole snapshot can be
    // compared with the one taken before Wake.
    C::freeGiftValue = 3;
    EXPECT_EQ(Snapshot(), before) << "nothing but the one good value changed";
    const std::vector<std::string> warnings = engine->log().LinesIn(DebugLog::kWarningChannel);
    EXPECT_EQ(warnings.size(), 9u);
    for (const char* name : {"Zubo_FreeGiftTime", "Zubo_NewGame", "Zubo_MoreGamesData"})
        EXPECT_TRUE(engine->log().Contains(std::string("skipped \"") + name + "\": a value of the wrong form")) << name;
    EXPECT_TRUE(engine->log().Contains("skipped \"Zubo_NoSuchSetting\": not a setting"));
}

TEST_F(RemoteSettingsFileTest, ABadFileIsLoggedAndChangesNothing) {
    // Forty arrays inside the object are balanced and valid JSON, so only the depth can be the
    // reason for refusal.
    std::string deep = R"({"Zubo_MoreGamesData": )";
    for (int i = 0; i < 40; ++i) deep += "[";
    for (int i = 0; i < 40; ++i) deep += "]";
    deep += "}";
    // The padding alone is as long as the limit, so the names and quotes around it push the file
    // over. Its valid Zubo_FreeGiftTime would show in the snapshot if any part were applied.
    const std::string huge = R"({"Zubo_FreeGiftTime": 2, "pad": ")" + std::string(C::kMaxSettingsBytes, 'x') + "\"}";
    struct Case {
        const char* what;
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"not JSON", R"({"Zubo_FreeGiftTime": 2,)", "not JSON"},
        {"an array", R"([{"Zubo_FreeGiftTime": 2}])", "not a JSON object"},
        {"a number", "2", "not a JSON object"},
        {"empty", "", "not JSON"},
        {"too deep", deep, "deep"},
        {"too large", huge, "more than the 65536"},
    };
    const std::vector<std::string> before = Snapshot();
    for (const Case& c : cases) {
        Write(c.text);
        Wake();
        EXPECT_TRUE(C::instance->isFetchedData) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
        const std::vector<std::string> warnings = engine->log().LinesIn(DebugLog::kWarningChannel);
        // The count can be 1 for each case because Wake made a new engine, and with it a new log.
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        EXPECT_NE(warnings[0].find("remote_settings.json is ignored"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.why), std::string::npos) << c.what << ": " << warnings[0];
    }
}

// An absent file is a normal state and logs nothing, unlike the empty file above, which is refused
// as not JSON.
TEST_F(RemoteSettingsFileTest, NoFileMeansTheBuiltInValuesAndFetched) {
    const std::vector<std::string> before = Snapshot();
    Wake();
    EXPECT_TRUE(C::instance->isFetchedData);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(engine->log().lines().empty());
}

}  // namespace
}  // namespace zubo
