#pragma once

#include "platform/PreferenceValue.h"
#include "platform/Vec2.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zubo {

// A scripted headless session: where it starts, what the store and files hold, and the steps.
struct Script {
    struct Ads {
        std::optional<bool> rewardReady;
        std::optional<bool> interstitialLoaded;
        // "finished", "skipped", "failed". The game's own client plays every video but a failed one,
        // and the player ends it: by waiting, or with the skip button.
        std::optional<std::string> videoResult;
    };
    struct Wait {
        float seconds = 0;
    };
    struct Drop {
        enum class Target { Slot, Hat, At } target = Target::Slot;
        int tray = 1;  // 1..3
        Vec2 point;    // slot (column, row) or world position
    };
    struct Tap {
        int tray = 1;
    };
    struct Press {
        std::string operation;
    };
    struct TapOverlay {};
    struct Key {
        std::string key;
    };
    struct App {
        std::string event;
    };  // "pause", "resume", "quit"
    struct Relaunch {};
    using Step = std::variant<Wait, Drop, Tap, Press, TapOverlay, Key, App, Relaunch, Ads>;

    // The scenes a script may start in: the loading scene the app starts in, the home screen, the play
    // scenes and the lessons.
    static const std::vector<std::string>& StartScenes();

    std::string scene = "MainGame";
    std::uint64_t seed = 1;
    Vec2 screen{1080, 1920};
    std::vector<PreferenceEntry> prefs;
    std::map<std::string, std::string> files;
    Ads ads;
    // The local time of day at the start, in seconds since midnight; the system's when absent.
    std::optional<double> timeOfDay;
    std::optional<bool> online;
    // Remote setting names ("Zubo_...") and their values as a fetch would bring them, in script order.
    std::vector<std::pair<std::string, std::string>> remoteSettings;
    std::vector<Step> steps;

    // Reads a script; on failure `error` names the member or step at fault.
    static std::optional<Script> Parse(const std::string& text, std::string& error);
    // Reads and parses a script file; the error names the file when it can't be read.
    static std::optional<Script> Load(const std::string& path, std::string& error);
};

}  // namespace zubo
