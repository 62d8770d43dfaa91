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
    // After Join: the first frame as laid out here, its pictures read (so it tells which draw
    // opaque), for the renderer to build its drawing states ahead.
    const DrawList& firstFrame() const { return firstFrame_; }

private:
    void Prepare();

    Engine* engine_;
    std::string scene_;
    Vec2 screenSize_;
    // Laid out again once its pictures are read: the first laying out drew its glyphs into the
    // atlas and told which pictures to read.
    DrawList firstFrame_;
    std::thread worker_;
};

}  // namespace zubo
