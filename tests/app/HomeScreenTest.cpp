// The home screen in a headless run on a real data folder: the free gift's wait across launches,
// midnight, a killed run and the app's pause; a video gift during the wait; where the play buttons
// lead on a first visit and after the lesson; the rating address; the gift panel's sound; and a
// few pixels of the screen as the player sees it.
#include "app/HeadlessSession.h"
#include "app/HomeScene.h"
#include "app/TempFolder.h"
#include "platform/Button.h"
#include "platform/DataFolders.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/LocalTime.h"
#include "platform/PngCodec.h"
#include "platform/Text.h"
#include "platform/UIRect.h"
#include "platform/UrlOpener.h"
#include "screens/CanvasGift.h"
#include "screens/CanvasHome.h"
#include "screens/CanvasLeaderboard.h"
#include "screens/CanvasSetting.h"
#include "screens/CanvasShowNoti.h"
#include "screens/CanvasSkin.h"
#include "screens/GiftCountdown.h"
#include "screens/RewardedVideoPanel.h"
#include "services/AdsControl.h"
#include "services/BuildSettings.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/MoreGamesImageCache.h"
#include "services/NetWorkState.h"
#include "services/PlayerPrefsKey.h"
#include "services/SimulatedAdsClient.h"
#include "session/MagicHatManager.h"
#include "tests/app/DrawnParts.h"
#include "tests/app/PressButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zubo::test {
namespace {

// Times of day are seconds since midnight, so 10 * kHour is ten in the morning.
constexpr double kHour = 3600.0;

// Returns base pointers, so that panels of different types can share one table of cases.
template <class T>
std::vector<CanvasGame*> Panels(Engine& engine) {
    std::vector<CanvasGame*> out;
    for (T* panel : engine.FindObjectsOfType<T>()) out.push_back(panel);
    return out;
}

// Holds one session at a time on a folder that lasts for the whole test. Launch builds a new
// session and Relaunch restarts the present one; both end in Started, which fixes the clock and
// steps until the home screen is up. What is to differ at a launch (`stored`, `screen`, the static
// settings) must therefore be set before it.
class HomeSession : public ::testing::Test {
protected:
    TempFolder folder;
    std::unique_ptr<HeadlessSession> session;
    // What the store holds before the first launch, as an earlier run left it.
    std::function<void(Preferences&)> stored;
    Vec2 screen{1080, 1920};

    // Settings and the online state are static and would leak into the next test, since some tests
    // here change them.
    ~HomeSession() override {
        FirebaseRemoteConfig::ResetToDefaults();
        NetWorkState::SetOnline(true);
    }

    Engine& engine() { return session->engine(); }
    Preferences& prefs() { return engine().preferences(); }
    // Looked up on every call, so that a test which launches again does not hold on to the screen
    // of an earlier session.
    CanvasHome& home() {
        CanvasHome* h = HomeScene::Home(engine());
        EXPECT_NE(h, nullptr) << "no home screen";
        return *h;
    }
    // The cast is to a reference, so a client of another type throws here instead of yielding a
    // null to trip over later.
    SimulatedAdsClient& ads() { return dynamic_cast<SimulatedAdsClient&>(AdsControl::Instance()->client()); }
    int Hats() { return MagicHatManager::instance->GetNumOfMagicHat(); }

