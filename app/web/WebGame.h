#pragma once

#include <string>

namespace zubo {

// The game in a browser page: one per page, made by Start and kept until the page goes. The canvas
// is the screen, touch (or the mouse) the finger, the history's back and Escape the back key, the
// page hidden the app sent to the background, and the store lives in IndexedDB. The page has
// fetched the fonts and read the data folder back before Start runs.
class WebGame {
public:
    // False, with a line on the console, when the canvas has no WebGL.
    static bool Start();

    // What the page's debug hook answers: frames drawn so far, and the game as a script's outcome
    // reports it (JSON).
    static int framesPresented();
    static std::string State();
    static void BackPressed();
    // The page hidden (switched away, locked, closing) or shown again.
    static void PageHidden(bool hidden);

    struct Parts;  // the implementation's: the engine and the page's pieces
};

}  // namespace zubo
