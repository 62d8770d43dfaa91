/*
 * Holds names and numbers that outlive a build to literal values written out here. Constants for
 * preference keys, template paths and animations are compared with their strings, and stage
 * numbers with their integers. Saved games are written to JSON and walked for their field names,
 * while panels are registered in a quiet engine, created by path and searched for their button
 * operations. The expected side is spelled out rather than taken from the constants, so changing a
 * constant alone makes a test fail.
 */
#include "board/Board.h"
#include "board/RowColCounter.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "screens/CanvasBonus.h"
#include "screens/CanvasBuyMagicHat.h"
#include "screens/CanvasGame.h"
#include "screens/CanvasGameover.h"
#include "screens/CanvasGameoverAds.h"
#include "screens/CanvasGameoverAsk.h"
#include "screens/CanvasPause.h"
#include "screens/CanvasShareSocial.h"
#include "screens/CanvasShowNoti.h"
#include "screens/CanvasShowRanking.h"
#include "screens/CanvasSocialGift.h"
#include "screens/CanvasYourRanking.h"
#include "screens/HouseAdsClient.h"
#include "screens/ScreenTemplates.h"
#include "services/AudioManager.h"
#include "services/PlayerPrefsKey.h"
#include "session/GameController.h"
#include "session/GameOverStage.h"
#include "session/SavedGameCodec.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {
namespace {

// Strings that players' devices, the analytics and the scripts already hold. Some are misspelled or mix
// styles; they keep their spelling whatever the code around them is called.
struct Pinned {
    // The constant as the code has it, set against the literal it must equal.
    std::string_view used;
    std::string_view stored;
};

TEST(StoredNames, PreferenceKeysKeepTheirStrings) {
    // A changed string would make the game look under a new key and miss the value already saved
    // on a device. The last three rows come from GameController and repeat strings listed above
    // them, so each such pair has to stay equal or the two classes would use different entries.
    const Pinned keys[] = {
        {PlayerPrefsKey::KEY_SOUND, "zubo_sound"},
        {PlayerPrefsKey::KEY_MUSIC, "zubo_bg_music"},
        {PlayerPrefsKey::KEY_VIBRATE, "key_vibrate"},
        {PlayerPrefsKey::KEY_THEME, "KEY_THEME"},
        {PlayerPrefsKey::KEY_SKIN_NUMBER, "skin_number"},
        {PlayerPrefsKey::KEY_SHARE_FACEBOOK, "btnShareFB"},
        {PlayerPrefsKey::KEY_SHARE_TWITTER, "btnShareTW"},
        {PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT, "zubo_magichat_quantity"},
        {PlayerPrefsKey::KEY_CURRENT_SCORE, "KEY_CURRENT_SCORE"},
        {PlayerPrefsKey::KEY_BEST_SCORE, "ZUBOBestScore"},
        {PlayerPrefsKey::KEY_SHAPE_INFO_1, "KEY_SHAPE_INFO_1"},
        {PlayerPrefsKey::KEY_SHAPE_INFO_2, "KEY_SHAPE_INFO_2"},
        {PlayerPrefsKey::KEY_SHAPE_INFO_3, "KEY_SHAPE_INFO_3"},
        {PlayerPrefsKey::KEY_BOARD_INFO, "KEY_BOARD_INFO"},
        {PlayerPrefsKey::KEY_USED_NEW_SAVE_DATA_SYSTEM, "KEY_USED_NEW_SAVE_DATA_SYSTEM"},
        {PlayerPrefsKey::KEY_QUANTITY_OF_GAMEOVER, "numofgameover"},
        {PlayerPrefsKey::KEY_NUM_OF_MOVE_NORMAL, "key_num_of_move_normal"},
        {PlayerPrefsKey::KEY_NUM_OF_MOVE_ROTATE, "key_num_of_move_rotate"},
        {PlayerPrefsKey::KEY_REOPEN, "KEY_REOPEN_PANEL"},
        {PlayerPrefsKey::KEY_FIRST_OPEN, "KEY_FIRST_OPEN"},
        {PlayerPrefsKey::KEY_FIRST_OPEN_ROTATE, "KEY_FIRST_OPEN_ROTATE"},
        {PlayerPrefsKey::KEY_V1_2, "KEY_V1_2"},
        {PlayerPrefsKey::KEY_START_WAIT_GIFT, "KEY_START_WAIT_GIFT"},
        {PlayerPrefsKey::KEY_TIME_NEXT_GIFT, "TIME_NEXT_GIFT"},
        {PlayerPrefsKey::KEY_CHECK_WAIT, "KEY_CHECK_WAIT"},
        {PlayerPrefsKey::KEY_ADS_COUNTER, "AdsCounter"},
        {GameController::key_quantity_of_gameover, "numofgameover"},
        {GameController::key_num_of_move_normal, "key_num_of_move_normal"},
        {GameController::key_num_of_move_rotate, "key_num_of_move_rotate"},
    };
    for (const Pinned& k : keys) EXPECT_EQ(k.used, k.stored);
}

// What "numofgameover" holds and a script's outcome reports as "gameover".
TEST(StoredNames, GameOverStagesKeepTheirStoredNumbers) {
    struct Case {
        GameOverStage stage;
        int stored;
    };
    // The numbers are written out because reordering the enumerators or inserting one would shift
    // them without a compile error, and a stored number would then mean another stage.
    const Case cases[] = {{GameOverStage::None, 0},
                          {GameOverStage::HatOffer, 1},
                          {GameOverStage::VideoOffer, 2},
                          {GameOverStage::Final, 3}};
    for (const Case& c : cases) EXPECT_EQ(static_cast<int>(c.stage), c.stored);
    // Stepping on from Final gives 4, one above the stages listed, so code that reads the number
    // back can meet a value beyond Final.
    EXPECT_EQ(static_cast<int>(NextGameOverStage(GameOverStage::Final)), 4);
}

// Every member name of an object, nested objects and arrays of objects included, as "outer.inner".
void CollectFields(const nlohmann::json& j, const std::string& prefix, std::set<std::string>& out) {
    // Elements get the array's own prefix without an index, so the fields of all elements merge
    // into one set. An empty array adds nothing below its own name.
    if (j.is_array()) {
        for (const auto& e : j) CollectFields(e, prefix, out);
        return;
    }
    // Numbers, strings, booleans and null end the descent; their name was added by the caller.
    if (!j.is_object()) return;
    for (const auto& [key, value] : j.items()) {
        // For {"boardSize": {"x": 5}} this adds "boardSize", then the call with prefix
        // "boardSize." adds "boardSize.x".
        out.insert(prefix + key);
        CollectFields(value, prefix + key + ".", out);
    }
}

TEST(StoredNames, SavedGameFieldsKeepTheirNames) {
    ShapeInfo shape;
    // One default cell, as here and in the board list below, is enough for the names inside the
    // array to appear; with an empty list they would be missing from the result.
    shape._cells.push_back(CellInfo{});
    BoardInfoNew board;
    board._cellInfo1DList.push_back(CellMoldInfo{});
    struct Case {
        std::string text;
        // Full set of expected names. Being a set, it pins neither the order of the fields nor how
        // often one occurs.
        std::set<std::string> fields;
    };
    const Case cases[] = {
        {SavedGameCodec::ShapeToJson(shape),
         {"_cells", "_cells.position", "_cells.position.x", "_cells.position.y", "_cells.value", "filledOnBoard",
          "index", "rotationAngle"}},
        {SavedGameCodec::BoardToJson(board),
         {"boardSize", "boardSize.x", "boardSize.y", "_cellInfo1DList", "_cellInfo1DList.IsFilledByCell",
          "_cellInfo1DList.position", "_cellInfo1DList.position.x", "_cellInfo1DList.position.y",
          "_cellInfo1DList.value"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> fields;
        // Text that is not valid JSON makes parse throw, which fails the test.
        CollectFields(nlohmann::json::parse(c.text), "", fields);
        // Equality works both ways: a field that was added fails just as one that was dropped or
        // renamed. The values themselves are not compared.
        EXPECT_EQ(fields, c.fields) << c.text;
    }
}

TEST(StoredNames, SoundClipsKeepTheirNames) {
    // The order counts as well as the spelling, since two vectors are compared. A new clip has to
    // be entered here at the same position as in ClipPaths.
    const std::vector<std::string> want = {
        "Sounds/clipClick",         "Sounds/clipGameOver",    "Sounds/clipOutOfLine",    "Sounds/clipNewBonus",
        "Sounds/clipBird1",         "Sounds/clipBird2",       "Sounds/clipButton1",      "Sounds/clipCreateAreaBlaster",
        "Sounds/clipCreateBlaster", "Sounds/clipCreateBonus", "Sounds/clipMultipleLine", "Sounds/clipMystery",
        "Sounds/clipWhosh",         "Sounds/clipWoodDrop",    "Sounds/clipWoodPlace1",   "Sounds/clipWoodPlace2",
        "Sounds/clipWoodPlace3",    "Sounds/clipCameraClick", "Sounds/clipUIDecline",    "Sounds/clipBigBonus",
        "Sounds/clipTouch"};
    EXPECT_EQ(AudioManager::ClipPaths(), want);
}

TEST(StoredNames, PanelTemplatePathsKeepTheirStrings) {
    // Case matters: the class is CanvasGameoverAds but its path says CanvasGameOverAds. Two
    // constants, kSharePanelPath and the template path of CanvasShareSocial, name the same share
    // panel and have to change together.
    const Pinned paths[] = {
        {CanvasPause::kTemplatePath, "Prefab/Canvas/CanvasPause"},
        {CanvasGameoverAsk::kTemplatePath, "Prefab/Canvas/CanvasGameoverAsk"},
        {CanvasGameoverAds::kTemplatePath, "Prefab/Canvas/CanvasGameOverAds"},
        {CanvasGameover::kTemplatePath, "Prefab/Canvas/CanvasGameOver"},
        {CanvasGameover::kSharePanelPath, "Prefab/Canvas/CanvasShare"},
        {CanvasShareSocial::kTemplatePath, "Prefab/Canvas/CanvasShare"},
        {CanvasBuyMagicHat::kTemplatePath, "Prefab/Canvas/CanvasBuyMagicHat"},
        {CanvasShowRanking::kTemplatePath, "Prefab/Canvas/CanvasRankingCongrat"},
        {CanvasShowNoti::kTemplatePath, "Prefab/Canvas/CanvasRankingShowNotiUpdate"},
        {CanvasYourRanking::kTemplatePath, "Prefab/Canvas/CanvasYourRanking"},
        {CanvasSocialGift::kTemplatePath, "Prefab/Canvas/Gift/CanvasSocialGift"},
        {CanvasBonus::kTemplatePath, "Prefab/Canvas/Bonus/CanvasBonus"},
        {HouseAdsClient::kInterstitialPath, "Prefab/Ads/HouseInterstitial"},
        {HouseAdsClient::kVideoPath, "Prefab/Ads/RewardedVideo"},
        {HouseAdsClient::kBannerPath, "Prefab/Ads/Banner"},
    };
    // Matching strings alone would not show that a panel can be created, so the templates are
    // registered in a real engine and looked up too.
    Engine engine(Quiet());
    ScreenTemplates::Register(engine.resources());
    for (const Pinned& p : paths) {
        EXPECT_EQ(p.used, p.stored);
        // Looks up the literal and not the constant, so the registration is tied to the stored
        // path as well.
        EXPECT_TRUE(engine.resources().HasTemplate(p.stored)) << p.stored;
    }
}

TEST(StoredNames, EffectAndAnimationNamesKeepTheirStrings) {
    // Every animation name starts with RowCounter, for columns too. The plain name belongs to the
    // column and the one ending in 1 to the row, so mixing up the two would play the other
    // counter's animation.
    const Pinned names[] = {
        {Board::kParticleSquarePath, "Prefabs/ParticalSquare"},
        {RowColCounter::kRowTemplatePath, "Prefabs/RowCounter"},
        {RowColCounter::kColumnTemplatePath, "Prefabs/ColumnCounter"},
        {RowColCounter::kColumnRollUp, "RowCounterAnimationMoveToFromMidToTop"},
        {RowColCounter::kRowRollUp, "RowCounterAnimationMoveToFromMidToTop1"},
        {RowColCounter::kColumnRollDown, "RowCounterAnimationMoveFromMidToBottm"},
        {RowColCounter::kRowRollDown, "RowCounterAnimationMoveFromMidToBottm1"},
    };
    for (const Pinned& n : names) EXPECT_EQ(n.used, n.stored);
}

// The operations a script presses by name on each panel.
TEST(StoredNames, PanelButtonsKeepTheirOperationNames) {
    struct Case {
        const char* path;
        // Names that must be present. Further operations on a panel are allowed and do not fail
        // the test.
        std::vector<std::string> operations;
    };
    const Case cases[] = {
        {"Prefab/Canvas/CanvasPause",
         {"ButtonResume", "ButtonRestart", "ButtonHome", "ButtonSoundOn", "ButtonSoundOff", "ButtonMusicOn",
          "ButtonMusicOff", "ButtonVibrateOn", "ButtonVibrateOff"}},
        {"Prefab/Canvas/CanvasGameoverAsk", {"ButtonUseMagicHat", "ButtonNoThanks"}},
        {"Prefab/Canvas/CanvasGameOverAds", {"ButtonWatchAds", "ButtonNoThanks"}},
        {"Prefab/Canvas/CanvasGameOver",
         {"ButtonRestart", "ButtonWatchAds", "ButtonHome", "ButtonShare", "ButtonRate", "ButtonLeaderboard"}},
        {"Prefab/Canvas/CanvasBuyMagicHat", {"ButtonBack", "ButtonTutorial", "ButtonOk"}},
        {"Prefab/Canvas/CanvasRankingCongrat", {"ButtonOk"}},
        {"Prefab/Canvas/CanvasRankingShowNotiUpdate", {"ButtonCheckItNow"}},
        {"Prefab/Canvas/CanvasYourRanking", {"ButtonOk"}},
        {"Prefab/Canvas/Gift/CanvasSocialGift", {"HidePanelMain"}},
        {"Prefab/Ads/HouseInterstitial", {"ButtonCloseAd"}},
        {"Prefab/Ads/RewardedVideo", {"ButtonSkipVideo"}},
    };
    // The same literal is also in the table above, so both the constant and the operation on the
    // panel's button are held to it.
    EXPECT_STREQ(CanvasSocialGift::kCloseOperation, "HidePanelMain");
    EXPECT_STREQ(CanvasGame::kTapOperation, "TapToHidePanel");
    Engine engine(Quiet());
    ScreenTemplates::Register(engine.resources());
    // Shared parent for all the panels created below; they stay under it until the engine goes
    // away.
    GameObject& root = engine.CreateObject("Canvas");
    root.AddComponent<Canvas>();
    for (const Case& c : cases) {
        GameObject* panel = engine.Instantiate(c.path, &root);
        // ASSERT, because panel is used right after and a path without a template must not lead to
        // a null access.
        ASSERT_NE(panel, nullptr) << c.path;
        std::vector<Button*> buttons;
        // Searching from the panel and not from root keeps the panels apart. ButtonOk, for one, is
        // on several of them, and an earlier panel could otherwise stand in for a missing button.
        panel->GetComponentsInChildren(buttons, true);
        std::set<std::string> operations;
        // Gathers the operations of all buttons into one set, as a button can hold several. The
        // check is that the panel offers an operation, not which button carries it.
        for (const Button* b : buttons)
            for (const std::string& name : b->operationNames()) operations.insert(name);
        for (const std::string& op : c.operations) EXPECT_TRUE(operations.contains(op)) << c.path << " " << op;
    }
}

}  // namespace
}  // namespace zubo
