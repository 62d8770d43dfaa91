#pragma once

#include "platform/DrawList.h"
#include "platform/Vec2.h"

#include <string>
#include <thread>

namespace zubo {

class Engine;

// What start-up can do while the window and its GL context come up (most of the wait), on a
// thread of its own: read the pictures, sounds and fonts, boot the scene and lay out its first
// frame, so that once the window is there only the GPU's part is left. Nothing it does touches
// the window; the engine is the caller's again once Join returns.
class StartupPreload {
public:
    StartupPreload(Engine& engine, std::string scene, Vec2 screenSize);
    ~StartupPreload();
    StartupPreload(const StartupPreload&) = delete;
    StartupPreload& operator=(const StartupPreload&) = delete;

    void Join();

private:
    void Prepare();

    Engine* engine_;
    std::string scene_;
    Vec2 screenSize_;
    // Laying out the first frame once draws its glyphs into the atlas and reads its pictures; the
    // list itself is thrown away.
    DrawList warmUp_;
    std::thread worker_;
};

}  // namespace zubo
