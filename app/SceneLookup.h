#pragma once

#include "platform/Engine.h"

namespace zubo {

// The tools that drive a play scene from outside (the script runner, the bot, the finger) find its
// parts here: the session, and through its wiring the turn, the board and the trays.
class SceneLookup {
public:
    template <class T>
    static T* Find(const Engine& engine) {
        return engine.FindObjectOfType<T>();
    }
};

}  // namespace zubo
