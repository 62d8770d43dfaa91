/*
 * Checks what is read from and written to the preferences: the defaults on a first start, distinct
 * keys, and the limits on scores and magic hats. The score functions take a preferences object
 * directly, so a store in memory is enough for them. The managers are created in a quiet engine
 * and use that engine's preferences. Values are planted under literal keys and read back the same
 * way, so a function that used another key would be noticed.
 */
#include "platform/Engine.h"
#include "platform/MemoryPreferences.h"
#include "services/AudioManager.h"
#include "services/PlayerPrefsKey.h"
#include "services/SkinManager.h"
#include "session/MagicHatManager.h"
#include "session/ScoreManager.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

namespace zubo {
namespace {

TEST(StoredValues, FirstStartReadsTheDefaults) {
    Engine engine(Quiet());
    MagicHatManager::Create(engine);
    AudioManager::Create(engine);
    SkinManager::Create(engine);
    // The managers get one step after creation before their values are read.
    engine.Step();
    const Preferences& prefs = engine.preferences();
    EXPECT_EQ(MagicHatManager::instance->GetNumOfMagicHat(), 3);
    EXPECT_EQ(ScoreManager::LoadBestScore(prefs), 0);
    EXPECT_EQ(ScoreManager::GetBestScore(prefs), 0);
    EXPECT_EQ(ScoreManager::LoadScore(prefs), 0);
    EXPECT_EQ(AudioManager::instance->CheckSoundIsOn(), 1);
    EXPECT_EQ(AudioManager::instance->CheckBGMusicIsOn(), 1);
    EXPECT_EQ(SkinManager::instance->currentSkin, 1);
    EXPECT_EQ(SkinManager::instance->GetCurrentSkinName(), SkinStyle::Wooden);
}

TEST(StoredValues, EveryKeyIsStoredUnderItsOwnString) {
    // Each constant of PlayerPrefsKey appears once. The GameController constants are left out
    // because they repeat strings on purpose and would make the count below fail.
    const std::string_view keys[] = {PlayerPrefsKey::KEY_SOUND,
                                     PlayerPrefsKey::KEY_MUSIC,
                                     PlayerPrefsKey::KEY_VIBRATE,
                                     PlayerPrefsKey::KEY_THEME,
                                     PlayerPrefsKey::KEY_SKIN_NUMBER,
                                     PlayerPrefsKey::KEY_SHARE_FACEBOOK,
                                     PlayerPrefsKey::KEY_SHARE_TWITTER,
                                     PlayerPrefsKey::KEY_NUM_OF_MAGIC_HAT,
                                     PlayerPrefsKey::KEY_CURRENT_SCORE,
                                     PlayerPrefsKey::KEY_BEST_SCORE,
                                     PlayerPrefsKey::KEY_SHAPE_INFO_1,
                                     PlayerPrefsKey::KEY_SHAPE_INFO_2,
                                     PlayerPrefsKey::KEY_SHAPE_INFO_3,
                                     PlayerPrefsKey::KEY_BOARD_INFO,
                                     PlayerPrefsKey::KEY_USED_NEW_SAVE_DATA_SYSTEM,
                                     PlayerPrefsKey::KEY_QUANTITY_OF_GAMEOVER,
                                     PlayerPrefsKey::KEY_NUM_OF_MOVE_NORMAL,
                                     PlayerPrefsKey::KEY_NUM_OF_MOVE_ROTATE,
                                     PlayerPrefsKey::KEY_REOPEN,
                                     PlayerPrefsKey::KEY_FIRST_OPEN,
                                     PlayerPrefsKey::KEY_FIRST_OPEN_ROTATE,
                                     PlayerPrefsKey::KEY_V1_2,
                                     PlayerPrefsKey::KEY_START_WAIT_GIFT,
                                     PlayerPrefsKey::KEY_TIME_NEXT_GIFT,
                                     PlayerPrefsKey::KEY_CHECK_WAIT,
                                     PlayerPrefsKey::KEY_ADS_COUNTER};
    // Two settings sharing a string would overwrite each other on players' devices.
    EXPECT_EQ(std::set<std::string_view>(std::begin(keys), std::end(keys)).size(), std::size(keys));
    // The index starts at 0 and the key's number at 1, so 0 gives _1 and 2 gives _3. Index 3 is
    // past the last tray and gives an empty key, which callers have to expect.
    EXPECT_EQ(PlayerPrefsKey::ShapeInfoKey(0), "KEY_SHAPE_INFO_1");
    EXPECT_EQ(PlayerPrefsKey::ShapeInfoKey(2), "KEY_SHAPE_INFO_3");
    EXPECT_TRUE(PlayerPrefsKey::ShapeInfoKey(3).empty());
    EXPECT_EQ(PlayerPrefsKey::NumOfMoveKey(true), "key_num_of_move_rotate");
    EXPECT_EQ(PlayerPrefsKey::NumOfMoveKey(false), "key_num_of_move_normal");
}

TEST(ScoreManager, BestScoreNeverGoesDown) {
    struct Case {
        int stored;
        int saved;
        int want;
    };
    // The result is the largest of stored, saved and 0: 150 and 120 keep 150, while -5 and -9 give
    // 0. The case of -5 and 0 shows that saving replaces a negative record.
    const Case cases[] = {{150, 120, 150}, {100, 120, 120}, {120, 120, 120}, {-5, 0, 0}, {-5, -9, 0}};
    for (const Case& c : cases) {
        MemoryPreferences prefs;
        prefs.SetInt("ZUBOBestScore", c.stored);
        ScoreManager::SaveBestScore(prefs, c.saved);
        // The fallback 99 is no expected result, so a missing entry cannot pass as a right one.
        EXPECT_EQ(prefs.GetInt("ZUBOBestScore", 99), c.want) << c.stored << " then " << c.saved;
    }
}

TEST(ScoreManager, NegativeStoredScoresReadAsZeroExceptThroughGetBestScore) {
    MemoryPreferences prefs;
    prefs.SetInt("ZUBOBestScore", -7);
    prefs.SetInt("KEY_CURRENT_SCORE", -3);
    EXPECT_EQ(ScoreManager::LoadBestScore(prefs), 0);
    // Still -7 after LoadBestScore returned 0: loading limits only the value it returns and does
    // not write the correction back. Callers of GetBestScore have to cope with a negative number.
    EXPECT_EQ(ScoreManager::GetBestScore(prefs), -7);
    EXPECT_EQ(ScoreManager::LoadScore(prefs), 0);
    ScoreManager::SaveScore(prefs, 240);
    EXPECT_EQ(ScoreManager::LoadScore(prefs), 240);
    EXPECT_EQ(prefs.GetInt("KEY_CURRENT_SCORE", 0), 240);
}

TEST(MagicHatManager, CountNeverGoesNegative) {
    struct Case {
        int stored;
        bool add;  // else subtract
        int number;
        int want;
    };
    // A negative stored count is taken as 0 before the sum, so -4 + 1 gives 1 and not -3. Results
    // below 0 become 0, and negative amounts work in the other direction: 2 - (-3) = 5. The last
    // two rows go past the range of int and stop at INT_MAX; INT_MIN cannot be negated in an int,
    // so subtracting by adding the negated number would overflow.
    const Case cases[] = {
        {3, false, 5, 0},
        {1, true, -2, 0},
        {-4, true, 1, 1},
        {2, false, -3, 5},
        {3, true, 2, 5},
        {0, false, 1, 0},
        {INT_MAX, true, 5, INT_MAX},
        {5, false, INT_MIN, INT_MAX},
    };
    for (const Case& c : cases) {
        Engine engine(Quiet());
        MagicHatManager& hats = *MagicHatManager::Create(engine).GetComponent<MagicHatManager>();
        // Written after the manager exists, so the call below has to read the stored count and not
        // rely on one remembered from creation.
        engine.preferences().SetInt("zubo_magichat_quantity", c.stored);
        if (c.add)
            hats.AddMagicHat(c.number);
        else
            hats.SubtractMagicHat(c.number);
        EXPECT_EQ(engine.preferences().GetInt("zubo_magichat_quantity", -99), c.want)
            << c.stored << (c.add ? " + " : " - ") << c.number;
    }
}

TEST(MagicHatManager, NegativeStoredCountReadsAsZeroAndSetStoresAsGiven) {
    Engine engine(Quiet());
    MagicHatManager& hats = *MagicHatManager::Create(engine).GetComponent<MagicHatManager>();
    engine.preferences().SetInt("zubo_magichat_quantity", -4);
    EXPECT_EQ(hats.GetNumOfMagicHat(), 0);
    // Copies the stored count into the field, with the same lower limit of 0 as the getter.
    hats.LoadMagicHatInfo();
    EXPECT_EQ(hats.numOfMagicHat, 0);
    // Changing the field alone stores nothing; SaveMagicHatInfo writes it out, here replacing the
    // -4.
    hats.numOfMagicHat = 7;
    hats.SaveMagicHatInfo();
    EXPECT_EQ(engine.preferences().GetInt("zubo_magichat_quantity", 0), 7);
}

}  // namespace
}  // namespace zubo
