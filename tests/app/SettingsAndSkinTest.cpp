// The home screen's settings and skin picker, and the background behind every scene: the theme and
// its store, one background per run, switches that always show the stored setting, share addresses
// that keep the shared text one parameter, the once-per-network share reward, and a chosen skin that
// the next game draws.
#include "SessionFixture.h"

#include "board/Cell.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "platform/UrlOpener.h"
#include "screens/CanvasBackground.h"
#include "screens/CanvasLeaf.h"
#include "screens/CanvasSetting.h"
#include "screens/CanvasSkin.h"
#include "screens/CanvasSocialGift.h"
#include "screens/MoreGamesContainer.h"
#include "screens/PanelServices.h"
#include "services/BuildSettings.h"
#include "services/FirebaseLogEvent.h"
#include "services/FirebaseRemoteConfig.h"
#include "services/ShareLinks.h"
#include "services/SkinManager.h"
#include "session/MagicHatManager.h"

#include "tests/app/PressButton.h"
#include <algorithm>

namespace zubo::test {
namespace {

// Holds what the settings and skin tests share: launching with chosen preferences, opening a
// panel, pressing its buttons, and reading back events, opened pages, hats and sounds.
class SettingsSession : public PlaySession {
protected:
    // The remote config values are statics that outlive a test. Without putting them back, a link
    // or game list set by one test would leak into the next.
    void TearDown() override {
        FirebaseRemoteConfig::linkShareFacebook = savedLink;
        FirebaseRemoteConfig::moreGamesData = savedGames;
    }

    // A play scene to stand in for the home screen: the panels open under the display's canvas.
    void Start(const std::function<void(Preferences&)>& store = {}) {
        // The lambda keeps its own copy of store, because it is held in beforeStart and runs
        // later, during the launch. With no argument store is an empty function, and calling that
        // would throw, hence the check.
        beforeStart = [store](Engine& e) {
            if (store) store(e.preferences());
        };
        Launch();
        ASSERT_TRUE(WaitForPlayer());
    }
    // Opens a panel from its template and gives it one frame and 0.4 s before the caller looks at
    // it. The result is null when the template could not be instantiated or carries no T, so
    // callers assert on it before use.
    template <class T>
    T* Open(const char* path) {
        GameObject* panel = engine().Instantiate(path, hud().gameObject().parent());
        engine().Step();
        RunFor(0.4f);
        return panel ? panel->GetComponent<T>() : nullptr;
    }
    // Clicks the live, interactable button with this operation, as a finger or a script would.
    bool Press(std::string_view operation) { return PressButton(engine(), operation); }
    // Asks for activeInHierarchy, so a button under a hidden parent counts as not shown even if it
    // is active itself. An empty reference counts as not shown too.
    static bool Shows(const Ref<Button>& button) { return button && button->gameObject().activeInHierarchy(); }
    // Matches the text anywhere in a logged line, not just at its start: "_mode_enable" finds both
    // day_mode_enable and night_mode_enable. The lines keep their log order, which the tests
    // compare.
    std::vector<std::string> Events(std::string_view prefix) {
        std::vector<std::string> out;
        for (const std::string& line : engine().log().LinesIn(FirebaseLogEvent::kChannel))
            if (line.find(prefix) != std::string::npos) out.push_back(line);
        return out;
    }
    // The cast is to a reference, so it throws std::bad_cast if the engine's opener is not the
    // recording one.
    std::vector<std::string>& Opened() { return dynamic_cast<RecordingUrlOpener&>(engine().urls()).opened; }
    int Hats() { return MagicHatManager::instance->GetNumOfMagicHat(); }
    int Played(const char* source) {
        const auto& plays = engine().audio().history();
        return static_cast<int>(
            std::count_if(plays.begin(), plays.end(), [&](const AudioPlay& p) { return p.source == source; }));
    }

    // Taken when the fixture is constructed, before the test body can change the statics; TearDown
    // writes both back.
    std::string savedLink = FirebaseRemoteConfig::linkShareFacebook;
    std::vector<std::string> savedGames = FirebaseRemoteConfig::moreGamesData;
};

TEST_F(SettingsSession, TheFirstRunIsNightAndTwoTogglesBringTheStoredThemeBackWithTwoEvents) {
    Start();
    CanvasBackground* background = CanvasBackground::instance.get();
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->isDay);
    EXPECT_EQ(background->background->color(), CanvasBackground::night);

