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
    static constexpr const char* kHomeScene = "Home";
    static constexpr const char* kLoadScene = "Load";
    static constexpr const char* kTutorial1 = "Tutorial1";
    static constexpr const char* kTutorial2 = "Tutorial2";
    // The hat lesson opened from a game: it leads back to the game.
    static constexpr const char* kTutorial3 = "Tutorial3";
    static constexpr const char* kTutorialRotate = "TutorialRotate1";

    static void Register(Engine& engine);
    // Loads the first scene; it is built at the end of the next frame. False for an unknown name. A start
    // in another scene than the loading one does what the loading scene does for a run.
    static bool Boot(Engine& engine, std::string_view scene);
};

}  // namespace zubo