    // Starts the app at `timeOfDay` on the home screen.
    void Launch(double timeOfDay, const std::string& onFolder = "") {
        HeadlessSession::Setup setup;
        setup.scene = HomeScene::kName;
        // Another folder lets a test start on a copy of the store while its first session's folder
        // stays as it is.
        setup.dataFolder = onFolder.empty() ? folder.path() : onFolder;
        setup.screen = screen;
        // The old session ends before the new one is built. Assigning the new one directly would
        // construct it while the old was still alive, with both on the same folder.
        session.reset();
        session = std::make_unique<HeadlessSession>(setup);
        // Written before the first frame, so the home screen starts with these values. It runs at
        // every Launch for as long as `stored` is set.
        if (stored) stored(prefs());
        Started(timeOfDay);
    }
    // Does not call `stored`, so nothing overwrites what the run before left in the preferences.
    void Relaunch(double timeOfDay) {
        session->Relaunch();
        Started(timeOfDay);
    }
    void Started(double timeOfDay) {
        // The promotion's picture is not fetched from anywhere.
        engine().SetDownloader(nullptr);
        // The clock is set before any frame runs, because the home screen works out the remaining
        // wait as it starts.
        engine().localTime().Fix(timeOfDay);
        // Built at the end of the first frame, started in the second.
        engine().Step();
        engine().Step();
        ASSERT_NE(HomeScene::Home(engine()), nullptr);
    }
    // Clicks the topmost live, interactable button with this operation, as a finger or a script would.
    bool Press(const char* operation) { return PressButton(engine(), operation); }
    // Null when no gift panel is up, which the tests use to tell that it has closed; with several,
    // the last one found.
    CanvasGift* Gift() {
        const std::vector<CanvasGift*> found = engine().FindObjectsOfType<CanvasGift>();
        return found.empty() ? nullptr : found.back();
    }
    // An empty reference counts as not shown, and so does an object whose parent is switched off.
    bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
    // An empty string stands for a hidden count-down, so one comparison checks both the visibility
    // and the words.
    std::string TimeText() {
        const Text* t = home().textTime.get();
        return t != nullptr && t->gameObject().activeInHierarchy() ? t->text() : "";
    }
    // Takes the available gift and closes its panel.
    void TakeGift() {
        // Needs the gift to be available, and leaves the home screen waiting with no panel open.
        // The two pauses of 0.4 s count towards the wait, which tests measuring it afterwards must
        // allow for.
        ASSERT_EQ(home().GiftState(), "available");
        ASSERT_TRUE(Press("ButtonGift"));
        engine().Step();
        ASSERT_NE(Gift(), nullptr);
        engine().AdvanceSeconds(0.4f);
        ASSERT_TRUE(Press(CanvasGift::kCloseOperation));
        engine().AdvanceSeconds(0.4f);
        ASSERT_EQ(Gift(), nullptr);
    }
    // Counts plays since the history was last cleared, so a test clears it just before the action
    // it listens to.
    int Played(const char* source) {
        const auto& plays = engine().audio().history();
        return static_cast<int>(
            std::count_if(plays.begin(), plays.end(), [&](const AudioPlay& p) { return p.source == source; }));
    }
};

TEST_F(HomeSession, TheFirstGiftIsThereAndTakingItStartsTheWait) {
    Launch(10 * kHour);
    EXPECT_EQ(home().GiftState(), "available");
    EXPECT_TRUE(Shown(home().panelNumber));
    EXPECT_FALSE(Shown(home().panelVideo));
    EXPECT_EQ(TimeText(), "");
    const int before = Hats();
    ASSERT_TRUE(Press("ButtonGift"));
    engine().Step();
    CanvasGift* gift = Gift();
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(gift->isWatchAds);
    EXPECT_EQ(gift->text->text(), "3");
    EXPECT_EQ(Hats(), before + 3) << "given as it appears";
    EXPECT_EQ(home().GiftState(), "waiting");
    EXPECT_FALSE(Shown(home().panelNumber));
    // The wait is stored as two keys, a flag that it runs and the time of day at which it began.
    // Later starts work out the rest from these.
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_CHECK_WAIT, 0), 1);
    EXPECT_NEAR(prefs().GetFloat(PlayerPrefsKey::KEY_START_WAIT_GIFT, -1), 10 * kHour, 0.5);
    // The wait is four hours, or 14400 s. After 1.5 s there are 14398.5 s left, and the text drops
    // the fraction: 03:59:58.
    engine().AdvanceSeconds(1.5f);
    EXPECT_EQ(TimeText(), "03:59:58");
    // The overlay keeps the gift up; its button closes it.
    ASSERT_TRUE(Press(CanvasGame::kTapOperation));
    // Longer than the 0.4 s a real close is given below, so a tap that did close the panel would
    // show here.
    engine().AdvanceSeconds(0.5f);
    ASSERT_NE(Gift(), nullptr);
    ASSERT_TRUE(Press(CanvasGift::kCloseOperation));
    engine().AdvanceSeconds(0.4f);
    EXPECT_EQ(Gift(), nullptr);
    EXPECT_EQ(Hats(), before + 3);
}

