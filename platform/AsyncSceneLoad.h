#pragma once

#include <string>

namespace zubo {

// A scene load running in the background. Its progress stops at 0.9 until activation is allowed.
class AsyncSceneLoad {
public:
    explicit AsyncSceneLoad(std::string scene) : scene_(std::move(scene)) {}

    const std::string& scene() const { return scene_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace zubo
