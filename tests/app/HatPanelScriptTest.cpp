// A script reaches every button of the magic-hat panel by its operation name: the lesson, OK, the
// close button, the back key and a tap beside the panel, each opening and closing it in turn.
#include "app/Script.h"
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace zubo {
namespace {

using Json = nlohmann::ordered_json;

int Count(const Json& list, const std::string& text) {
    int n = 0;
    for (const Json& line : list)
        if (line.is_string() && line.get<std::string>().find(text) != std::string::npos) ++n;
    return n;
}

TEST(HatPanelScript, EveryButtonOfThePanelIsReachedByItsOperation) {
    std::string error;
    std::optional<Script> script = Script::Parse(R"({"prefs": {"zubo_magichat_quantity": 0}, "steps": [
        {"wait": 1},
        {"press": "ButtonMagicHat"}, {"wait": 0.5}, {"press": "ButtonTutorial"}, {"wait": 1}, {"press": "ButtonOk"}, {"wait": 1}, {"press": "ButtonOk"}, {"wait": 0.5},
        {"press": "ButtonMagicHat"}, {"wait": 0.5}, {"press": "ButtonBack"}, {"wait": 0.5},
        {"press": "ButtonMagicHat"}, {"wait": 0.5}, {"key": "back"}, {"wait": 0.5},
        {"press": "ButtonMagicHat"}, {"wait": 0.5}, {"tapOverlay": true}, {"wait": 0.5},
        {"press": "ButtonOk"}]})",
                                                 error);
    ASSERT_TRUE(script.has_value()) << error;
    ScriptRunner runner(std::move(*script));
    Json outcome;
    ASSERT_TRUE(runner.Run(outcome, error)) << error;
    EXPECT_EQ(Count(outcome["events"], "button_magic_hat"), 4);
    EXPECT_EQ(Count(outcome["events"], "quick_help"), 1);
    // The lesson's OK leads back to the game, where the panel opens again for its own OK.
    EXPECT_EQ(outcome["sceneName"], "MainGame");
    EXPECT_EQ(Count(outcome["log"], "Tutorial: waiting for tray 1"), 1);
    // Every way out closed its panel: the last press finds none left (two open would leave one).
    ASSERT_EQ(outcome["refused"].size(), 1u) << outcome["refused"].dump();
    EXPECT_EQ(outcome["refused"][0]["press"], "ButtonOk");
    EXPECT_EQ(outcome["prefs"]["KEY_REOPEN_PANEL"], 0);
}

TEST(HatPanelScript, APanelLeftOpenAtQuitIsNotReopenedAtTheNextStart) {
    std::string error;
    std::optional<Script> script = Script::Parse(R"({"prefs": {"zubo_magichat_quantity": 0}, "steps": [
        {"wait": 1}, {"press": "ButtonMagicHat"}, {"wait": 0.5}, {"relaunch": true}, {"wait": 1}]})",
                                                 error);
    ASSERT_TRUE(script.has_value()) << error;
    ScriptRunner runner(std::move(*script));
    Json outcome;
    ASSERT_TRUE(runner.Run(outcome, error)) << error;
    EXPECT_EQ(outcome["panels"], Json::array());
    EXPECT_EQ(outcome["isEnableTouch"], true);
    EXPECT_EQ(outcome["prefs"]["KEY_REOPEN_PANEL"], 0);
}

}  // namespace
}  // namespace zubo