TEST_F(HomeSession, ALaterStartResumesTheWaitFromTheTimeOfDayItBegan) {
    // Only the time of day is stored, not the date, so the time gone by wraps at midnight. From
    // 23:00 to 01:00 is 1 - 23 + 24 = 2 hours, leaving 2 of the 4; from 23.99 h to 0.01 h is 0.02
    // h, or 72 s. A clock one second before the start reads as almost a full day gone, so that
    // wait is over.
    const struct {
        const char* what;
        double begun, relaunched;
        const char* state;
        double remaining;
    } cases[] = {
        {"mid-wait", 10 * kHour, 12.5 * kHour, "waiting", 1.5 * kHour},
        {"across midnight", 23 * kHour, 1 * kHour, "waiting", 2 * kHour},
        {"just after midnight", 23.99 * kHour, 0.01 * kHour, "waiting", 4 * kHour - 72},
        {"over", 10 * kHour, 14 * kHour + 5, "available", 0},
        {"a day less a second later", 10 * kHour, 10 * kHour - 1, "available", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the stored file each case begins with its gift available, as TakeGift requires;
        // a wait left by the case before would get in the way.
        std::filesystem::remove(folder.path() + "/" + DataFolders::kPreferencesFile);
        Launch(c.begun);
        TakeGift();
        Relaunch(c.relaunched);
        EXPECT_EQ(home().GiftState(), c.state);
        const bool waiting = std::string(c.state) == "waiting";
        // An ended wait is over at its first frame.
        const float left = home().seconds;
        // The second of tolerance covers the time TakeGift spends and the frames of the relaunch.
        EXPECT_NEAR(left, waiting ? c.remaining : 0, 1.0);
        engine().Step();
        EXPECT_EQ(TimeText(), waiting ? GiftCountdown::Format(left) : "");
        EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_CHECK_WAIT, 0), waiting ? 1 : 0) << "an ended wait is cleared";
        // The start key goes together with the flag, so an ended wait leaves nothing for a later
        // start to resume.
        EXPECT_EQ(prefs().HasKey(PlayerPrefsKey::KEY_START_WAIT_GIFT), waiting);
    }
}

TEST_F(HomeSession, ARunKilledDuringTheWaitResumesIt) {
    Launch(20 * kHour);
    TakeGift();
    engine().AdvanceSeconds(2.0f);
    // A kill leaves the store as the last frame wrote it: no pause, no quit.
    TempFolder killed;
    // Copied while the first session is still running, so nothing it might write when it ends can
    // help the wait survive. Launch destroys that session, so the copy has to come first.
    std::filesystem::copy_file(folder.path() + "/" + DataFolders::kPreferencesFile,
                               killed.path() + "/" + DataFolders::kPreferencesFile);
    // One hour of the four has passed since 20:00, which leaves three.
    Launch(21 * kHour, killed.path());
    EXPECT_EQ(home().GiftState(), "waiting");
    EXPECT_NEAR(home().seconds, 3 * kHour, 1.0);
}

TEST_F(HomeSession, ThePauseSavesTheWaitAndTheReturnCountsTheTimeAway) {
    Launch(8 * kHour);
    TakeGift();
    session->Pause();
    // The clock moves between pause and resume with no frame run, so only the resume can account
    // for the time away. From 8:00 to 9:30 leaves 2.5 of the 4 hours; the second return, at 12:30,
    // is 4.5 hours after the start and finds the wait over.
    engine().localTime().Fix(9.5 * kHour);
    session->Resume();
    EXPECT_EQ(home().GiftState(), "waiting");
    EXPECT_NEAR(home().seconds, 2.5 * kHour, 1.0);
    session->Pause();
    engine().localTime().Fix(12.5 * kHour);
    session->Resume();
    engine().Step();
    EXPECT_EQ(home().GiftState(), "available");
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_CHECK_WAIT, 1), 0);
}

