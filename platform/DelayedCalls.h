#pragma once

namespace zubo {

class Engine;

class DelayedCalls {
public:
    explicit DelayedCalls(Engine& engine) : engine_(&engine) {}
    void Update() {}

private:
    [[maybe_unused]] Engine* engine_;
};

}  // namespace zubo
