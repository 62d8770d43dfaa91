#pragma once

#include <string>
#include <string_view>

namespace zubo {

enum class SystemLanguage { Unknown, English, Japanese, Chinese, Korean, Other };

// Facts about the device and the app. The language comes from the locale environment, unless the
// app (a browser build asks the page) or a test has set an override.
class DeviceInfo {
public:
    // The locale text in force: the override, else the first non-empty of LC_ALL, LC_MESSAGES, LANG.
    static std::string locale();
    // "ja_JP.UTF-8" → Japanese; "C", "POSIX" or nothing set → Unknown.
    static SystemLanguage language();
    static SystemLanguage LanguageOf(std::string_view locale);
    static void SetLanguageOverride(std::string locale);
    static void ClearLanguageOverride();

    // The project version the build declares, "0.4.1".
    static std::string appVersion();
    // The store identity of the app; store addresses are built from it.
    static std::string packageIdentifier() { return "com.zubo.game"; }
};

}  // namespace zubo
