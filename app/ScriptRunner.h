#pragma once

#include "app/Script.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace zubo {

class Engine;
class HeadlessSession;

// Plays a script headless through the real scenes and input path and reports what came of it:
// the session's state at the end and, in order, notifications, sounds, analytics events and log lines.
class ScriptRunner {
public:
    explicit ScriptRunner(Script script) : script_(std::move(script)) {}
    // The outcome as one JSON object; false (and `error`) when the data folder cannot be prepared.
    bool Run(nlohmann::ordered_json& outcome, std::string& error);
    // Plays on this data folder (it must exist), kept after the run, instead of a temporary one.
    void UseDataFolder(std::string folder) { dataFolder_ = std::move(folder); }
    // Plays on a screen of this size instead of the script's (a window's).
    void OverrideScreen(Vec2 size) { script_.screen = size; }
    // Draws every frame (a window showing the run); none headless.
    void SetPresenter(std::function<void(Engine&)> presenter) { presenter_ = std::move(presenter); }
    // Called once the last step has run, while the game still runs (to take a screenshot).
    void SetOnFinished(std::function<void(Engine&)> hook) { onFinished_ = std::move(hook); }

private:
    // The remote values and the network as the script sets them; false (and `error`) for a value the
    // game refuses.
    bool PrepareWorld(const std::string& folder, std::string& error);
    void RestoreWorld();
    void StartScene(Engine& engine);
    void RunStep(HeadlessSession& session, const Script::Step& step, std::size_t index);
    void Relaunch(HeadlessSession& session);
    void Wait(Engine& engine, int frames);
    // One frame, and what the runner keeps up with from frame to frame.
    void Step(Engine& engine);
    void Press(Engine& engine, const std::string& operation, std::size_t index);
    void TapOverlay(Engine& engine, std::size_t index);
    void Harvest(Engine& engine);
    void Refuse(std::size_t index, const char* kind, const std::string& detail);
    nlohmann::ordered_json Report(Engine& engine) const;

    Script script_;
    std::string dataFolder_;
    std::function<void(Engine&)> presenter_;
    std::function<void(Engine&)> onFinished_;
    nlohmann::ordered_json notifications_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json sounds_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json events_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json log_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json refused_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json openedUrls_ = nlohmann::ordered_json::array();
    // The ads service the script's answers were last given to.
    const void* adsConfigured_ = nullptr;
    bool wasOnline_ = true;
};

}  // namespace zubo
