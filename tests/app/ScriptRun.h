#pragma once

#include "app/Script.h"
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace zubo::testing {

// Plays a script headless and gives its outcome; a script that does not parse or run fails the
// calling test. `setUp` may hook the runner before it runs.
inline nlohmann::ordered_json RunScript(const std::string& text, const std::function<void(ScriptRunner&)>& setUp = {}) {
    std::string error;
    std::optional<Script> script = Script::Parse(text, error);
    EXPECT_TRUE(script.has_value()) << error;
    if (!script) return {};
    ScriptRunner runner(std::move(*script));
    if (setUp) setUp(runner);
    nlohmann::ordered_json outcome;
    EXPECT_TRUE(runner.Run(outcome, error)) << error;
    return outcome;
}

// How many of the outcome's board slots hold a cell.
inline int FilledSlots(const nlohmann::ordered_json& outcome) {
    int filled = 0;
    for (const auto& slot : outcome["board"]["_cellInfo1DList"]) filled += slot["IsFilledByCell"].get<bool>() ? 1 : 0;
    return filled;
}

}  // namespace zubo::testing