TEST_F(HomeSession, TheCountDownReachingZeroGivesTheGiftBackAndClearsTheKeys) {
    Launch(10 * kHour);
    TakeGift();
    prefs().SetFloat(PlayerPrefsKey::KEY_TIME_NEXT_GIFT, 1.0f);  // an old build's key, never written now
    // Two seconds are left at this start, so the wait ends while the home screen is open, not
    // between two runs. The first advance stops just short of the end and the second goes past it.
    Relaunch(14 * kHour - 2);
    EXPECT_EQ(home().GiftState(), "waiting");
    engine().AdvanceSeconds(1.0f);
    EXPECT_EQ(TimeText(), "00:00:01");
    engine().AdvanceSeconds(1.5f);
    EXPECT_EQ(home().GiftState(), "available");
    EXPECT_FALSE(home().isWaitForNextGift);
    EXPECT_EQ(TimeText(), "");
    EXPECT_TRUE(Shown(home().panelNumber));
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_CHECK_WAIT, 1), 0);
    EXPECT_FALSE(prefs().HasKey(PlayerPrefsKey::KEY_START_WAIT_GIFT));
    EXPECT_FALSE(prefs().HasKey(PlayerPrefsKey::KEY_TIME_NEXT_GIFT));
    // A state that says available is not enough: the button must open a gift again.
    ASSERT_TRUE(Press("ButtonGift"));
    engine().Step();
    EXPECT_NE(Gift(), nullptr);
}

TEST_F(HomeSession, AWaitWithoutAUsableStartGivesTheGiftBack) {
    // A day has 86400 seconds, so neither -1 nor 90000 can be a time of day. Such a start must end
    // the wait rather than lock the gift for some odd length of time.
    for (const float start : {-1.0f, 90000.0f}) {
        stored = [start](Preferences& p) {
            p.SetInt(PlayerPrefsKey::KEY_CHECK_WAIT, 1);
            p.SetFloat(PlayerPrefsKey::KEY_START_WAIT_GIFT, start);
        };
        Launch(10 * kHour);
        EXPECT_EQ(home().GiftState(), "available") << start;
        EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_CHECK_WAIT, 1), 0) << start;
    }
    stored = [](Preferences& p) { p.SetInt(PlayerPrefsKey::KEY_CHECK_WAIT, 1); };
    Launch(10 * kHour);
    EXPECT_EQ(home().GiftState(), "available") << "no start stored";
}

TEST_F(HomeSession, AVideoDuringTheWaitGivesAGiftAndTheWaitRunsOn) {
    Launch(10 * kHour);
    // Switched off before the wait begins, so its first frames already find no video. The home
    // screen follows the change while frames run, hence the Step before each group of checks.
    ads().rewardReady = false;
    TakeGift();
    engine().Step();
    EXPECT_FALSE(home().btnGift->interactable) << "no video, nothing to press";
    EXPECT_FALSE(Shown(home().panelVideo));
    ads().rewardReady = true;
    engine().Step();
    EXPECT_TRUE(home().btnGift->interactable);
    EXPECT_TRUE(Shown(home().panelVideo));
    const float start = prefs().GetFloat(PlayerPrefsKey::KEY_START_WAIT_GIFT, -1);
    const int before = Hats();
    ASSERT_TRUE(Press("ButtonGift"));
    engine().Step();
    ASSERT_FALSE(engine().FindObjectsOfType<RewardedVideoPanel>().empty()) << "the video plays";
    EXPECT_EQ(Gift(), nullptr);
    // Half a second past the video's end leaves time for the gift to open.
    engine().AdvanceSeconds(RewardedVideoPanel::kVideoSeconds + 0.5f);
    CanvasGift* gift = Gift();
    ASSERT_NE(gift, nullptr) << "a watched video opens the gift";
    EXPECT_TRUE(gift->isWatchAds);
    EXPECT_EQ(Hats(), before + 3);
    EXPECT_EQ(home().GiftState(), "waiting");
    EXPECT_FLOAT_EQ(prefs().GetFloat(PlayerPrefsKey::KEY_START_WAIT_GIFT, -1), start) << "the wait is not restarted";
    // The 6.4 s are the two 0.4 s pauses in TakeGift, the video's length, the 0.5 s after it and a
    // few single frames. A wait restarted by the video would show almost the full four hours.
    EXPECT_NEAR(home().seconds, 4 * kHour - 6.4, 0.5);
    ASSERT_TRUE(Press(CanvasGift::kCloseOperation));
    engine().AdvanceSeconds(0.5f);
    EXPECT_EQ(Gift(), nullptr);
    EXPECT_TRUE(home().isWaitForNextGift);
}