    background->ToggleTheme();
    // The stored theme is 1 for day and 0 for night. Reading with a default of -1 tells a stored 0
    // from a missing key.
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_THEME, -1), 1);
    EXPECT_EQ(background->background->color(), CanvasBackground::day);
    background->ToggleTheme();
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_THEME, -1), 0);
    EXPECT_EQ(background->background->color(), CanvasBackground::night);
    EXPECT_EQ(Events("_mode_enable"), (std::vector<std::string>{"day_mode_enable", "night_mode_enable"}));

    // Day is what the next run starts with once stored.
    background->ToggleTheme();
    Relaunch();
    // The instance is fetched again here, since the background pointer taken above belongs to the
    // run before Relaunch.
    ASSERT_NE(CanvasBackground::instance.get(), nullptr);
    EXPECT_TRUE(CanvasBackground::instance->isDay);
}

TEST_F(SettingsSession, ASecondBackgroundOrLeafRemovesItselfAndTheFirstOutlivesSceneChanges) {
    Start();
    CanvasBackground* first = CanvasBackground::instance.get();
    CanvasLeaf* firstLeaf = CanvasLeaf::instance.get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(firstLeaf, nullptr);
    // Create still returns a reference, but its object is already dead by then. The instance has
    // to stay with the first one, which the comparisons below check by address.
    EXPECT_FALSE(CanvasBackground::Create(engine()).IsAlive());
    EXPECT_FALSE(CanvasLeaf::Create(engine()).IsAlive());
    EXPECT_EQ(CanvasBackground::instance.get(), first);
    EXPECT_EQ(CanvasLeaf::instance.get(), firstLeaf);

    // Loading the scene again would bring a second background and leaf if the survivors did not
    // hold their place, so both the address and the number of live objects are checked.
    engine().scenes().LoadScene("MainGame");
    engine().Step();
    ASSERT_TRUE(WaitForPlayer());
    EXPECT_EQ(CanvasBackground::instance.get(), first);
    EXPECT_EQ(engine().FindObjectsOfType<CanvasBackground>().size(), 1u);
    EXPECT_EQ(engine().FindObjectsOfType<CanvasLeaf>().size(), 1u);
}

TEST_F(SettingsSession, TheSwitchesShowTheStoredSettingOnOpeningAndAfterEveryPress) {
    struct Case {
        int sound, music;
    };
    // All four on/off pairs are tried, each with its own start, so that a switch wired to the
    // wrong setting shows up in the mixed cases.
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        Start([c](Preferences& p) {
            p.SetInt(PlayerPrefsKey::KEY_SOUND, c.sound);
            p.SetInt(PlayerPrefsKey::KEY_MUSIC, c.music);
        });
        CanvasSetting* panel = Open<CanvasSetting>(CanvasSetting::kTemplatePath);
        ASSERT_NE(panel, nullptr);
        // Reads the preferences afresh on each call, so the expected state follows the presses.
        // For either setting exactly one of its two buttons may show. A missing key counts as on.
        auto expectShown = [&](const char* when) {
            const bool soundOn = prefs().GetInt(PlayerPrefsKey::KEY_SOUND, 1) == 1;
            const bool musicOn = prefs().GetInt(PlayerPrefsKey::KEY_MUSIC, 1) == 1;
            EXPECT_EQ(Shows(panel->buttonSound), soundOn) << when;
            EXPECT_EQ(Shows(panel->buttonSoundOff), !soundOn) << when;
            EXPECT_EQ(Shows(panel->buttonMusic), musicOn) << when;
            EXPECT_EQ(Shows(panel->buttonMusicOff), !musicOn) << when;
        };
        expectShown("opened");
        // Opening the panel must not change the setting: the stored number is still the one the
        // case put there.
        EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_SOUND, -1), c.sound);
        // Presses whichever button of the pair is showing, as a hidden one is no target for a
        // finger. Starting from sound 0 the presses give 1 and then 0, so after two rounds both
        // settings are back at the case's values.
        for (int press = 0; press < 2; ++press) {
            ASSERT_TRUE(Press(Shows(panel->buttonSound) ? "ButtonSoundOn" : "ButtonSoundOff"));
            expectShown("sound pressed");
            ASSERT_TRUE(Press(Shows(panel->buttonMusic) ? "ButtonMusicOn" : "ButtonMusicOff"));
            expectShown("music pressed");
        }
        EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_SOUND, -1), c.sound) << "two presses come back";
        EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_MUSIC, -1), c.music);
    }
}

