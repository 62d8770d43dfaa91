#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {

class DebugLog;
class Engine;
class GameObject;

// The game's tunable numbers and texts, under names a remote-settings service could override
// ("Zubo_" + name). Nothing is fetched: the built-in values hold, except where remote_settings.json in the
// engine's configuration folder gives another value by its remote name, a JSON object such as
// {"Zubo_FreeGiftTime": 2, "Zubo_NewGame": "...", "Zubo_MoreGamesData": ["...", "..."]}. One for the
// whole run; a copy that arrives with a later scene removes its own object.
class FirebaseRemoteConfig : public Component {
public:
    // Before the values, whose initialisers use them.
    static constexpr const char* kBuiltInNewGame = "https://zubo.example/promo/new_game.png&com.zubo.newgame";
    static constexpr const char* kBuiltInRankingsInfo = "70,256,0|50,476,0|30,818,1|10,1788,1|1,5266,1|0.1,29044,1";
    static constexpr const char* kSettingsFile = "remote_settings.json";
    static constexpr std::size_t kMaxSettingsBytes = std::size_t{64} * 1024u;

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
    // name or a value of the wrong form (a negative number among them: every number counts something).
    static bool ApplyRemoteValue(std::string_view remoteName, std::string_view value);
    // Applies the overrides of the settings file at `path`: numbers as JSON numbers or decimal text, texts as
    // JSON strings, "MoreGamesData" as an array of strings. A file that is not a JSON object, or larger than
    // kMaxSettingsBytes, or nested too deep, is logged and changes nothing; an unknown name or a value of the
    // wrong form is logged and skipped while the rest applies. False when the file was there and could not be
    // used at all; true when it was read, or is absent.
    static bool ApplySettingsFile(const std::string& path, DebugLog& log);

    // True once the settings file was read when the service woke, whether it was good, bad or absent: the
    // values in force are final from then on. The home screen's update notice waits for it.
    bool isFetchedData = false;

    // Reads the settings file of the engine's configuration folder.
    void InitFirebase();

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

    static int* NumberField(std::string_view name);
    static std::string* TextField(std::string_view name);
    static bool ApplyNamed(std::string_view name, std::string_view value);
    static bool NameKnown(std::string_view remoteName);
    // The value's text for ApplyRemoteValue; false when its JSON type cannot be the named setting's.
    static bool ValueText(std::string_view remoteName, const nlohmann::json& value, std::string& text);
};

}  // namespace zubo
