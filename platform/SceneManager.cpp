/*
 * Keeps scene builders by name and puts off each scene change to the end of a frame. LoadScene and
 * a finished background load both only set pending_; EndOfFrame advances the loads, then makes at
 * most one Switch per call.
 */
#include "platform/SceneManager.h"

#include "platform/Engine.h"

namespace zubo {

namespace {
// A background load takes this share of the way per frame, so it spans a few frames.
constexpr float kLoadStepPerFrame = 0.3f;
constexpr float kHeldProgress = 0.9f;
}  // namespace

void SceneManager::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) {
        engine_->log().Log("Scene '" + std::string(name) + "' is not registered");
        return false;
    }
    pending_ = std::string(name);
    return true;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    auto load = std::make_shared<AsyncSceneLoad>(std::string(name));
    if (!Has(name)) {
        engine_->log().Log("Scene '" + std::string(name) + "' is not registered");
        return load;  // never progresses, never activates
    }
    loads_.push_back(load);
    return load;
}

void SceneManager::EndOfFrame() {
    for (auto it = loads_.begin(); it != loads_.end();) {
        AsyncSceneLoad& load = **it;
        if (load.progress_ < kHeldProgress) {
            // From 0 the progress goes 0.3, 0.6, 0.9, so activation comes on the fourth call at
            // the earliest.
            load.progress_ = std::min(kHeldProgress, load.progress_ + kLoadStepPerFrame);
            ++it;
        } else if (load.allowSceneActivation) {
            // This replaces a name set by LoadScene in the same frame; among several ready loads
            // the last one wins.
            pending_ = load.scene_;
            load.progress_ = 1.0f;
            load.done_ = true;
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    if (pending_.empty()) return;
    const std::string name = std::move(pending_);
    // Cleared before Switch, so a LoadScene made by the builder stays pending for the next call.
    pending_.clear();
    Switch(name);
}

void SceneManager::Switch(const std::string& name) {
    engine_->DestroySceneObjects();
    previous_ = active_;
    active_ = name;
    ++activeId_;
    // Found without a check: names are tested with Has when requested, and builders_ never loses
    // an entry.
    const auto it = builders_.find(name);
    auto scope = engine_->BeginConstruction();
    it->second(*engine_);
}

}  // namespace zubo
