#pragma once

#include "platform/Vec2.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zubo {

// The game in a desktop window: the mouse as the finger, sound through the sound card, the
// player's store in their data folder. With a script it plays the script's steps in the window
// instead and can leave a screenshot of the last frame.
class WindowGame {
public:
    struct Options {
        std::string scene = "Load";  // where the app starts
        Vec2 size{};                 // window size; zero picks a portrait that fits the display
        std::string scriptPath;
        std::string screenshotPath;  // only with a script
        std::optional<std::uint64_t> seed;
        bool echoLog = false;
        // Benchmarks: no frame limit, and stop after this many frames (0: play until closed).
        bool uncapped = false;
        int frameLimit = 0;
        // Says "first frame presented" on stdout the moment it is, for a launcher timing the start.
        bool reportFirstFrame = false;
    };

    // The process's exit status: 0 when played to the end, 1 when no window could open, 2 for a
    // script that can't run.
    static int Run(const Options& options);

    // The line printed when no window opens.
    static std::string NoWindowMessage(const std::string& reason);
};

}  // namespace zubo
