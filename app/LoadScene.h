#pragma once

#include "platform/AsyncSceneLoad.h"
#include "platform/Component.h"

#include <memory>
#include <string>

namespace zubo {

class Engine;

// The scene the app starts in: it sets the frame pacing, clears what must not outlive a run, makes the
// background every later scene shows, and brings up the home screen as soon as it has loaded. It
// shows no progress.
class LoadScene : public Component {
public:
    static constexpr const char* kSceneName = "Load";
    static constexpr const char* kHomeScene = "Home";
    // Where the app goes when the home screen is not part of the build.
    static constexpr const char* kFallbackScene = "MainGame";

    // The scene's make-up, registered under kSceneName.
    static void Build(Engine& engine);
    // What every run does once, before its first scene shows; a start straight into another scene
    // does it too.
    static void BeginRun(Engine& engine);

protected:
    void Awake() override;
    void Start() override;

private:
    Routine LoadingScreen();

    std::shared_ptr<AsyncSceneLoad> ao_;
};

}  // namespace zubo
