#pragma once

namespace zubo {

class Component;
class Engine;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(&engine) {}
    void ResumeFrame() {}
    void ResumeEndOfFrame() {}
    void StopAll(const Component&) {}

private:
    [[maybe_unused]] Engine* engine_;
};

}  // namespace zubo
