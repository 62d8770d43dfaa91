#pragma once

#include <thread>

namespace zubo {

class Engine;

// What start-up can do while the window and its GL context come up (most of the wait): read the
// pictures and sounds and the fonts, on a thread of its own. Nothing it does touches the window or
// the engine's log; the engine is the caller's again once Join returns.
class StartupPreload {
public:
    explicit StartupPreload(Engine& engine);
    ~StartupPreload();
    StartupPreload(const StartupPreload&) = delete;
    StartupPreload& operator=(const StartupPreload&) = delete;

    void Join();

private:
    std::thread worker_;
};

}  // namespace zubo
