#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace zubo {

// A copy belongs to no object until it is attached, and starts its lifecycle afresh.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (owner_) engine().OnEnabledChanged(*this);
}

}  // namespace zubo
