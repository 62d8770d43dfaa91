/*
 * Tests the ranking board: the two best scores and the medal ladder it shows, how it closes, and
 * the texts it needs in both language tables. The fixture sets up language, texts, templates and a
 * canvas once, and Open then instantiates a panel and runs frames before a test reads it. Best
 * scores go in through the engine's preferences, so they have to be stored before Open is called.
 * The medal is worked out by a static method from the engine alone.
 */
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/DeviceInfo.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "resources/LocalizationTables.h"
#include "resources/PictureBank.h"
#include "screens/CanvasLeaderboard.h"
#include "services/LocalizationManager.h"
#include "services/PlayerPrefsKey.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zubo {
namespace {

class CanvasLeaderboardTest : public ::testing::Test {
protected:
    // The expected texts are English, so the language is overridden before the localization
    // manager is created. The override is global and is cleared again in the destructor.
    CanvasLeaderboardTest() : engine(Quiet()) {
        DeviceInfo::SetLanguageOverride("en_US.UTF-8");
        RegisterLocalizationTables(engine.resources());
        LocalizationManager::Create(engine);
        CanvasLeaderboard::RegisterTemplates(engine.resources());
        root = &engine.CreateObject("Canvas");
        root->AddComponent<Canvas>();
    }
    ~CanvasLeaderboardTest() override { DeviceInfo::ClearLanguageOverride(); }

    CanvasLeaderboard& Open() {
        engine.Step();
        GameObject* made = engine.Instantiate(CanvasLeaderboard::kTemplatePath, root);
        EXPECT_NE(made, nullptr);
        engine.StepFrames(2);
        return *made->GetComponent<CanvasLeaderboard>();
    }
    static std::string TextOf(const Ref<Text>& text) { return text ? text->text() : "(none)"; }

    Engine engine;
    GameObject* root = nullptr;
};

TEST_F(CanvasLeaderboardTest, ShowsBothBestsAndThePlayersPlaceOnTheLadder) {
    engine.preferences().SetInt(PlayerPrefsKey::KEY_BEST_SCORE, 900);
    engine.preferences().SetInt(PlayerPrefsKey::KEY_ROTATE_BEST_SCORE, 300);
    CanvasLeaderboard& panel = Open();
    EXPECT_EQ(TextOf(panel.txtBestNormal), "900");
    EXPECT_EQ(TextOf(panel.txtBestRotate), "300");
    // 900 lies in (818, 1788]: medal 3, the top 30 per cent.
    EXPECT_EQ(CanvasLeaderboard::PlayerMedal(engine), 3);
    // Rows run from the lowest medal to the highest. A row starts one above the previous row's
    // end, so (818, 1788] reads "819 – 1788", and the last row has no upper end.
    ASSERT_EQ(panel.rows.size(), 7u);
    EXPECT_EQ(TextOf(panel.rows[0].range), "0 – 256");
    EXPECT_EQ(TextOf(panel.rows[0].share), "Top 100%");
    EXPECT_EQ(TextOf(panel.rows[3].range), "819 – 1788");
    EXPECT_EQ(TextOf(panel.rows[3].share), "Top 30%");
    EXPECT_EQ(TextOf(panel.rows[6].range), "29045 +");
    EXPECT_EQ(TextOf(panel.rows[6].share), "Top 0.1%");
    EXPECT_NE(TextOf(panel.txtDescription).find("30"), std::string::npos);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const auto& row = panel.rows[static_cast<std::size_t>(k)];
        // The flag passed to MedalPath is true for medals 0 to 3, those up to the player's own,
        // and false for 4 to 6. Only row 3 has a visible mark.
        EXPECT_EQ(row.medal->sprite(), engine.resources().FindSprite(PictureBank::MedalPath(k, k <= 3)));
        EXPECT_EQ(row.mark->color().a > 0.5f, k == 3);
    }
}

TEST_F(CanvasLeaderboardTest, TheRotateBestCountsWhenItIsTheBetterOne) {
    // The normal best is left unset and shows as 0. That score alone would give medal 0, so medal
    // 5 can only come from the rotate best.
    engine.preferences().SetInt(PlayerPrefsKey::KEY_ROTATE_BEST_SCORE, 6000);
    CanvasLeaderboard& panel = Open();
    EXPECT_EQ(TextOf(panel.txtBestNormal), "0");
    EXPECT_EQ(TextOf(panel.txtBestRotate), "6000");
    EXPECT_EQ(CanvasLeaderboard::PlayerMedal(engine), 5);
}

TEST_F(CanvasLeaderboardTest, OkClosesItOnceAndTheOverlayToo) {
    for (const char* how : {"ButtonOk", "overlay"}) {
        SCOPED_TRACE(how);
        CanvasLeaderboard& panel = Open();
        // Turns false once the panel is destroyed, which lets the test look at it after closing.
        const Ref<CanvasLeaderboard> alive(panel);
        if (std::string(how) == "ButtonOk") {
            std::vector<Button*> buttons;
            panel.gameObject().GetComponentsInChildren(buttons);
            Button* ok = nullptr;
            for (Button* b : buttons)
                if (b->HasOperation("ButtonOk")) ok = b;
            ASSERT_NE(ok, nullptr);
            ok->Click();
            // The second click arrives while the panel is already closing and must do no harm.
            ok->Click();
        } else {
            panel.panelBgr->GetComponent<Button>()->Click();
        }
        // The flag is set at once, but the panel itself goes only within the next half second.
        EXPECT_TRUE(panel.isPressedBackButton);
        engine.AdvanceSeconds(0.5f);
        EXPECT_FALSE(alive);
    }
}

TEST_F(CanvasLeaderboardTest, BothTablesHoldTheTextsOfTheRankingAndMoreGamesPanels) {
    LocalizationManager& texts = *LocalizationManager::instance;
    for (const char* table : {"localization_en", "localization_jp"}) {
        // A key missing from the table gives the text "Localized text not found", not an empty
        // string, so that is what each value is compared with.
        texts.LoadLocalizedText(table);
        for (const char* key :
             {"zubo_leaderboard_title", "zubo_leaderboard_best_normal", "zubo_leaderboard_best_rotate",
              "zubo_leaderboard_top", "zubo_moregames", "zubo_moregames_back", "zubo_moregames_empty", "zubo_rank_ok"})
            EXPECT_NE(texts.GetLocalizedValue(key), "Localized text not found") << table << " " << key;
        // The share text must contain the letter x in both tables; a translation without it fails
        // here.
        EXPECT_NE(texts.GetLocalizedValue("zubo_leaderboard_top").find('x'), std::string::npos) << table;
    }
}

}  // namespace
}  // namespace zubo
