/*
 * Checks which text table the device language selects, what a lookup gives before, after and
 * without a load, and where a faulty table stops the load. Each test fills the engine's resources
 * first, with the game's own tables or with small JSON texts, because the manager reads them from
 * there. The device's table is loaded during an engine step, while LoadLocalizedText loads a named
 * one at once. The language override lives outside any engine, so the fixture clears it after each
 * test.
 */
#include "platform/DeviceInfo.h"
#include "platform/Engine.h"
#include "resources/LocalizationTables.h"
#include "services/LocalizationManager.h"
#include "tests/platform/QuietEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace zubo {
namespace {

// What a lookup returns when it finds nothing. It is not the empty string, so a key whose text is
// empty can be told from a missing key.
constexpr const char* kMissing = "Localized text not found";

// Every key the game looks up at run time.
constexpr const char* kGameKeys[] = {"zubo_bonus_multiline",   "zubo_bonus_combostreak", "zubo_bonus_clearall",
                                     "zubo_gov_score",         "zubo_gov_best",          "zubo_rank_congrat",
                                     "zubo_rank_base_on_best", "zubo_rank_msg_top_user", "zubo_rank_version_noti",
                                     "zubo_rank_thanks",       "zubo_rank_team_name",    "zubo_moregames",
                                     "zubo_tut1_descr",        "zubo_tut2_descr",        "zubo_tutr_descr",
                                     "zubo_tut1_noti",         "zubo_tut2_noti",         "zubo_skin_wooden",
                                     "zubo_skin_color",        "zubo_skin_pattern",      "zubo_skin_leather"};

class LocalizationManagerTest : public ::testing::Test {
protected:
    LocalizationManagerTest() : engine(Quiet()) {}
    // Runs even when an assertion ends the test early, so a forced language cannot leak into the
    // next test.
    ~LocalizationManagerTest() override { DeviceInfo::ClearLanguageOverride(); }

    // The component belongs to an object in the engine, so the reference must not be used after
    // the engine is gone. Nothing is loaded yet when this returns.
    LocalizationManager& Make() { return *LocalizationManager::Create(engine).GetComponent<LocalizationManager>(); }

