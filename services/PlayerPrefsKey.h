#pragma once

#include <string_view>

namespace zubo {

// Every key of the stored preferences. The stored strings mix styles because players' devices already
// hold them; never rename one. A class that owns a key (GameController, CanvasHome, CanvasBackground,
// SkinManager, AdsControl) may name its own alias, but the string lives here, so no key can be
// written under two spellings.
struct PlayerPrefsKey {
    // Settings; switches are ints compared with 1.
    static constexpr std::string_view KEY_SOUND = "zubo_sound";
    static constexpr std::string_view KEY_MUSIC = "zubo_bg_music";
    static constexpr std::string_view KEY_VIBRATE = "key_vibrate";
    static constexpr std::string_view KEY_THEME = "KEY_THEME";  // 1 day, 0 night
    static constexpr std::string_view KEY_SKIN_NUMBER = "skin_number";

    // One-time rewards for sharing.
    static constexpr std::string_view KEY_SHARE_FACEBOOK = "btnShareFB";
    static constexpr std::string_view KEY_SHARE_TWITTER = "btnShareTW";

    // Hats, scores and the saved running game.
    static constexpr std::string_view KEY_NUM_OF_MAGIC_HAT = "zubo_magichat_quantity";
    static constexpr std::string_view KEY_CURRENT_SCORE = "KEY_CURRENT_SCORE";
    static constexpr std::string_view KEY_BEST_SCORE = "ZUBOBestScore";
    static constexpr std::string_view KEY_SHAPE_INFO_1 = "KEY_SHAPE_INFO_1";
    static constexpr std::string_view KEY_SHAPE_INFO_2 = "KEY_SHAPE_INFO_2";
    static constexpr std::string_view KEY_SHAPE_INFO_3 = "KEY_SHAPE_INFO_3";
    static constexpr std::string_view KEY_BOARD_INFO = "KEY_BOARD_INFO";
    static constexpr std::string_view KEY_USED_NEW_SAVE_DATA_SYSTEM = "KEY_USED_NEW_SAVE_DATA_SYSTEM";
    static constexpr std::string_view KEY_QUANTITY_OF_GAMEOVER = "numofgameover";
    static constexpr std::string_view KEY_NUM_OF_MOVE_NORMAL = "key_num_of_move_normal";
    static constexpr std::string_view KEY_NUM_OF_MOVE_ROTATE = "key_num_of_move_rotate";

    // The rotate mode's running game and best score, kept apart from the normal mode's (whose keys above
    // are the ones stored games from before rotate had its own already use).
    static constexpr std::string_view KEY_ROTATE_CURRENT_SCORE = "KEY_ROTATE_CURRENT_SCORE";
    static constexpr std::string_view KEY_ROTATE_BEST_SCORE = "KEY_ROTATE_BEST_SCORE";
    static constexpr std::string_view KEY_ROTATE_SHAPE_INFO_1 = "KEY_ROTATE_SHAPE_INFO_1";
    static constexpr std::string_view KEY_ROTATE_SHAPE_INFO_2 = "KEY_ROTATE_SHAPE_INFO_2";
    static constexpr std::string_view KEY_ROTATE_SHAPE_INFO_3 = "KEY_ROTATE_SHAPE_INFO_3";
    static constexpr std::string_view KEY_ROTATE_BOARD_INFO = "KEY_ROTATE_BOARD_INFO";
    // The game-over count of the rotate mode's saved game ("numofgameover" is the normal game's).
    static constexpr std::string_view KEY_ROTATE_QUANTITY_OF_GAMEOVER = "KEY_ROTATE_QUANTITY_OF_GAMEOVER";

    // Flow flags of the home and play screens.
    static constexpr std::string_view KEY_REOPEN = "KEY_REOPEN_PANEL";
    static constexpr std::string_view KEY_FIRST_OPEN = "KEY_FIRST_OPEN";
    static constexpr std::string_view KEY_FIRST_OPEN_ROTATE = "KEY_FIRST_OPEN_ROTATE";
    static constexpr std::string_view KEY_V1_2 = "KEY_V1_2";

    // The free-gift timer.
    static constexpr std::string_view KEY_START_WAIT_GIFT = "KEY_START_WAIT_GIFT";  // float, seconds since midnight
    static constexpr std::string_view KEY_TIME_NEXT_GIFT = "TIME_NEXT_GIFT";        // float
    static constexpr std::string_view KEY_CHECK_WAIT = "KEY_CHECK_WAIT";

    // Interstitial requests since the last one was shown.
    static constexpr std::string_view KEY_ADS_COUNTER = "AdsCounter";

    // The tray shape of index 0, 1 or 2; any other index has no key (empty).
    static constexpr std::string_view ShapeInfoKey(int trayIndex) {
        switch (trayIndex) {
            case 0: return KEY_SHAPE_INFO_1;
            case 1: return KEY_SHAPE_INFO_2;
            case 2: return KEY_SHAPE_INFO_3;
            default: return {};
        }
    }
    static constexpr std::string_view NumOfMoveKey(bool isRotateMode) {
        return isRotateMode ? KEY_NUM_OF_MOVE_ROTATE : KEY_NUM_OF_MOVE_NORMAL;
    }
};

}  // namespace zubo
