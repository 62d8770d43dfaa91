/*
 * Checks how a locale string is turned into a language and which source supplies that string. The
 * first test passes strings straight to the parser, while the second arranges environment
 * variables and then a programmatic override that wins until it is cleared.
 */
#include "platform/DeviceInfo.h"

#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

namespace zubo {
namespace {

TEST(DeviceInfo, LanguageIsTheCodeBeforeTerritoryCodesetAndModifier) {
    struct Case {
        const char* locale;
        SystemLanguage want;
    };
    // The whole code before the separator must match: "jav_ID" starts with "ja" but is Other, not
    // Japanese. "C" and "POSIX" name no language, so they give Unknown, with or without a codeset.
    const Case cases[] = {{"ja_JP.UTF-8", SystemLanguage::Japanese},
                          {"JA-jp", SystemLanguage::Japanese},
                          {"ja", SystemLanguage::Japanese},
                          {"zh_CN.UTF-8", SystemLanguage::Chinese},
                          {"ko_KR", SystemLanguage::Korean},
                          {"en@euro", SystemLanguage::English},
                          {"jav_ID", SystemLanguage::Other},
                          {"fr_FR", SystemLanguage::Other},
                          {"C", SystemLanguage::Unknown},
                          {"POSIX", SystemLanguage::Unknown},
                          {"C.UTF-8", SystemLanguage::Unknown},
                          {"", SystemLanguage::Unknown}};
    for (const Case& c : cases) EXPECT_EQ(DeviceInfo::LanguageOf(c.locale), c.want) << c.locale;
}

TEST(DeviceInfo, LocaleComesFromTheOverrideElseTheFirstSetVariable) {
    // All three variables are pinned, or the locale of the machine running the test could decide
    // the result.
    testing::EnvOverride all("LC_ALL", std::nullopt);
    testing::EnvOverride messages("LC_MESSAGES", "");
    testing::EnvOverride lang("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(DeviceInfo::language(), SystemLanguage::Japanese) << "an empty variable is skipped";
    {
        // Lives for this block only, so the last check below finds LANG in charge again.
        testing::EnvOverride first("LC_ALL", "zh_TW");
        EXPECT_EQ(DeviceInfo::language(), SystemLanguage::Chinese);
    }
    DeviceInfo::SetLanguageOverride("en_GB");
    EXPECT_EQ(DeviceInfo::locale(), "en_GB");
    // The override is reached through static calls, so leaving it set would carry over into later
    // tests of the same process.
    DeviceInfo::ClearLanguageOverride();
    EXPECT_EQ(DeviceInfo::locale(), "ja_JP.UTF-8");
}

}  // namespace
}  // namespace zubo
