#pragma once

namespace zubo {

class Engine;

// One placement whose clearing runs three waves, set up on the running play scene: the board and
// three one-cell shapes are put in place, then the 4 is dropped where it starts the chain. The
// benchmarks time it headless and in the window.
class ThreeWavePlacement {
public:
    // Lays out the board and the trays and waits for touch; false if touch never came back.
    static bool Prepare(Engine& engine);
    // Drops the shape and steps until touch is back; the frames it took, or -1.
    static long Play(Engine& engine);
    // Steps until the game takes touches; false after 30 s of game time.
    static bool WaitForTouch(Engine& engine, long& frames);
};

}  // namespace zubo
