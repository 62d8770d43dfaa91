#include "services/FirebaseRemoteConfig.h"

#include "platform/Engine.h"
#include "services/KeepFirstInstance.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace zubo {
namespace {

bool ParseInt(std::string_view text, int& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return false;
    out = value;
    return true;
}

bool ParseTextArray(std::string_view text, std::vector<std::string>& out) {
    const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded() || !data.is_array()) return false;
    std::vector<std::string> items;
    for (const nlohmann::json& item : data) {
        if (!item.is_string()) return false;
        items.push_back(item.get<std::string>());
    }
    out = std::move(items);
    return true;
}

}  // namespace

Ref<FirebaseRemoteConfig> FirebaseRemoteConfig::instance;

GameObject& FirebaseRemoteConfig::Create(Engine& engine) {
    return MakeServiceObject<FirebaseRemoteConfig>(engine, "FirebaseRemoteConfig");
}

void FirebaseRemoteConfig::Awake() {
    if (KeepFirstInstance(instance, *this)) InitFirebase();
}

void FirebaseRemoteConfig::ResetToDefaults() {
    magicHatMinReward = 1;
    magicHatMaxReward = 3;
    shareSocialReward = 3;
    intersEndPercent = 100;
    intersHomePercent = 33;
    intersReplayPercent = 33;
    intersSplashAdsPercent = 100;
    freeGiftTime = 4;
    freeGiftValue = 3;
    shareFBEndPercent = 33;
    newGame = kBuiltInNewGame;
    moreGamesData.clear();
    linkShareFacebook.clear();
    rankingsInfo = kBuiltInRankingsInfo;
}

bool FirebaseRemoteConfig::ApplyRemoteValue(std::string_view remoteName, std::string_view value) {
    if (!remoteName.starts_with(PREFIX)) return false;
    return ApplyNamed(remoteName.substr(PREFIX.size()), value);
}

bool FirebaseRemoteConfig::ApplyNamed(std::string_view name, std::string_view value) {
    const std::pair<std::string_view, int*> ints[] = {
        {FBASE_MAGIC_HAT_MIN_REWARD, &magicHatMinReward},
        {FBASE_MAGIC_HAT_MAX_REWARD, &magicHatMaxReward},
        {FBASE_SHARE_SOCIAL_REWARD, &shareSocialReward},
        {FBASE_INTERS_END_PERCENT, &intersEndPercent},
        {FBASE_INTERS_HOME_PERCENT, &intersHomePercent},
        {FBASE_INTERS_REPLAY_PERCENT, &intersReplayPercent},
        {FBASE_INTERS_SPLASH_ADS_PERCENT, &intersSplashAdsPercent},
        {FBASE_FREE_GIFT_TIME, &freeGiftTime},
        {FBASE_FREE_GIFT_VALUE, &freeGiftValue},
        {FBASE_SHARE_FB_END_PERCENT, &shareFBEndPercent},
    };
    for (const auto& [n, field] : ints)
        if (n == name) return ParseInt(value, *field);
    const std::pair<std::string_view, std::string*> texts[] = {
        {FBASE_NEW_GAME, &newGame},
        {FBASE_LINK_SHARE_FB, &linkShareFacebook},
        {FBASE_RANKINGS_INFO, &rankingsInfo},
    };
    for (const auto& [n, field] : texts)
        if (n == name) {
            *field = std::string(value);
            return true;
        }
    if (name == FBASE_MORE_GAMES_DATA) return ParseTextArray(value, moreGamesData);
    return false;
}

}  // namespace zubo
