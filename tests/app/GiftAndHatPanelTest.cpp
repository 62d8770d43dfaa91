// The social gift and the magic-hat panel in a running game: hats given at the gift's first frame,
// overlays that do not close what they must not, one close however many ways are tried at once,
// the reopen flag, and the lesson button that keeps the player where they are.
#include "SessionFixture.h"

#include "platform/Button.h"
#include "platform/Input.h"
#include "screens/CanvasBuyMagicHat.h"
#include "screens/CanvasSocialGift.h"
#include "services/AudioManager.h"
#include "session/MagicHatManager.h"

#include "tests/app/PressButton.h"
#include <algorithm>

namespace zubo::test {
namespace {

class PanelSession : public PlaySession {
protected:
    template <class T>
    T* Live() {
        std::vector<T*> found = engine().FindObjectsOfType<T>();
        return found.empty() ? nullptr : found.front();
    }
    int Hats() { return MagicHatManager::instance->GetNumOfMagicHat(); }
    void StartWithHats(int hats) {
        beforeStart = [hats](Engine& e) {
            e.preferences().SetInt(PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, hats);
            // A game under way, so that it is worth saving.
            StoreGame(e.preferences(), {Shape1(0, 4), Shape1(1, 1), Shape1(2, 2)}, MakeBoard(5, 5, {{3, 3, 1}}), 10, 2);
        };
        Launch();
        ASSERT_TRUE(WaitForPlayer());
    }
    // Clicks the topmost live button with this operation, as a finger or a script would.
    bool Press(const char* operation) { return PressButton(engine(), operation); }
    int Played(const char* source) {
        const auto& plays = engine().audio().history();
        return static_cast<int>(
            std::count_if(plays.begin(), plays.end(), [&](const AudioPlay& p) { return p.source == source; }));
    }
};

TEST_F(PanelSession, AVideoGiftGivesOneToThreeHatsAtOnceAndOnlyItsButtonClosesIt) {
    StartWithHats(1);
    for (int round = 0; round < 6; ++round) {
        const int before = Hats();
        hud().CallAnimationWatchRewardAds();
        engine().Step();
        CanvasSocialGift* gift = Live<CanvasSocialGift>();
        ASSERT_NE(gift, nullptr);
        EXPECT_GE(gift->giftValue, 1);
        EXPECT_LE(gift->giftValue, 3);
        EXPECT_EQ(Hats(), before + gift->giftValue) << "given as it appears";
        EXPECT_EQ(hud().txtMagicHatQuantity->text(), std::to_string(Hats()));
        EXPECT_EQ(gift->text->text(), std::to_string(gift->giftValue));
        // The overlay takes the tap and keeps the gift up.
        ASSERT_TRUE(Press("TapToHidePanel"));
        RunFor(0.5f);
        ASSERT_NE(Live<CanvasSocialGift>(), nullptr);
        ASSERT_TRUE(Press(CanvasSocialGift::kCloseOperation));
        ASSERT_TRUE(Press(CanvasSocialGift::kCloseOperation));
        RunFor(0.4f);
        EXPECT_EQ(Live<CanvasSocialGift>(), nullptr);
    }
}

TEST_F(PanelSession, AGiftClosedBeforeItHasSlidInStillGivesItsHatsAndIsSilentWithSoundOff) {
    StartWithHats(0);
    prefs().SetInt(PlayerPrefsKey::KEY_SOUND, 0);
    engine().audio().ClearHistory();
    GameObject* panel = hud().OpenPanel(CanvasSocialGift::kTemplatePath);
    ASSERT_NE(panel, nullptr);
    panel->GetComponent<CanvasSocialGift>()->giftValue = 3;
    engine().Step();
    ASSERT_TRUE(Press(CanvasSocialGift::kCloseOperation));
    RunFor(0.5f);
    EXPECT_EQ(Live<CanvasSocialGift>(), nullptr);
    EXPECT_EQ(Hats(), 3);
    EXPECT_EQ(Played("audioMystery"), 0);
}

TEST_F(PanelSession, TheHatPanelClosesOnceWhenOkAndTheOverlayComeTogether) {
    StartWithHats(0);
    ASSERT_TRUE(Press("ButtonMagicHat"));
    engine().Step();
    ASSERT_NE(Live<CanvasBuyMagicHat>(), nullptr);
    EXPECT_FALSE(turn().AcceptsInput());
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_REOPEN, 0), 1);
    RunFor(0.5f);
    engine().audio().ClearHistory();
    ASSERT_TRUE(Press("ButtonOk"));
    ASSERT_TRUE(Press("TapToHidePanel"));
    engine().Step();
    EXPECT_EQ(Played("audioWhosh"), 1) << "one hide";
    turn().PanelOpened();  // whatever the game does meanwhile, the close hands touch back once, at its end
    RunFor(0.25f);
    EXPECT_FALSE(turn().AcceptsInput());
    RunFor(0.2f);
    EXPECT_EQ(Live<CanvasBuyMagicHat>(), nullptr);
    EXPECT_TRUE(turn().AcceptsInput());
    EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_REOPEN, 1), 0);
}