TEST_F(HomeSession, TwoPressesInOneFrameGiveOneGift) {
    Launch(10 * kHour);
    const int before = Hats();
    CanvasHome& h = home();
    // Called directly with no frame between, so the second call comes before the first panel has
    // had a frame. Taking both would show as two panels or as six hats instead of three.
    h.ButtonGift();
    h.ButtonGift();
    engine().AdvanceSeconds(0.5f);
    EXPECT_EQ(engine().FindObjectsOfType<CanvasGift>().size(), 1u);
    EXPECT_EQ(Hats(), before + 3);
}

TEST_F(HomeSession, TheHatsComeEvenIfTheGiftIsClosedAtOnce) {
    Launch(10 * kHour);
    const int before = Hats();
    ASSERT_TRUE(Press("ButtonGift"));
    engine().Step();
    // Pressed one frame after the panel opened. The hats are given in that first frame and not on
    // closing, so a quick close loses nothing.
    ASSERT_TRUE(Press(CanvasGift::kCloseOperation));
    engine().AdvanceSeconds(0.5f);
    EXPECT_EQ(Gift(), nullptr);
    EXPECT_EQ(Hats(), before + 3);
    EXPECT_EQ(home().GiftState(), "waiting");
}

TEST_F(HomeSession, TheGiftIsHeardOnlyWithTheSoundOn) {
    for (const int sound : {0, 1}) {
        stored = [sound](Preferences& p) { p.SetInt(PlayerPrefsKey::KEY_SOUND, sound); };
        Launch(10 * kHour);
        // Cleared after the launch, so only what follows the press is counted. The setting doubles
        // as the expected count: 0 gives no play, 1 gives exactly one.
        engine().audio().ClearHistory();
        ASSERT_TRUE(Press("ButtonGift"));
        engine().Step();
        ASSERT_NE(Gift(), nullptr);
        EXPECT_EQ(Played("audioMystery"), sound) << "sound " << sound;
    }
}

TEST_F(HomeSession, ThePlayButtonsLeadToTheLessonsUntilTheyAreSeen) {
    // Each play button looks at its own key alone: with {1, 0} the normal game starts at once
    // while the rotate button still leads to its lesson. The row with 2 shows that a value above 1
    // counts as seen too.
    const struct {
        int firstOpen, firstOpenRotate;
        const char* button;
        const char* scene;
    } cases[] = {
        {0, 0, "ButtonPlay", "Tutorial1"},
        {0, 0, "ButtonPlayRotate", "TutorialRotate1"},
        {1, 0, "ButtonPlay", "MainGame"},
        {1, 0, "ButtonPlayRotate", "TutorialRotate1"},
        {0, 1, "ButtonPlayRotate", "MainGameRotateNewLogic"},
        {2, 1, "ButtonPlay", "MainGame"},
        {0, 0, "ButtonTutorial", "Tutorial1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.firstOpen) + std::to_string(c.firstOpenRotate));
        // The case is captured by value, because the closure stays in the fixture after this table
        // is gone.
        stored = [c](Preferences& p) {
            p.SetInt(PlayerPrefsKey::KEY_FIRST_OPEN, c.firstOpen);
            p.SetInt(PlayerPrefsKey::KEY_FIRST_OPEN_ROTATE, c.firstOpenRotate);
        };
        Launch(10 * kHour);
        // The lessons as a build has them; what matters here is which one is asked for.
        for (const char* lesson : {"Tutorial1", "TutorialRotate1"})
            if (!engine().scenes().Has(lesson)) engine().scenes().Register(lesson, [](Engine&) {});
        ASSERT_TRUE(Press(c.button));
        // The press only asks for the scene; the frame after it is the one checked for the change.
        engine().Step();
        EXPECT_EQ(engine().scenes().activeScene(), c.scene);
    }
}

TEST_F(HomeSession, HelpMarksBothLessonsSeen) {
    Launch(10 * kHour);
    ASSERT_TRUE(Press("ButtonTutorial"));
    // Read straight after the press, before a frame can change the scene. With both keys set, the
    // play buttons lead to the games and no longer to the lessons.
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_FIRST_OPEN, 0), 1);
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_FIRST_OPEN_ROTATE, 0), 1);
    EXPECT_TRUE(engine().log().Contains("quick_help"));
}

