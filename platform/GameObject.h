#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zubo {

class Engine;

// A node of the scene: name, active switch, parent and children, transform and components.
// Objects are made and destroyed through the Engine, which owns them.
class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    // Keeps the world position when asked to, as re-parenting a live object usually wants.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<GameObject*>& children() const { return children_; }
    std::size_t siblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    // The direct child with this name; a path "a/b" walks down.
    GameObject* FindChild(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;

    // The engine's structure version when this object or anything below it last changed shape.
    std::uint64_t subtreeVersion() const { return subtreeVersion_; }

    // The scene the object belongs to; kept objects belong to none and survive scene changes.
    int sceneId() const { return sceneId_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Answers are remembered per type until the object's components change: the UI asks the same
    // questions of the same objects every frame, and a failed dynamic_cast is not cheap.
    template <class T>
    T* GetComponent() const {
        const void* type = TypeKey<T>();
        for (const Lookup& l : lookups_)
            if (l.type == type) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if (!c->destroying_)
                if ((found = dynamic_cast<T*>(c.get()))) break;
        lookups_.push_back({type, found});
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return FindInChildren<T>(includeInactive);
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        CollectInChildren(out, includeInactive);
    }
    // The first of GetComponentsInChildren's answers, without walking the rest.
    template <class T>
    T* FindInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        return FirstInChildren<T>(includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The components changed: forget remembered lookups.
    void ForgetLookups() const { lookups_.clear(); }

    // One address per type, to remember answers by.
    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }

private:
    friend class Engine;

    struct Lookup {
        const void* type;
        void* found;
    };
    mutable std::vector<Lookup> lookups_;

    // Below an active object a child is active when it is active itself, so the walks ask each
    // object once instead of climbing to the root from every one.
    bool ActiveBelowActiveParent() const { return activeSelf_ && !constructing_ && !destroyed_; }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (GetComponent<T>() != nullptr)
            for (const auto& c : components_)
                if (!c->destroying_)
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* c : children_)
            if (includeInactive || c->ActiveBelowActiveParent()) c->CollectInChildren(out, includeInactive);
    }
    template <class T>
    T* FirstInChildren(bool includeInactive) const {
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* c : children_)
            if (includeInactive || c->ActiveBelowActiveParent())
                if (T* t = c->FirstInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool wasActive);
    void SetSceneRecursive(int sceneId);

    Engine* engine_;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool constructing_ = false;  // lifecycle deferred until the builder of a template or scene returns
    bool destroyed_ = false;
    mutable bool activeCache_ = false;
    mutable bool activeCacheValid_ = false;
    mutable std::uint64_t activeCacheVersion_ = 0;
    std::uint64_t subtreeVersion_ = 0;
    int sceneId_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace zubo
