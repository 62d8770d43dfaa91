#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <type_traits>

namespace zubo {

// A weak reference to an engine object: reads as absent once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->id() : ObjectRegistry::Id{}) {}
    Ref(T& object) : id_(object.id()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.id()) {}

    T* get() const { return static_cast<T*>(ObjectRegistry::Lookup(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() { id_ = {}; }

    ObjectRegistry::Id id() const { return id_; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    ObjectRegistry::Id id_;
};

// A checked downcast: absent when the object is gone or is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.get()));
}

}  // namespace zubo
