#pragma once

namespace zubo {

class Engine;

// The make-up of a lesson scene: the play scene in tutorial mode, the lesson's steps beside its
// session, and the lesson's screen over it.
class TutorialScene {
public:
    static void BuildFirst(Engine& engine);
};

}  // namespace zubo