TEST_F(SettingsSession, TheThemeSwitchFlipsTheBackgroundAndShowsTheThemeInForce) {
    Start();
    CanvasSetting* panel = Open<CanvasSetting>(CanvasSetting::kTemplatePath);
    ASSERT_NE(panel, nullptr);
    // The button shown names the theme in force, not the one a press would bring: night at first,
    // day after the switch.
    EXPECT_TRUE(Shows(panel->buttonNight));
    EXPECT_FALSE(Shows(panel->buttonDay));
    ASSERT_TRUE(Press("ButtonTheme"));
    EXPECT_TRUE(CanvasBackground::instance->isDay);
    EXPECT_TRUE(Shows(panel->buttonDay));
    EXPECT_FALSE(Shows(panel->buttonNight));
    EXPECT_EQ(panel->txtTheme->text(), PanelServices::Text("zubo_setting_day"));
}

TEST_F(SettingsSession, ShareAddressesKeepTheSharedTextOneParameter) {
    // The link holds a space and the characters ?, =, & and #, which would split or cut off the
    // query if they were passed on raw. Encoded, the space becomes %20, & becomes %26 and #
    // becomes %23.
    FirebaseRemoteConfig::linkShareFacebook = "https://zubo.example/a b?x=1&y=2#top";
    Start();
    CanvasSetting* panel = Open<CanvasSetting>(CanvasSetting::kTemplatePath);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Press("ButtonShareFacebook"));
    ASSERT_TRUE(Press("ButtonShareTwitter"));
    // Both pages are opened in press order, so index 0 is Facebook and index 1 is Twitter.
    ASSERT_EQ(Opened().size(), 2u);
    EXPECT_EQ(Opened()[0], "https://" + BuildSettings::FacebookHost() +
                               "/sharer/sharer.php?u=https%3A%2F%2Fzubo.example%2Fa%20b%3Fx%3D1%26y%3D2%23top");
    EXPECT_EQ(Opened()[1], "https://" + BuildSettings::TwitterHost() + "/intent/tweet?text=" +
                               ShareLinks::PercentEncode(ShareLinks::StorePage(BuildSettings::PackageId())) +
                               "&hashtags=ZUBO");
    EXPECT_EQ(std::count(Opened()[1].begin(), Opened()[1].end(), '&'), 1) << "only the hashtag is a parameter";
    EXPECT_EQ(Events("share_"), (std::vector<std::string>{"share_fb", "share_twitter"}));
}

TEST_F(SettingsSession, WithAShareSheetEachNetworksShareGoesToItAndTheFirstStillRewardsOnce) {
    FirebaseRemoteConfig::linkShareFacebook = "https://zubo.example/page";
    Start([](Preferences& p) { p.SetInt(PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, 1); });
    auto& urls = dynamic_cast<RecordingUrlOpener&>(engine().urls());
    urls.shareSheet = true;
    CanvasSetting* panel = Open<CanvasSetting>(CanvasSetting::kTemplatePath);
    ASSERT_NE(panel, nullptr);
    // Taken after the start, so the checks below measure the gain from sharing and do not depend
    // on the starting amount.
    const int hats = Hats();
    ASSERT_TRUE(Press("ButtonShareFacebook"));
    // The gift panel comes a moment after the share, so time must pass before it is looked for.
    RunFor(0.25f);
    ASSERT_NE(LivePanel<CanvasSocialGift>(), nullptr);
    EXPECT_EQ(Hats(), hats + FirebaseRemoteConfig::shareSocialReward);
    ASSERT_TRUE(Press(CanvasSocialGift::kCloseOperation));
    RunFor(0.5f);
    // Calls the handler directly, with true for Facebook. The hat count is compared before the
    // Twitter press, because that network has a first-share reward of its own.
    panel->ButtonShare(true);
    RunFor(0.5f);
    EXPECT_EQ(Hats(), hats + FirebaseRemoteConfig::shareSocialReward) << "a second share gives nothing";
    ASSERT_TRUE(Press("ButtonShareTwitter"));
    EXPECT_TRUE(Opened().empty()) << "the sheet takes the share, no page opens beside it";
    const std::string store = ShareLinks::StorePage(BuildSettings::PackageId());
    const ShareRequest facebook{"", "https://zubo.example/page", "",
                                ShareLinks::FacebookSharer("https://zubo.example/page")};
    const ShareRequest twitter{"#ZUBO", store, "", ShareLinks::TwitterTweet(store)};
    // The repeated Facebook share still reaches the sheet although it earns nothing, so its
    // request appears twice. Each request also carries the web address that the browser would
    // otherwise have opened.
    EXPECT_EQ(urls.shared, (std::vector<ShareRequest>{facebook, facebook, twitter}));
    // Without a remote link Facebook's sheet still gets a page to point at.
    FirebaseRemoteConfig::linkShareFacebook.clear();
    EXPECT_EQ(CanvasSetting::ShareRequestFor(true).url, store);
}

