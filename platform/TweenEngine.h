#pragma once

namespace zubo {

class Engine;

class TweenEngine {
public:
    explicit TweenEngine(Engine& engine) : engine_(&engine) {}
    void Update(float deltaTime, float unscaledDeltaTime) { (void)deltaTime; (void)unscaledDeltaTime; }

private:
    [[maybe_unused]] Engine* engine_;
};

}  // namespace zubo
