/*
 * Finds the locale text and maps its language part to a SystemLanguage. language() passes the
 * result of locale() to LanguageOf(), which depends on its argument alone.
 */
#include "platform/DeviceInfo.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>

namespace zubo {
namespace {

// An optional, so an empty override still counts: locale() then returns empty text instead of
// asking the environment, and language() gives Unknown.
std::optional<std::string>& Override() {
    static std::optional<std::string> value;
    return value;
}

}  // namespace

std::string DeviceInfo::locale() {
    if (Override()) return *Override();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An unset variable is null and an empty one is passed over, so LC_ALL="" with
        // LANG="ja_JP" gives "ja_JP".
        if (value && *value) return value;
    }
    return {};
}

SystemLanguage DeviceInfo::language() { return LanguageOf(locale()); }

SystemLanguage DeviceInfo::LanguageOf(std::string_view locale) {
    // The language is what precedes the territory, codeset or modifier: "zh_CN.UTF-8", "ja-JP", "en@euro".
    std::string code;
    for (const char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C.UTF-8" arrives here as "c", cut at the dot and lowercased.
    if (code.empty() || code == "c" || code == "posix") return SystemLanguage::Unknown;
    if (code == "ja") return SystemLanguage::Japanese;
    if (code == "en") return SystemLanguage::English;
    if (code == "zh") return SystemLanguage::Chinese;
    if (code == "ko") return SystemLanguage::Korean;
    return SystemLanguage::Other;
}

std::string DeviceInfo::appVersion() { return ZUBO_VERSION; }

void DeviceInfo::SetLanguageOverride(std::string locale) { Override() = std::move(locale); }

void DeviceInfo::ClearLanguageOverride() { Override().reset(); }

}  // namespace zubo