TEST_F(SettingsSession, TheFirstShareOnEachNetworkRewardsOnceAndItsOfferGoesWhenTheGiftCloses) {
    Start([](Preferences& p) { p.SetInt(PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, 1); });
    CanvasSetting* panel = Open<CanvasSetting>(CanvasSetting::kTemplatePath);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->txtShareFacebookValue->text(), "+" + std::to_string(FirebaseRemoteConfig::shareSocialReward));
    // A running total: with a reward r it goes from h to h + r after Facebook and h + 2r after
    // Twitter, which shows that the two networks reward independently.
    int hats = Hats();
    for (const bool facebook : {true, false}) {
        const Ref<GameObject>& offer = facebook ? panel->panelShareFB : panel->panelShareTW;
        ASSERT_TRUE(offer->activeSelf());
        panel->ButtonShare(facebook);
        // The network is marked as used as soon as the share is made, before the gift appears.
        EXPECT_EQ(prefs().GetInt(facebook ? PlayerPrefsKey::KEY_SHARE_FACEBOOK : PlayerPrefsKey::KEY_SHARE_TWITTER, 0),
                  1);
        EXPECT_EQ(LivePanel<CanvasSocialGift>(), nullptr) << "the gift follows after a moment";
        RunFor(0.25f);
        CanvasSocialGift* gift = LivePanel<CanvasSocialGift>();
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->giftValue, FirebaseRemoteConfig::shareSocialReward);
        hats += FirebaseRemoteConfig::shareSocialReward;
        EXPECT_EQ(Hats(), hats);
        EXPECT_TRUE(offer->activeSelf()) << "the offer stays until the gift closes";
        ASSERT_TRUE(Press(CanvasSocialGift::kCloseOperation));
        RunFor(0.5f);
        EXPECT_EQ(LivePanel<CanvasSocialGift>(), nullptr);
        EXPECT_FALSE(offer->activeSelf());

        // A second share on the network still opens the page, and gives nothing.
        const std::size_t pages = Opened().size();
        // The offer is gone by now, so the handler is called directly. The page count must grow by
        // one while the hats stay put.
        panel->ButtonShare(facebook);
        RunFor(0.5f);
        EXPECT_EQ(Opened().size(), pages + 1);
        EXPECT_EQ(LivePanel<CanvasSocialGift>(), nullptr);
        EXPECT_EQ(Hats(), hats);
    }
    // Both used: a later opening shows neither offer.
    ASSERT_TRUE(Press("ButtonOk"));
    RunFor(0.5f);
    EXPECT_EQ(LivePanel<CanvasSetting>(), nullptr);
    CanvasSetting* again = Open<CanvasSetting>(CanvasSetting::kTemplatePath);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->panelShareFB->activeSelf());
    EXPECT_FALSE(again->panelShareTW->activeSelf());
}

TEST_F(SettingsSession, TheMoreGamesRowShowsOnlyWithAFullListAndHidingItLeavesTheRestOfThePanel) {
    Start();
    // One entry is too few and hides the row; four fill it. The share offer is checked in both
    // passes, so hiding the row must not take its neighbours along.
    for (const bool full : {false, true}) {
        // Entries without a package are skipped by the row, so nothing is downloaded here.
        FirebaseRemoteConfig::moreGamesData =
            full ? std::vector<std::string>{"a", "b", "c", "d"} : std::vector<std::string>{"a"};
        CanvasSetting* panel = Open<CanvasSetting>(CanvasSetting::kTemplatePath);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->panelMoreGames);
        EXPECT_EQ(panel->panelMoreGames->gameObject().activeInHierarchy(), full);
        EXPECT_TRUE(Logged(full ? "_Online with 4 image from firebase" : "_Online with image from resource"));
        EXPECT_TRUE(panel->panelShareFB->activeInHierarchy());
        ASSERT_TRUE(Press("ButtonOk"));
        RunFor(0.5f);
    }
}

TEST_F(SettingsSession, AnOverlayTapAndTheOkButtonTogetherCloseEachPanelOnce) {
    Start();
    // Both panels can be fetched as CanvasGame, so one loop covers them.
    for (const char* path : {CanvasSetting::kTemplatePath, CanvasSkin::kTemplatePath}) {
        ASSERT_NE(Open<CanvasGame>(path), nullptr);
        // Clears the sounds made while opening, leaving just those of the closing to be counted.
        engine().audio().ClearHistory();
        ASSERT_TRUE(Press(CanvasGame::kTapOperation));
        // No time is run between the tap and this press, so the panel is still there to take it.
        // Both ask for a close, yet just one may play its sound.
        ASSERT_TRUE(Press("ButtonOk"));
        RunFor(0.5f);
        EXPECT_EQ(Played("audioWhosh"), 1) << path << ": one slide out";
        EXPECT_EQ(LivePanel<CanvasSetting>(), nullptr);
        EXPECT_EQ(LivePanel<CanvasSkin>(), nullptr);
    }
}

