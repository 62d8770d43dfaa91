/*
 * Keeps the scene tree consistent while objects are switched, moved and searched. A change to the
 * tree or to a switch follows one order: note whether the object was active, edit the links or
 * flags, report to the engine through StructureChanged, then let PropagateActive compare old and
 * new. The report has to precede the comparison, because the cached active state is renewed only
 * when the engine's structure version moves.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"

#include <algorithm>

namespace zubo {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    // Everything that can change the answer bumps the engine's structure version.
    const std::uint64_t version = engine_->structureVersion();
    if (activeCacheValid_ && activeCacheVersion_ == version) return activeCache_;
    bool active = true;
    // One ancestor that is switched off, under construction or destroyed makes the whole branch
    // below it inactive.
    for (const GameObject* o = this; o && active; o = o->parent_)
        if (!o->activeSelf_ || o->constructing_ || o->destroyed_) active = false;
    activeCache_ = active;
    activeCacheVersion_ = version;
    activeCacheValid_ = true;
    return active;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    engine_->StructureChanged(*this);
    PropagateActive(was);
}

// Tells the engine only about a real change: switching on an object under an inactive parent
// leaves it inactive, so nothing is sent.
void GameObject::PropagateActive(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now == wasActive) return;
    if (now)
        engine_->OnBecameActive(*this);
    else
        engine_->OnBecameInactive(*this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    // Taking itself or a descendant as parent would close a loop, and the walks up the parents
    // would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    const bool was = activeInHierarchy();
    // The world values depend on the present parent, so they are read before the links change.
    const Vec3 world = transform_.position();
    const float worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        engine_->RemoveRoot(*this);
    }
    // Reported while parent_ still names the old parent, which has just lost a child.
    if (parent_) engine_->StructureChanged(*parent_);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        SetSceneRecursive(parent_->sceneId_);
    } else {
        engine_->AddRoot(*this);
    }
    engine_->StructureChanged(*this);
    if (keepWorldPosition) {
        transform_.SetPosition(world);
        transform_.SetRotation(worldRotation);
        const Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3::One();
        // Local scale is world scale over the parent's: 2 under a parent of 4 becomes 0.5. On an
        // axis where the parent's scale is 0 the world value is taken as it is.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        transform_.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    PropagateActive(was);
}

// A root is looked up among the engine's roots. An object not found in the list gives the list's
// size.
std::size_t GameObject::siblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : engine_->roots();
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<std::size_t>(it - siblings.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts without the object itself: in A, B, C, moving A to 1 gives B, A, C, and
    // moving it to 3 is cut to 2 and gives B, C, A.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
    // The order is what the UI hits and draws by.
    engine_->StructureChanged(*this);
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size());
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* c : children_) {
        if (c->destroyed_ || c->name_ != head) continue;
        if (slash == std::string_view::npos) return c;
        // Names may repeat: for "a/b", when the first "a" holds no "b", the search goes on to the
        // next "a".
        if (GameObject* found = c->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::SetSceneRecursive(int sceneId) {
    sceneId_ = sceneId;
    for (GameObject* c : children_) c->SetSceneRecursive(sceneId);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    // GetComponent also remembers misses, so an old "none" would hide the new component from code
    // the engine runs next.
    ForgetLookups();
    engine_->OnComponentAdded(c);
}

}  // namespace zubo