    Engine engine;
};

TEST_F(LocalizationManagerTest, DeviceLanguagePicksTheTable) {
    struct Case {
        const char* locale;
        const char* score;
    };
    // The language part decides, with or without a region: "ja" and "ja_JP.UTF-8" both give
    // Japanese. Other languages and an empty locale fall back to English.
    const Case cases[] = {{"ja_JP.UTF-8", "スコア"}, {"ja", "スコア"},   {"zh_CN.UTF-8", "Score"},
                          {"en_US.UTF-8", "Score"},  {"fr_FR", "Score"}, {"", "Score"}};
    for (const Case& c : cases) {
        // A fresh engine and manager for each locale, so that every case goes through the first
        // load. The override has to be set before Step, where the language is read and the table
        // loaded.
        Engine e(Quiet());
        RegisterLocalizationTables(e.resources());
        DeviceInfo::SetLanguageOverride(c.locale);
        LocalizationManager& text = *LocalizationManager::Create(e).GetComponent<LocalizationManager>();
        e.Step();
        EXPECT_TRUE(text.GetIsReady()) << c.locale;
        EXPECT_EQ(text.GetLocalizedValue("zubo_gov_score"), c.score) << c.locale;
    }
}

TEST_F(LocalizationManagerTest, BothTablesHoldEveryKeyTheGameUses) {
    RegisterLocalizationTables(engine.resources());
    LocalizationManager& text = Make();
    for (const char* table : {"localization_en", "localization_jp"}) {
        text.LoadLocalizedText(table);
        ASSERT_TRUE(text.GetIsReady()) << table;
        // EXPECT lets the loop go on, so one run lists all the keys a table lacks.
        for (const char* key : kGameKeys) EXPECT_NE(text.GetLocalizedValue(key), kMissing) << table << " " << key;
    }
    // The table loaded last, localization_jp, is the one read here.
    EXPECT_NE(text.GetLocalizedValue("zubo_rank_msg_top_user").find('x'), std::string::npos)
        << "the ranking message needs its x for the share";
}

TEST_F(LocalizationManagerTest, LookupBeforeTheLoadAndOfAnUnknownKeyFindsNothing) {
    RegisterLocalizationTables(engine.resources());
    LocalizationManager& text = Make();
    // The tables are registered but no step has run, so lookups must find nothing instead of
    // failing.
    EXPECT_FALSE(text.GetIsReady());
    EXPECT_EQ(text.GetLocalizedValue("zubo_gov_score"), kMissing);
    engine.Step();
    EXPECT_EQ(text.GetLocalizedValue("zubo_no_such_key"), kMissing);
    EXPECT_EQ(text.GetLocalizedValue(""), kMissing);
}

TEST_F(LocalizationManagerTest, MissingTableIsReadyAndEmpty) {
    LocalizationManager& text = Make();
    engine.Step();
    // Ready means that the load has ended, not that there is any text; the log line is what tells
    // of the missing table.
    EXPECT_TRUE(text.GetIsReady());
    EXPECT_EQ(text.GetLocalizedValue("zubo_gov_score"), kMissing);
    EXPECT_TRUE(engine.log().Contains("LocalizationData/localization_en"));
}

TEST_F(LocalizationManagerTest, FaultyTablesStopTheLoadWhereTheFaultIs) {
    struct Case {
        const char* name;
        const char* text;
        bool ready;
        const char* aValue;  // what "a" reads afterwards
        const char* bValue;
    };
    // Text that does not parse, or has no "items" list, gives nothing, even if "a" was complete
    // before the break. A repeated key stops the load on the spot: "a" keeps its first value "1",
    // and "b" behind it is never reached. Items with a key that is not a string, or that are not
    // objects, are skipped and "b" is still read. In "deep" the nesting sits in a member the
    // lookup does not need, yet the whole text is refused.
    const Case cases[] = {
        {"dup", R"({"items":[{"key":"a","value":"1"},{"key":"a","value":"2"},{"key":"b","value":"3"}]})", false, "1",
         kMissing},
        {"broken", R"({"items":[{"key":"a","value":"1"})", false, kMissing, kMissing},
        {"noitems", R"({"things":[]})", false, kMissing, kMissing},
        {"array", R"([{"key":"a","value":"1"}])", false, kMissing, kMissing},
        {"oddItem", R"({"items":[{"key":"a","value":"1"},{"key":5,"value":"x"},"z",{"key":"b","value":"3"}]})", true,
         "1", "3"},
        {"ok", R"({"items":[{"key":"a","value":"1"},{"key":"b","value":""}]})", true, "1", ""},
        {"deep", R"({"items":[{"key":"a","value":"1","more":[[[[[[[[]]]]]]]]}]})", false, kMissing, kMissing},
    };
    // One manager serves all the cases, so a failed load must also undo the previous one: "deep"
    // follows "ok" and has to turn ready back to false and drop "a".
    LocalizationManager& text = Make();
    for (const Case& c : cases) {
        engine.resources().RegisterText(std::string("LocalizationData/") + c.name, c.text);
        text.LoadLocalizedText(c.name);
        EXPECT_EQ(text.GetIsReady(), c.ready) << c.name;
        EXPECT_EQ(text.GetLocalizedValue("a"), c.aValue) << c.name;
        EXPECT_EQ(text.GetLocalizedValue("b"), c.bValue) << c.name;
    }
}

TEST_F(LocalizationManagerTest, ALoadDropsThePreviousTable) {
    engine.resources().RegisterText("LocalizationData/one", R"({"items":[{"key":"a","value":"1"}]})");
    engine.resources().RegisterText("LocalizationData/two", R"({"items":[{"key":"b","value":"2"}]})");
    LocalizationManager& text = Make();
    text.LoadLocalizedText("one");
    text.LoadLocalizedText("two");
    // Tables replace each other and are not merged, so the key found only in the first one is
    // gone.
    EXPECT_EQ(text.GetLocalizedValue("a"), kMissing);
    EXPECT_EQ(text.GetLocalizedValue("b"), "2");
    EXPECT_TRUE(engine.log().Contains("LoadLocalizedText: two"));
}

TEST_F(LocalizationManagerTest, GetStringLogsEachCharacterOnceInOrder) {
    LocalizationManager& text = Make();
    struct Case {
        const char* value;
        const char* line;
    };
    // In "balloon" the second "l" and the second "o" are dropped, leaving "balon". The other texts
    // show that characters are compared, not bytes: "é" takes two bytes in UTF-8 and must come out
    // whole.
    const Case cases[] = {{"balloon", "____balon"},
                          {"ありがとうあり", "____ありがとう"},
                          {"", "____"},
                          {"aéaé", "____aé"}};
    for (const Case& c : cases) {
        text.GetString(c.value);
        // The log keeps the lines of earlier cases, so only the newest one is compared.
        EXPECT_EQ(engine.log().lines().back(), c.line) << c.value;
    }
}

// With or without ".json" the name leads to the same resource, "SetupData/config", and an absent
// one reads as empty text.
TEST_F(LocalizationManagerTest, SetupResourceTextDropsTheJsonExtension) {
    engine.resources().RegisterText("SetupData/config", "{}");
    LocalizationManager& text = Make();
    EXPECT_EQ(text.LoadResourceTextfile("config.json"), "{}");
    EXPECT_EQ(text.LoadResourceTextfile("config"), "{}");
    EXPECT_EQ(text.LoadResourceTextfile("absent.json"), "");
}

}  // namespace
}  // namespace zubo