TEST_F(PanelSession, EveryWayOutOfTheHatPanelClosesIt) {
    const struct {
        const char* name;
        std::function<void()> close;
    } ways[] = {
        {"ok", [this] { Press("ButtonOk"); }},
        {"back button", [this] { Press("ButtonBack"); }},
        {"back key", [this] { engine().input().QueueBackKey(); }},
        {"overlay", [this] { Press("TapToHidePanel"); }},
    };
    StartWithHats(0);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(Press("ButtonMagicHat"));
        RunFor(0.5f);
        ASSERT_NE(Live<CanvasBuyMagicHat>(), nullptr);
        way.close();
        RunFor(0.5f);
        EXPECT_EQ(Live<CanvasBuyMagicHat>(), nullptr);
        EXPECT_TRUE(turn().AcceptsInput());
        EXPECT_EQ(prefs().GetInt(PlayerPrefsKey::KEY_REOPEN, 1), 0);
    }
}

// The lesson's scene leads back to the game, where the panel opens again.
TEST_F(PanelSession, TheLessonButtonSavesGoesToTheLessonAndComesBackToThePanel) {
    StartWithHats(0);
    ASSERT_TRUE(Press("ButtonMagicHat"));
    RunFor(0.5f);
    prefs().DeleteKey(PlayerPrefsKey::KEY_BOARD_INFO);
    ASSERT_TRUE(Press("ButtonTutorial"));
    EXPECT_TRUE(prefs().HasKey(PlayerPrefsKey::KEY_BOARD_INFO)) << "the running game is saved";
    engine().Step();
    EXPECT_EQ(engine().scenes().activeScene(), "Tutorial3");
    RunFor(1.0f);
    // The lesson's OK: back to the game left for it.
    ASSERT_TRUE(Press("ButtonOk"));
    RunFor(1.0f);
    EXPECT_TRUE(Logged("quick_help"));
    EXPECT_EQ(engine().scenes().activeScene(), "MainGame");
    EXPECT_NE(Live<CanvasBuyMagicHat>(), nullptr);
    EXPECT_TRUE(Logged("Has key"));
}

// The lesson leaves the play scene with the panel open and comes back to it within the same run.
TEST_F(PanelSession, TheHatPanelOpensAgainWhenThePlaySceneReloadsWhileItWasOpen) {
    StartWithHats(0);
    ASSERT_TRUE(Press("ButtonMagicHat"));
    RunFor(0.5f);
    ASSERT_TRUE(engine().scenes().LoadScene("MainGame"));
    RunFor(0.5f);
    ASSERT_NE(Live<CanvasBuyMagicHat>(), nullptr);
    EXPECT_FALSE(turn().AcceptsInput());
    ASSERT_TRUE(Press("ButtonOk"));
    RunFor(0.5f);
    EXPECT_EQ(Live<CanvasBuyMagicHat>(), nullptr);
    Relaunch();
    RunFor(0.5f);
    EXPECT_EQ(Live<CanvasBuyMagicHat>(), nullptr);
}

}  // namespace
}  // namespace zubo::test
