/*
 * Tests the more-games screen: its title and hint, the four picture buttons, the colour of its
 * overlay and the ways to close it. The fixture hands the engine a fake downloader, so requests
 * are recorded and counted, and uses temporary data and cache folders. Tests fill the static list
 * in FirebaseRemoteConfig first and then call Open, which lets the panel run for half a second.
 * The picture test goes all the way to the screen: it saves painted files to the cache, captures a
 * frame and compares pixels.
 */
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/DeviceInfo.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PngCodec.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "resources/LocalizationTables.h"
#include "resources/PictureBank.h"
#include "screens/ButtonMoreGames.h"
#include "screens/CanvasBackground.h"
#include "screens/CanvasMoregames.h"
#include "screens/MoreGamesContainer.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/LocalizationManager.h"
#include "services/MoreGamesImageCache.h"
#include "services/NetWorkState.h"
#include "tests/game/MoreGamesFixture.h"
#include "tests/platform/QuietEngine.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace zubo {
namespace {

using testing::FakeDownloader;
using testing::PaintedPng;

// One colour for each button index. The same array paints the cached files and gives the expected
// pixels, so a picture on the wrong button is noticed.
constexpr std::array<Color, 4> kPictureColors{Color(0.9f, 0.2f, 0.2f), Color(0.2f, 0.75f, 0.3f),
                                              Color(0.2f, 0.4f, 0.95f), Color(0.95f, 0.7f, 0.1f)};

class CanvasMoregamesTest : public ::testing::Test {
protected:
    CanvasMoregamesTest() {
        EngineOptions options = Quiet();
        options.dataFolder = folder.path();
        options.cacheFolder = folder / "cache";
        options.screenSize = {540, 960};
        auto fake = std::make_unique<FakeDownloader>();
        // The plain pointer is taken before ownership moves into the options and on to the engine.
        // It may be used only while the engine lives.
        downloads = fake.get();
        options.downloader = std::move(fake);
        engine = std::make_unique<Engine>(std::move(options));
        DeviceInfo::SetLanguageOverride("en_US.UTF-8");
        RegisterLocalizationTables(engine->resources());
        LocalizationManager::Create(*engine);
        PictureBank::Register(engine->resources());
        CanvasMoregames::RegisterTemplates(engine->resources());
        root = &engine->CreateObject("Canvas");
        root->AddComponent<Canvas>().scaleMode = Canvas::ScaleMode::FitWhole;
        engine->Step();
    }
    // The language override, the online state and the remote values are global, so each is put
    // back here; otherwise the offline test would leave later ones offline.
    ~CanvasMoregamesTest() override {
        DeviceInfo::ClearLanguageOverride();
        NetWorkState::SetOnline(true);
        FirebaseRemoteConfig::ResetToDefaults();
    }

    CanvasMoregames& Open() {
        GameObject* made = engine->Instantiate(CanvasMoregames::kTemplatePath, root);
        EXPECT_NE(made, nullptr);
        engine->AdvanceSeconds(0.5f);
        return *made->GetComponent<CanvasMoregames>();
    }
    // What the screen shows; also written to $ZUBO_SHOT_DIR/NAME.png when that is set, to look at.
    Texture Shoot(const std::string& name) {
        Texture frame = engine->graphics().CaptureScreen();
        if (const char* dir = std::getenv("ZUBO_SHOT_DIR"))
            engine->files().WriteBytes(FileSystem::Join(dir, name + ".png"), PngCodec::Encode(frame, false));
        return frame;
    }
    void FourEntries() {
        // Starts from an empty list, so the result is four entries whatever was there before. An
        // entry is a picture address and an app id joined by "&"; for i = 2 the id part is
        // "com.example.game2", which button 2 must report.
        FirebaseRemoteConfig::moreGamesData.clear();
        for (int i = 0; i < 4; ++i)
            FirebaseRemoteConfig::moreGamesData.push_back("https://pictures.example/" + std::to_string(i) +
                                                          ".png&com.example.game" + std::to_string(i));
    }

