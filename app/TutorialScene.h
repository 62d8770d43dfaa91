#pragma once

namespace zubo {

class Engine;

// The make-up of a lesson scene: the play scene in tutorial mode, the lesson's steps beside its
// session, and the lesson's screen over it.
class TutorialScene {
public:
    static void BuildFirst(Engine& engine);
    // The hat lesson; opened from a game (the hat help), it leads back there.
    static void BuildHat(Engine& engine, bool fromGame);
    static void BuildRotation(Engine& engine);
};

}  // namespace zubo
