/*
 * Holds process-wide settings and overrides them from an optional JSON file when the component
 * wakes. ApplySettingsFile reads and checks the file, then sends each entry through ValueText,
 * which turns JSON into text, and ApplyRemoteValue, which parses that text into the field its name
 * selects. The fields are static, so an override stays in force until another one or
 * ResetToDefaults replaces it. A bad entry costs only itself, while a bad file changes nothing.
 */
#include "services/FirebaseRemoteConfig.h"

#include "platform/AtomicFile.h"
#include "platform/DebugLog.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/JsonBounds.h"
#include "services/KeepFirstInstance.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace zubo {
namespace {

constexpr JsonBounds kSettingsBounds{.maxBytes = FirebaseRemoteConfig::kMaxSettingsBytes,
                                     .maxDepth = 4,
                                     .maxElements = 4096};

// Every number among the settings counts something (hats, hours, per cent): none is negative.
bool ParseCount(std::string_view text, int& out) {
    // Parsing goes into a local, so a rejected text leaves the caller's setting as it was.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one number: "12px" stops before the end, "-1" parses but is negative,
    // and a value beyond int sets ec.
    if (ec != std::errc() || ptr != end || text.empty() || value < 0) return false;
    out = value;
    return true;
}

// A JSON number as decimal text: a whole number, also when written 5.0; nothing else.
bool NumberText(const nlohmann::json& value, std::string& text) {
    if (value.is_number_integer()) {
        // No range check is needed here: 3000000000 becomes text as it is, and ParseCount then
        // refuses it as too large for int.
        text = value.dump();
        return true;
    }
    if (!value.is_number_float()) return false;
    const double number = value.get<double>();
    // The range is tested before the cast below, because converting a double outside int's range
    // is undefined. 5.5 fails against its floor of 5.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) ||
        number != std::floor(number))
        return false;
    text = std::to_string(static_cast<int>(number));
    return true;
}

// Collects into a local list and moves it out only at the end, so one non-text item, as in ["a",
// 1], leaves the old list whole. An empty array is accepted and clears the list.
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

// Repeats the initial values of the static fields in the header; a changed default has to be
// changed in both places, or a reset would give something else than a fresh start.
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

// Returns the address of the static field itself, so callers can both test whether a name is a
// number setting and write through the result. The name comes without the prefix. A new number
// setting needs a row here to be reachable by name.
int* FirebaseRemoteConfig::NumberField(std::string_view name) {
    const std::pair<std::string_view, int*> fields[] = {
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
    for (const auto& [n, field] : fields)
        if (n == name) return field;
    return nullptr;
}

std::string* FirebaseRemoteConfig::TextField(std::string_view name) {
    const std::pair<std::string_view, std::string*> fields[] = {
        {FBASE_NEW_GAME, &newGame},
        {FBASE_LINK_SHARE_FB, &linkShareFacebook},
        {FBASE_RANKINGS_INFO, &rankingsInfo},
    };
    for (const auto& [n, field] : fields)
        if (n == name) return field;
    return nullptr;
}

bool FirebaseRemoteConfig::ApplyNamed(std::string_view name, std::string_view value) {
    // The kind of field decides how the text is read. A number name ends here even when its value
    // is refused, so it never falls through to the other kinds.
    if (int* field = NumberField(name)) return ParseCount(value, *field);
    if (std::string* field = TextField(name)) {
        *field = std::string(value);
        return true;
    }
    if (name == FBASE_MORE_GAMES_DATA) return ParseTextArray(value, moreGamesData);
    return false;
}

// Checks only that the JSON type can fit the setting. A string passes under any prefixed name, so
// an unknown name or a text such as "abc" for a number is turned down later, by ApplyRemoteValue.
bool FirebaseRemoteConfig::ValueText(std::string_view remoteName, const nlohmann::json& value, std::string& text) {
    if (!remoteName.starts_with(PREFIX)) return false;
    const std::string_view name = remoteName.substr(PREFIX.size());
    if (value.is_string()) {
        // Text as such, numbers as decimal text, the list as JSON text: the forms a fetch would hand over.
        text = value.get<std::string>();
        return true;
    }
    if (NumberField(name)) return NumberText(value, text);
    if (name == FBASE_MORE_GAMES_DATA && value.is_array()) {
        // The array goes back to JSON text because ApplyNamed parses the list from text; its items
        // are checked there.
        text = value.dump();
        return true;
    }
    return false;
}

void FirebaseRemoteConfig::InitFirebase() {
    const std::string& folder = engine().configFolder();
    // Without a configuration folder the path stays empty, which skips the file altogether.
    const std::string path = folder.empty() ? "" : FileSystem::Join(folder, kSettingsFile);
    // A folder under the file's name passes the check below too, so it reaches ApplySettingsFile
    // instead of counting as absent.
    const FileSystem& files = engine().files();
    // Nearly every run has none: that is no reason for a read.
    if (!path.empty() && (files.Exists(path) || files.DirectoryExists(path))) ApplySettingsFile(path, engine().log());
    isFetchedData = true;
}

bool FirebaseRemoteConfig::ApplySettingsFile(const std::string& path, DebugLog& log) {
    std::string error;
    AtomicFile::ReadFailure failure = AtomicFile::ReadFailure::None;
    const std::optional<std::string> text = AtomicFile::Read(path, kMaxSettingsBytes, &error, &failure);
    // The file can vanish between the caller's check and this read; absence is still a success and
    // is not logged.
    if (!text && failure == AtomicFile::ReadFailure::Missing) return true;
    // Returns false after logging, so each refusal below is a single return statement.
    const auto ignored = [&](const std::string& why) {
        log.Warn("Remote settings: " + path + " is ignored: " + why);
        return false;
    };
    if (!text) return ignored(error);
    std::string why;
    // The bounds are checked on the raw text before the parser builds anything from it.
    if (!kSettingsBounds.Admit(*text, &why)) return ignored(why);
    // With exceptions switched off, a syntax error yields a discarded value instead of a throw.
    const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
    if (data.is_discarded()) return ignored("not JSON");
    if (!data.is_object()) return ignored("not a JSON object");
    // Entries take effect one by one: with {"Zubo_FreeGiftTime": 2.0, "Zubo_FreeGiftValue": -1}
    // the first becomes "2" and sets 2, the second is logged and its field keeps its value.
    for (const auto& [name, value] : data.items()) {
        std::string valueText;
        if (!ValueText(name, value, valueText) || !ApplyRemoteValue(name, valueText))
            log.Warn("Remote settings: skipped \"" + name +
                     "\": " + (NameKnown(name) ? "a value of the wrong form" : "not a setting"));
    }
    return true;
}

// Serves the warning text only: it tells a known setting with a bad value from a name that matches
// no field.
bool FirebaseRemoteConfig::NameKnown(std::string_view remoteName) {
    if (!remoteName.starts_with(PREFIX)) return false;
    const std::string_view name = remoteName.substr(PREFIX.size());
    return NumberField(name) || TextField(name) || name == FBASE_MORE_GAMES_DATA;
}

}  // namespace zubo
