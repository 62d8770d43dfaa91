#include "app/Script.h"
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace zubo {

// A whole scripted game through the app's own set-up: placing shapes, clearing, pausing and coming
// back must never look up a picture that nobody drew.
TEST(PlayScenePictures, AScriptedGameFindsEveryPictureItAsksFor) {
    std::string error;
    std::optional<Script> script = Script::Parse(R"({"steps": [
        {"wait": 1}, {"drop": {"tray": 1, "slot": [2, 2]}}, {"wait": 2},
        {"drop": {"tray": 2, "slot": [0, 0]}}, {"wait": 2}, {"drop": {"tray": 3, "slot": [4, 4]}}, {"wait": 3},
        {"press": "ButtonPause"}, {"relaunch": true}, {"wait": 2}]})",
                                                 error);
    ASSERT_TRUE(script.has_value()) << error;
    ScriptRunner runner(std::move(*script));
    nlohmann::ordered_json outcome;
    ASSERT_TRUE(runner.Run(outcome, error)) << error;
    ASSERT_TRUE(outcome.contains("log"));
    for (const auto& line : outcome["log"]) {
        const std::string text = line.is_string() ? line.get<std::string>() : line.dump();
        EXPECT_EQ(text.find("No sprite at resource path"), std::string::npos) << text;
    }
}

}  // namespace zubo
