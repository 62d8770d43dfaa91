#pragma once

#include "platform/ObjectRegistry.h"

namespace zubo {

// Base of scene objects and components: anything a weak reference (Ref) can point at.
class Object {
public:
    Object() : id_(ObjectRegistry::Register(this)) {}
    // A copy is a new object with its own handle.
    Object(const Object&) : id_(ObjectRegistry::Register(this)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { ObjectRegistry::Unregister(id_); }

    ObjectRegistry::Id id() const { return id_; }
    // False once the object was destroyed, even while its memory waits for the end of the frame.
    bool IsAlive() const { return ObjectRegistry::Lookup(id_) == this; }

protected:
    // Makes every handle to this object read as absent from now on.
    void Retire() { ObjectRegistry::Unregister(id_); }

private:
    ObjectRegistry::Id id_;
};

}  // namespace zubo
