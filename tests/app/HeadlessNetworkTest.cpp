/*
 * Runs headless sessions on temporary data folders to check what reaches the outside world.
 * Downloads really go over HTTP to a server inside the test, opened addresses are merely recorded,
 * and settings come from the run's own folder. A settings file has to be on disk before its
 * session steps, because the service that reads it arrives with the scene in the first frame. The
 * values read land in static members, so they outlive the session and the fixture puts the
 * defaults back.
 */
#include "app/HeadlessSession.h"
#include "platform/Engine.h"
#include "services/FirebaseRemoteConfig.h"
#include "tests/platform/LocalHttpServer.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace zubo {
namespace {

using Clock = std::chrono::steady_clock;

void WriteSettings(const std::string& folder, const std::string& text) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/" + FirebaseRemoteConfig::kSettingsFile) << text;
}

HeadlessSession::Setup On(const testing::TempFolder& data) {
    HeadlessSession::Setup setup;
    setup.dataFolder = data.path();
    return setup;
}

TEST(HeadlessNetwork, AScriptedRunDownloadsFromALocalServerAndOnlyRecordsAddresses) {
    testing::LocalHttpServer server;
    testing::LocalHttpServer::Answer page;
    page.body = "hello";
    server.Serve("/hello", page);
    testing::TempFolder data;
    HeadlessSession session(On(data));
    Engine& engine = session.engine();

    std::optional<DownloadResult> got;
    engine.downloads().Get(server.Url("/hello"), {}, [&](const DownloadResult& r) { got = r; });
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    // The answer arrives in real time, so the loop sleeps 2 ms between frames instead of counting
    // frames. After 20 s it gives up, and the assertion below fails rather than the test hanging.
    while (!got && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine.Step();
    }
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok) << got->error;
    EXPECT_EQ(got->body, "hello");

    EXPECT_TRUE(engine.OpenUrl("https://zubo.example/"));
    const auto* recorded = dynamic_cast<RecordingUrlOpener*>(&engine.urls());
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->opened, std::vector<std::string>{"https://zubo.example/"});
}

class HeadlessSettings : public ::testing::Test {
protected:
    ~HeadlessSettings() override { FirebaseRemoteConfig::ResetToDefaults(); }
};

TEST_F(HeadlessSettings, ARunReadsItsOwnSettingsNeverThePlayers) {
    testing::TempFolder data;
    testing::TempFolder home;
    // Three files give three different values (9, 2 and 6), so the number read tells which file
    // was used.
    WriteSettings(home / "zubo", R"({"Zubo_FreeGiftTime": 9})");
    const testing::EnvOverride xdg("XDG_CONFIG_HOME", home.path());
    WriteSettings(data / "config", R"({"Zubo_FreeGiftTime": 2})");
    {
        HeadlessSession session(On(data));
        session.engine().StepFrames(2);  // the scene, and with it the service, comes in the first frame
        EXPECT_EQ(session.engine().configFolder(), data / "config");
        EXPECT_EQ(FirebaseRemoteConfig::freeGiftTime, 2);
    }
    // An explicit config folder wins over the one inside the data folder, which still says 2.
    testing::TempFolder own;
    WriteSettings(own.path(), R"({"Zubo_FreeGiftTime": 6})");
    HeadlessSession::Setup setup = On(data);
    setup.configFolder = own.path();
    HeadlessSession session(setup);
    session.engine().StepFrames(2);
    EXPECT_EQ(FirebaseRemoteConfig::freeGiftTime, 6);
}

}  // namespace
}  // namespace zubo