// Skin numbers start at 1 while buttons and select operations start at 0: the stored skin 2 is
// buttons[1], which is why SelectOperation(1) is refused at first.
TEST_F(SettingsSession, ThePickerDisablesExactlyTheCurrentSkinAndASelectionMovesIt) {
    Start([](Preferences& p) { p.SetInt(PlayerPrefsKey::KEY_SKIN_NUMBER, 2); });
    CanvasSkin* picker = Open<CanvasSkin>(CanvasSkin::kTemplatePath);
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->buttons.size(), 4u);
    // Returns skin numbers rather than indexes, so the result can be compared directly with the
    // stored value.
    auto disabled = [&] {
        std::vector<int> out;
        for (std::size_t k = 0; k < picker->buttons.size(); ++k)
            if (!picker->buttons[k]->interactable) out.push_back(static_cast<int>(k) + 1);
        return out;
    };
    EXPECT_EQ(disabled(), std::vector<int>{2});
    EXPECT_EQ(picker->txtNames[2]->text(), PanelServices::Text("zubo_skin_pattern"));
    EXPECT_FALSE(Press(CanvasSkin::SelectOperation(1))) << "the skin in use cannot be chosen";
    struct Case {
        int index;
        const char* event;
    };
    // The order begins away from index 1, the skin in use, and returns to it last. Each press
    // therefore picks a skin that is not current, and its button is enabled.
    for (const Case c : {Case{0, "button_select_skin_wooden"}, Case{2, "button_select_skin_engraving"},
                         Case{3, "button_select_skin_leather"}, Case{1, "button_select_skin_color"}}) {
        ASSERT_TRUE(Press(CanvasSkin::SelectOperation(c.index)));
        EXPECT_EQ(disabled(), std::vector<int>{c.index + 1});
        EXPECT_EQ(SkinManager::instance->currentSkin, c.index + 1);
        EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_SKIN_NUMBER, 0), c.index + 1);
        EXPECT_EQ(Events("button_select_skin_").back(), c.event);
    }
}

TEST_F(SettingsSession, AStoredSkinNumberThatIsNoSkinDisablesNoButton) {
    // There are four skins, numbered 1 to 4, so 7 matches no button and the player can still pick
    // any of them.
    Start([](Preferences& p) { p.SetInt(PlayerPrefsKey::KEY_SKIN_NUMBER, 7); });
    CanvasSkin* picker = Open<CanvasSkin>(CanvasSkin::kTemplatePath);
    ASSERT_NE(picker, nullptr);
    for (const Ref<Button>& button : picker->buttons) EXPECT_TRUE(button->interactable);
}

TEST_F(SettingsSession, TheChosenSkinIsWhatTheNextGameDraws) {
    Start();
    ASSERT_NE(Open<CanvasSkin>(CanvasSkin::kTemplatePath), nullptr);
    // Index 2 is skin 3, the number used for the expected sprites below.
    ASSERT_TRUE(Press(CanvasSkin::SelectOperation(2)));
    ASSERT_TRUE(Press("ButtonOk"));
    engine().scenes().LoadScene("MainGame");
    engine().Step();  // the switch happens at the end of a frame
    ASSERT_TRUE(WaitForPlayer());
    int seen = 0;
    for (int tray = 1; tray <= 3; ++tray) {
        Shape* shape = Gestures::TrayShape(engine(), tray);
        ASSERT_NE(shape, nullptr);
        for (const Ref<Cell>& cell : shape->cells) {
            const SpriteRenderer* renderer = cell->gameObject().GetComponent<SpriteRenderer>();
            ASSERT_NE(renderer, nullptr);
            // The expected picture depends on the cell's value as well as the skin, so it is
            // looked up per cell.
            const auto expected = engine().resources().FindSprite(SkinManager::CellSpritePath(3, cell->value));
            // Both sprites must exist before their textures are read below.
            ASSERT_TRUE(renderer->sprite() && expected);
            // Each look-up reads its own copy of the picture: the pixels tell the skin.
            renderer->sprite()->texture->EnsurePixels();
            expected->texture->EnsurePixels();
            EXPECT_TRUE(renderer->sprite()->texture->rgba == expected->texture->rgba) << "value " << cell->value;
            ++seen;
        }
    }
    // Without this the test would pass with nothing compared if the tray shapes had no cells.
    EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace zubo::test
