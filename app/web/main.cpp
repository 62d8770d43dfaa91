// The page's program: the game starts once the page has fetched what it needs, and the browser
// runs its frames from then on. The page's script reaches it through the functions below.
#include "app/web/WebGame.h"

#include <emscripten/emscripten.h>

#include <string>

extern "C" {

EMSCRIPTEN_KEEPALIVE int zubo_web_frames() { return zubo::WebGame::framesPresented(); }

// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* zubo_web_state() {
    static std::string state;
    state = zubo::WebGame::State();
    return state.c_str();
}

EMSCRIPTEN_KEEPALIVE void zubo_web_back() { zubo::WebGame::BackPressed(); }

EMSCRIPTEN_KEEPALIVE void zubo_web_hidden(int hidden) { zubo::WebGame::PageHidden(hidden != 0); }
}

int main() { return zubo::WebGame::Start() ? 0 : 1; }
