#pragma once

#include "platform/ObjectRegistry.h"
#include "platform/TimeAccumulator.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zubo {

class Component;
class Engine;

// Calls by name after a delay of game time, once or repeating, on behalf of a component. A call is
// made in this phase of the first frame whose game time has reached it; a call added while the
// phase runs waits for the next frame. A repeating call keeps to its schedule (delay, delay + rate,
// ...) and makes at most one call per frame, catching up in later frames after a long one.
// Calls go on while the owner's object is inactive, and never happen once the owner is destroyed.
// Game code uses Component::Invoke, InvokeRepeating, CancelInvoke and IsInvoking.
class DelayedCalls {
public:
    explicit DelayedCalls(Engine& engine) : engine_(&engine) {}
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    void Invoke(const Component& owner, std::string name, float delay, std::function<void()> fn);
    // A rate of zero or less makes a single call.
    void InvokeRepeating(const Component& owner, std::string name, float delay, float rate, std::function<void()> fn);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    bool IsInvoking(const Component& owner) const;
    std::size_t pendingCount() const;

    void Update();

private:
    struct Call {
        ObjectRegistry::Id owner;
        std::string name;
        double due = 0.0;   // game time
        double rate = 0.0;  // zero for a single call
        std::function<void()> fn;
        bool done = false;
    };

    void Add(const Component& owner, std::string name, float delay, float rate, std::function<void()> fn);
    void Drop(std::size_t index);
    void Fire(std::size_t index);

    Engine* engine_;
    TimeAccumulator time_;
    std::vector<Call> calls_;  // in the order they were asked for
};

}  // namespace zubo
