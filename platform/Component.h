#pragma once

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"
#include "platform/RoutineWait.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zubo {

class Engine;
class GameObject;
class Transform;

// Base of everything attached to a scene object. The engine calls the lifecycle hooks:
// Awake once when the component first exists on an active object, OnEnable/OnDisable
// whenever it becomes (in)active, Start once before its first Update, Update every frame
// while active, OnDestroy when it is destroyed.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // A copy of this component for a cloned object; null when the component cannot be copied.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    // Timed routines owned by this component: StartRoutine(ClearLines()) runs the routine now up to
    // its first wait. They end with the component, or when its object becomes inactive; a routine
    // cannot start on an inactive object (logged, the routine is dropped unrun).
    RoutineHandle StartRoutine(Routine routine);
    // Only a routine this component started.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls by name after `delay` seconds of game time (see DelayedCalls for the exact rule).
    void Invoke(std::string name, float delay, std::function<void()> fn);
    void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override Update is taken off the per-frame list after its first
    // frame: most components (renderers, rectangles, records) have nothing to do each frame.
    virtual void Update() { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app's life events, sent to every live component.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    bool updates_ = true;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroying_ = false;
};

// Implements Clone by copy construction for a component type that may be copied.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace zubo