    zubo::testing::TempFolder folder;
    FakeDownloader* downloads = nullptr;
    std::unique_ptr<Engine> engine;
    GameObject* root = nullptr;
};

TEST_F(CanvasMoregamesTest, OpensWithItsTitleAndFillsTheRow) {
    FourEntries();
    CanvasMoregames& panel = Open();
    EXPECT_EQ(panel.txtTitle->text(), "More Games");
    EXPECT_EQ(panel.txtHint->text(), "");
    ASSERT_TRUE(panel.moreGames);
    // The cache folder is new, so each of the four entries has to be requested once.
    EXPECT_EQ(downloads->requests.size(), 4u);
    EXPECT_EQ(panel.moreGames->buttons[2]->appID, "com.example.game2");
}

TEST_F(CanvasMoregamesTest, WithoutGamesAWordSaysSo) {
    CanvasMoregames& panel = Open();
    Shoot("no_games");
    EXPECT_EQ(panel.txtHint->text(), "New games are on their way!");
    // With an empty list there is nothing to fetch, and the hint takes the place of the pictures.
    EXPECT_TRUE(downloads->requests.empty());
}

TEST_F(CanvasMoregamesTest, TheOverlayTakesTheBackgroundsColour) {
    // Opens a fresh panel for each reading, then destroys it and runs a frame, so that panels do
    // not pile up between readings.
    const auto overlayColor = [&] {
        CanvasMoregames& panel = Open();
        const Color c = panel.panelBgr->GetComponent<Image>()->color();
        engine->Destroy(panel.gameObject());
        engine->StepFrames(1);
        return c;
    };
    // Has to be read before a background exists: this is the fallback case, where the overlay is
    // black.
    const Color without = overlayColor();
    EXPECT_EQ(Color(without.r, without.g, without.b), Color(0, 0, 0));
    CanvasBackground& background = *CanvasBackground::Create(*engine).GetComponent<CanvasBackground>();
    engine->StepFrames(1);
    ASSERT_TRUE(CanvasBackground::instance);
    for (const bool day : {true, false}) {
        background.isDay = day;
        // Red, green and blue must equal the background's current colour for both day and night,
        // while the overlay keeps its own alpha of about 0.8.
        const Color c = overlayColor();
        const Color expected = background.CurrentColor();
        EXPECT_EQ(Color(c.r, c.g, c.b), Color(expected.r, expected.g, expected.b)) << day;
        EXPECT_NEAR(c.a, 0.8f, 0.01f);
    }
}

TEST_F(CanvasMoregamesTest, BackClosesOnceByButtonOrKey) {
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "key" : "button");
        CanvasMoregames& panel = Open();
        const Ref<CanvasMoregames> alive(panel);
        if (key) {
            // A queued key is handled in the next frame, hence the single step before the flag is
            // checked.
            engine->input().QueueBackKey();
            engine->StepFrames(1);
        } else {
            panel.ButtonBack();
            // The repeated call and the click on the overlay reach a panel that is already
            // closing; neither may start a second close.
            panel.ButtonBack();
            panel.panelBgr->GetComponent<Button>()->Click();
        }
        EXPECT_TRUE(alive && alive->isPressedBackButton);
        engine->AdvanceSeconds(0.5f);
        EXPECT_FALSE(alive);
    }
}

// Four pictures in the cache, drawn by our own code, show one on each button, offline.
TEST_F(CanvasMoregamesTest, EachButtonShowsItsCachedPicture) {
    const MoreGamesImageCache cache(engine->files(), engine->log());
    // Saved through the engine's own file system and before Open, so that the panel finds the
    // files when it starts.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(cache.Save(i, PaintedPng(kPictureColors[static_cast<std::size_t>(i)])));
    FourEntries();
    // Offline, the pixels on the buttons can come only from the cached files.
    NetWorkState::SetOnline(false);
    CanvasMoregames& panel = Open();
    const Texture frame = Shoot("four_cached");
    ASSERT_EQ(frame.width, 540);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ButtonMoreGames* button = panel.moreGames->buttons[static_cast<std::size_t>(i)].get();
        ASSERT_NE(button, nullptr);
        const Rect area = button->picture->gameObject().GetComponent<UIRect>()->ScreenRect();
        // A sixth in from the left edge, clear of the picture's white middle.
        const int x = static_cast<int>(area.min.x + area.width() / 6);
        // Screen rectangles count y upwards from the bottom, frame rows downwards from the top. In
        // a frame 960 high, a centre at y = 700 is row 960 - 1 - 700 = 259.
        const int y = frame.height - 1 - static_cast<int>(area.center().y);
        const std::uint8_t* p = frame.Pixel(x, y);
        const Color want = kPictureColors[static_cast<std::size_t>(i)];
        // Allows 6 of 255 steps for scaling and rounding: 0.9 becomes 229.5, so 224 to 235 pass.
        EXPECT_NEAR(p[0], want.r * 255, 6);
        EXPECT_NEAR(p[1], want.g * 255, 6);
        EXPECT_NEAR(p[2], want.b * 255, 6);
        const std::uint8_t* middle = frame.Pixel(static_cast<int>(area.center().x), y);
        // The three channels must add up to more than 720, an average above 240: nearly white.
        EXPECT_GT(middle[0] + middle[1] + middle[2], 3 * 240);
    }
}

}  // namespace
}  // namespace zubo
