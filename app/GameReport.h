#pragma once

#include <nlohmann/json.hpp>

namespace zubo {

class Engine;

// The game as it stands, as one JSON object: the scene, the session's score and state, the board,
// the trays, a lesson's step, the open panels, the home screen's gift and the theme. What a script's
// outcome reports, and what the page's debug hook answers.
class GameReport {
public:
    static nlohmann::ordered_json Of(Engine& engine);
};

}  // namespace zubo