TEST_F(HomeSession, RateOpensTheGamesStorePage) {
    Launch(10 * kHour);
    ASSERT_TRUE(Press("ButtonRate"));
    // The headless session records addresses instead of opening them, so the whole address can be
    // compared, and a second opening would show in the count.
    const auto& opened = dynamic_cast<RecordingUrlOpener&>(engine().urls()).opened;
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              "https://" + BuildSettings::StoreHost() + "/store/apps/details?id=" + BuildSettings::PackageId());
    EXPECT_TRUE(engine().log().Contains("rate_game"));
}

TEST_F(HomeSession, TheUpdateNoticeIsMarkedAtOnceAndOpensOnceTheSettingsArrive) {
    Launch(10 * kHour);
    CanvasHome& h = home();
    // As if the settings were still on their way.
    FirebaseRemoteConfig::instance->isFetchedData = false;
    // The routine runs up to its first wait inside this call, which is why the key can be checked
    // before any frame. It then waits for isFetchedData, so that flag has to be lowered before the
    // routine starts. Marking the key early means a run that ends during the wait does not try
    // again.
    h.StartRoutine(h.ShowNotiNewUpdate());
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_V1_2, 0), 1) << "never tried twice";
    engine().AdvanceSeconds(1.0f);
    EXPECT_TRUE(engine().FindObjectsOfType<CanvasShowNoti>().empty()) << "the settings have not come";
    FirebaseRemoteConfig::instance->isFetchedData = true;
    engine().Step();
    EXPECT_EQ(engine().FindObjectsOfType<CanvasShowNoti>().size(), 1u);
    EXPECT_TRUE(engine().log().Contains("show_popup_update"));
}

