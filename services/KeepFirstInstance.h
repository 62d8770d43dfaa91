#pragma once

#include "platform/Engine.h"
#include "platform/Ref.h"

#include <functional>

namespace zubo {

// The services are made once and live for the whole run. Several scenes carry a copy, so the first
// copy becomes `instance` and is kept across scene changes; a copy that arrives later removes its own
// object at once, before it can start, draw or take part in a search. Returns whether `self` is the
// instance; a caller that gets false must not touch its object any more. `instance` is one per process,
// like the engine: a second Engine alive at the same time sees the first one's services as the instances.
template <class T>
bool KeepFirstInstance(Ref<T>& instance, T& self) {
    Engine& engine = self.engine();
    if (instance && instance.get() != &self) {
        engine.DestroyImmediate(self.gameObject());
        return false;
    }
    instance = &self;
    engine.DontDestroyOnLoad(self.gameObject());
    return true;
}

// Makes a root object named `name` carrying a T; `setup` fills its fields (what scene data would hold)
// before the component wakes.
// Every service has `static GameObject& Create(Engine&)` built on this, which app/ scenes call. The
// returned object is already gone (IsAlive() false) when it was a later copy and no scene construction
// was open, and will be gone once the open construction ends otherwise.
template <class T>
GameObject& MakeServiceObject(Engine& engine, const char* name, const std::function<void(T&)>& setup = {}) {
    auto scope = engine.BeginConstruction();
    GameObject& object = engine.CreateObject(name);
    T& component = object.AddComponent<T>();
    if (setup) setup(component);
    return object;
}

}  // namespace zubo
