#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace zubo {

class Engine;
class GameObject;

// Stands where an online leaderboard would be; this build has none, so every operation does nothing.
// One for the whole run; a copy that arrives with a later scene removes its own object.
class LeaderboardManager : public Component {
public:
    static Ref<LeaderboardManager> instance;

    // The object "LeaderboardManager" carrying the component, as a scene holds it.
    static GameObject& Create(Engine& engine);

    void Login() {}
    void ShowLeaderboard() {}
    void PostScore(int /*score*/) {}

protected:
    void Awake() override;
};

}  // namespace zubo
