/*
 * Forwards a component's routines, delayed calls and enabled changes to the engine's services,
 * passing itself as the owner. The engine is reached through owner_, which is null until the
 * component is attached. The methods that schedule, stop or query test it first and otherwise do
 * nothing, while transform() and engine() need it set.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace zubo {

// A copy belongs to no object until it is attached, and starts its lifecycle afresh.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

// owner_ is tested before it is dereferenced, so an unattached component reads as inactive.
bool Component::isActiveAndEnabled() const { return enabled_ && !destroying_ && owner_ && owner_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_) return {};
    if (!IsAlive() || destroying_ || !owner_->activeInHierarchy()) {
        engine().log().Log("StartRoutine: '" + owner_->name() + "' is inactive or destroyed; the routine does not run");
        return {};
    }
    return engine().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (!owner_) return;
    RoutineScheduler& routines = engine().routines();
    // A handle that is no longer running is ignored silently; only a running routine of another
    // component is logged.
    if (!routines.IsRunning(handle)) return;
    if (!routines.BelongsTo(handle, *this)) {
        engine().log().Log("StopRoutine: '" + owner_->name() + "' did not start that routine");
        return;
    }
    routines.Stop(handle);
}

void Component::StopAllRoutines() {
    if (owner_) engine().routines().StopAll(*this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
    if (owner_ && IsAlive()) engine().delayedCalls().Invoke(*this, std::move(name), delay, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float delay, float rate, std::function<void()> fn) {
    if (owner_ && IsAlive())
        engine().delayedCalls().InvokeRepeating(*this, std::move(name), delay, rate, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) {
    if (owner_) engine().delayedCalls().Cancel(*this, name);
}

void Component::CancelInvoke() {
    if (owner_) engine().delayedCalls().CancelAll(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return owner_ && engine().delayedCalls().IsInvoking(*this, name);
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // Stored before the engine is told, so isActiveAndEnabled() already reflects the new value
    // inside that call. Unattached, only the flag changes.
    enabled_ = enabled;
    if (owner_) engine().OnEnabledChanged(*this);
}

}  // namespace zubo
