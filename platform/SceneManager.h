#pragma once

#include "platform/AsyncSceneLoad.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {

class Engine;

// Scenes by name. Each is registered with the code that builds it; switching destroys the
// objects of the old scene except those kept across scene changes.
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine) : engine_(&engine) {}

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const { return builders_.contains(std::string(name)); }

    // Switches at the end of the current frame. An unknown name is logged and ignored.
    bool LoadScene(std::string_view name);
    // Loads over a few frames; with allowSceneActivation false it holds at progress 0.9.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);

    const std::string& activeScene() const { return active_; }
    // The scene the active one replaced; empty for the first.
    const std::string& previousScene() const { return previous_; }
    int activeSceneId() const { return activeId_; }

    // Called by the engine at the end of every frame.
    void EndOfFrame();

private:
    void Switch(const std::string& name);

    Engine* engine_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::string active_;
    std::string previous_;
    int activeId_ = 1;
    std::string pending_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> loads_;
};

}  // namespace zubo
