#pragma once

#include <string_view>

namespace zubo {

class Engine;

// What every run of the game registers before its first scene: the templates of each folder and
// the scenes by name. The same for the headless runs and the window.
class GameSetup {
public:
    static constexpr const char* kNormalScene = "MainGame";
    static constexpr const char* kRotateScene = "MainGameRotateNewLogic";
    static constexpr const char* kOldRotateScene = "MainGameRotate";

    static void Register(Engine& engine);
    // Loads the first scene; it is built at the end of the next frame. False for an unknown name.
    static bool Boot(Engine& engine, std::string_view scene);
};

}  // namespace zubo