TEST_F(HomeSession, SettingsSkinsAndTheLeaderboardOpenBesideTheHome) {
    const struct {
        const char* button;
        std::function<std::vector<CanvasGame*>(Engine&)> live;
    } cases[] = {
        {"ButtonSetting", [](Engine& e) { return Panels<CanvasSetting>(e); }},
        {"ButtonSkin", [](Engine& e) { return Panels<CanvasSkin>(e); }},
        {"ButtonLeaderboard", [](Engine& e) { return Panels<CanvasLeaderboard>(e); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Launch(10 * kHour);
        ASSERT_TRUE(Press(c.button));
        engine().Step();
        const std::vector<CanvasGame*> panels = c.live(engine());
        ASSERT_EQ(panels.size(), 1u);
        // The panel shares the home screen's parent, so it lies beside it and not inside it, and
        // the scene has not been changed to show it.
        EXPECT_EQ(panels[0]->gameObject().parent(), home().gameObject().parent());
        EXPECT_EQ(engine().scenes().activeScene(), HomeScene::kName);
    }
}

TEST_F(HomeSession, ThePromotionShowsOnlyOnlineWithAGameToShow) {
    // An entry holds a picture address and a store id joined by "&". The first row meets every
    // condition, and each later row breaks one of them, so a card that shows there points to the
    // check that failed.
    const struct {
        bool online;
        const char* entry;
        bool shown;
    } cases[] = {
        {true, FirebaseRemoteConfig::kBuiltInNewGame, true},
        {false, FirebaseRemoteConfig::kBuiltInNewGame, false},
        {true, "", false},
        {true, "https://zubo.example/a.png", false},               // no store id
        {true, "https://zubo.example/a.png&com.x;rm -rf", false},  // not a store id
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Both values are static and are set before Launch, because the home screen decides about
        // the card as it starts.
        NetWorkState::SetOnline(c.online);
        FirebaseRemoteConfig::newGame = c.entry;
        Launch(10 * kHour);
        EXPECT_EQ(Shown(home().promotionArea), c.shown);
    }
    NetWorkState::SetOnline(true);
}

TEST_F(HomeSession, ThePromotionStaysOutOfSightAndReachUntilItHasAPicture) {
    Launch(10 * kHour);
    ASSERT_TRUE(Shown(home().promotionArea));
    // Started has removed the downloader, so no picture can arrive however many frames run. The
    // area is active all the same, which is why the press is tried as well as the visibility.
    engine().StepFrames(2);
    EXPECT_FALSE(Press("ShowGame")) << "an empty promotion card took a press";

    // A picture cached by an earlier run shows at the next start, and the card works.
    Texture picture(16, 16);
    // Fills all four channels, alpha included, so that the picture is not a fully transparent one.
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = 200;
    const std::vector<std::uint8_t> png = PngCodec::Encode(picture, true);
    ASSERT_TRUE(MoreGamesImageCache(engine().files(), engine().log())
                    .Save(CanvasHome::kPromotionCacheIndex, std::string(png.begin(), png.end())));
    // The folder stays the same, so the new start finds the saved picture in the cache; with no
    // downloader it has no other source.
    Relaunch(10 * kHour);
    engine().StepFrames(2);
    EXPECT_TRUE(Press("ShowGame"));
}

// The colour of the screen at a point of a UI element (0..1 across and up it), as drawn.
Color ColourAt(const Texture& shot, const GameObject& object, Vec2 at) {
    const Rect r = object.GetComponent<UIRect>()->ScreenRect();
    const int x = static_cast<int>(r.min.x + (r.max.x - r.min.x) * at.x);
    // Screen rectangles count from the bottom and the picture's rows from the top, so y is
    // flipped: on a shot 960 high, a point at height 100 lies in row 959 - 100 = 859.
    const int y = shot.height - 1 - static_cast<int>(r.min.y + (r.max.y - r.min.y) * at.y);
    const std::uint8_t* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
}

TEST_F(HomeSession, WhatThePlayerSees) {
    // A common phone shape, a much taller one and a square, since a layout that fits one may push
    // buttons off another.
    for (const Vec2 size : {Vec2{540, 960}, Vec2{1080, 2400}, Vec2{900, 900}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        // TakeGift below needs an available gift, and the size before has left a wait in the
        // store.
        std::filesystem::remove(folder.path() + "/" + DataFolders::kPreferencesFile);
        screen = size;
        Launch(10 * kHour);
        GameObject* play = nullptr;
        for (Button* b : engine().input().ButtonsWithOperation("ButtonPlay")) play = &b->gameObject();
        ASSERT_NE(play, nullptr);
        // Every button lies on the screen.
        for (Button* b : engine().FindObjectsOfType<Button>()) {
            // Buttons that cannot be pressed at the moment are checked too, as they are drawn all
            // the same.
            const Rect r = b->gameObject().GetComponent<UIRect>()->ScreenRect();
            EXPECT_GE(r.min.x, 0) << b->gameObject().name();
            EXPECT_GE(r.min.y, 0) << b->gameObject().name();
            EXPECT_LE(r.max.x, size.x) << b->gameObject().name();
            EXPECT_LE(r.max.y, size.y) << b->gameObject().name();
        }
        Texture shot = engine().graphics().CaptureScreen();
        // Between the glyph and the caption.
        const Color green = ColourAt(shot, *play, {0.35f, 0.45f});
        // Colours run from 0 to 1, so the margin of 0.1 is about 26 steps of 255, enough to rule
        // out a grey or white face.
        EXPECT_GT(green.g, green.r + 0.1f) << "the play button is green";
        EXPECT_GT(green.g, green.b + 0.1f);
        TakeGift();
        // While waiting the count-down's digits are drawn on their plate, the present taken off the button.
        ASSERT_TRUE(home().timePlate->activeInHierarchy());
        // Measures the glyphs really laid out, not the text's own rectangle, so a count-down that
        // is set but not drawn fails here.
        const std::optional<Rect> ink = testing::InkBounds(engine(), *home().textTime);
        ASSERT_TRUE(ink.has_value()) << "the count-down is drawn";
        const Rect plate = home().timePlate->GetComponent<UIRect>()->ScreenRect();
        // Both are upright rectangles, so having two opposite corners inside the plate puts all of
        // the ink inside it.
        EXPECT_TRUE(plate.Contains(ink->min) && plate.Contains(ink->max));
        EXPECT_GT(ink->max.x - ink->min.x, (plate.max.x - plate.min.x) * 0.4f) << "eight characters wide";
        EXPECT_FALSE(home().imgGift->gameObject().activeInHierarchy());
        // A new capture is needed, because the first one shows the button before the gift was
        // taken.
        shot = engine().graphics().CaptureScreen();
        // Sampled low on the middle of the button, 15 percent of the way up its height.
        const Color locked = ColourAt(shot, home().btnGift->gameObject(), {0.5f, 0.15f});
        EXPECT_GT(locked.b, locked.r) << "the locked face is cool";
    }
}

}  // namespace
}  // namespace zubo::test
