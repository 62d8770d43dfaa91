#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace zubo {

class Engine;
class GameObject;

// The game's tunable numbers and texts, under names a remote-settings service could override
// ("Zubo_" + name). Nothing is fetched, so the built-in values are the values in force. One for the
// whole run; a copy that arrives with a later scene removes its own object.
class FirebaseRemoteConfig : public Component {
public:
    // Before the values, whose initialisers use them.
    static constexpr const char* kBuiltInNewGame = "https://zubo.example/promo/new_game.png&com.zubo.newgame";
    static constexpr const char* kBuiltInRankingsInfo = "70,256,0|50,476,0|30,818,1|10,1788,1|1,5266,1|0.1,29044,1";

    static Ref<FirebaseRemoteConfig> instance;

    static inline int magicHatMinReward = 1;
    static inline int magicHatMaxReward = 3;
    static inline int shareSocialReward = 3;   // hats for sharing
    static inline int intersEndPercent = 100;  // interstitial chances, percent
    static inline int intersHomePercent = 33;
    static inline int intersReplayPercent = 33;
    static inline int intersSplashAdsPercent = 100;
    static inline int freeGiftTime = 4;                   // hours between free gifts
    static inline int freeGiftValue = 3;                  // hats in a free gift
    static inline int shareFBEndPercent = 33;             // the more-games strip shows when a 0..100 draw is above it
    static inline std::string newGame = kBuiltInNewGame;  // picture address, "&", store package id
    static inline std::vector<std::string> moreGamesData;
    static inline std::string linkShareFacebook;
    static inline std::string rankingsInfo = kBuiltInRankingsInfo;  // "share,threshold,flag|..." six entries

    // The object "FirebaseRemoteConfig" carrying the component, as a scene holds it.
    static GameObject& Create(Engine& engine);
    // Every value back to its built-in one (tests change them).
    static void ResetToDefaults();
    // Overrides one value by its remote name ("Zubo_FreeGiftTime"), the way a fetch would: numbers as
    // decimal text, "MoreGamesData" as a JSON array of texts. False, and nothing changes, for an unknown
    // name or a value of the wrong form.
    static bool ApplyRemoteValue(std::string_view remoteName, std::string_view value);

    // Stays false: no fetch happens. The home screen's update notice waits for it.
    bool isFetchedData = false;

    void InitFirebase() {}

protected:
    void Awake() override;

private:
    static constexpr std::string_view PREFIX = "Zubo_";
    static constexpr std::string_view FBASE_MAGIC_HAT_MIN_REWARD = "MagicHatMinReward";
    static constexpr std::string_view FBASE_MAGIC_HAT_MAX_REWARD = "MagicHatMaxReward";
    static constexpr std::string_view FBASE_SHARE_SOCIAL_REWARD = "ShareOnSocialReward";
    static constexpr std::string_view FBASE_INTERS_END_PERCENT = "InterstitialEndPercent";
    static constexpr std::string_view FBASE_INTERS_HOME_PERCENT = "InterstitialHomePercent";
    static constexpr std::string_view FBASE_INTERS_REPLAY_PERCENT = "InterstitialReplayPercent";
    static constexpr std::string_view FBASE_INTERS_SPLASH_ADS_PERCENT = "InterstitialSplashAdsPercent";
    static constexpr std::string_view FBASE_FREE_GIFT_TIME = "FreeGiftTime";
    static constexpr std::string_view FBASE_FREE_GIFT_VALUE = "FreeGiftValue";
    static constexpr std::string_view FBASE_SHARE_FB_END_PERCENT = "ShareFBEndPercent";
    static constexpr std::string_view FBASE_NEW_GAME = "NewGame";
    static constexpr std::string_view FBASE_MORE_GAMES_DATA = "MoreGamesData";
    static constexpr std::string_view FBASE_LINK_SHARE_FB = "LinkShareFacebook";
    static constexpr std::string_view FBASE_RANKINGS_INFO = "RankingsInfo";

    static bool ApplyNamed(std::string_view name, std::string_view value);
};

}  // namespace zubo
