#pragma once

#include "platform/Vec2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zubo {

class Engine;

// One run of the game without a window: an engine stepping fixed frames, the store kept as the
// native JSON file in a data folder, the game's resources and scenes registered, one scene loaded.
// A relaunch quits the engine and starts a new one on the same folder, as a player restarting the app.
class HeadlessSession {
public:
    struct Setup {
        std::string scene = "MainGame";
        std::uint64_t seed = 1;
        Vec2 screen{1080, 1920};
        std::string dataFolder;  // must exist
        // The hand-written settings (remote_settings.json); empty means <dataFolder>/config, so a headless
        // run never reads the player's own.
        std::string configFolder;
        bool echoLog = false;
        // The store written on its writer thread, as the window game writes it: no frame waits for the disk,
        // a pause or a quit waits until the store is on it. Else each frame's write is done when it ends,
        // for tests that read or copy the file right after a step.
        bool storeWritesOffFrame = false;
        // Every log line and sound stays in memory (a report lists them all); else only the latest.
        bool keepFullHistory = false;
        // Draws each frame of every engine the session starts; none headless.
        std::function<void(Engine&)> presenter;
    };

    explicit HeadlessSession(Setup setup);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    Engine& engine() { return *engine_; }
    const Setup& setup() const { return setup_; }
    // Called with the engine about to go, after its quit events ran.
    void SetBeforeQuit(std::function<void(Engine&)> hook) { beforeQuit_ = std::move(hook); }
    // The app's life events.
    void Pause();
    void Resume();
    void Quit();
    void Relaunch();
    bool running() const { return engine_ != nullptr; }

private:
    void Launch();
    Setup setup_;
    std::unique_ptr<Engine> engine_;
    std::function<void(Engine&)> beforeQuit_;
};

}  // namespace zubo
