#pragma once

namespace zubo {

class Engine;

class Input {
public:
    explicit Input(Engine& engine) : engine_(&engine) {}
    void Dispatch() {}

private:
    [[maybe_unused]] Engine* engine_;
};

}  // namespace zubo
