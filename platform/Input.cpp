#include "platform/Input.h"

#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/EventTrigger.h"
#include "platform/PointerHandler.h"
#include "platform/UIRect.h"

#include <algorithm>

namespace zubo {

namespace {

// Calls f on every active-and-enabled pointer handler of the object. Works on handles, as a
// handler may destroy its neighbours or the object itself.
template <class F>
void ForEachHandler(GameObject& object, F f) {
    std::vector<Ref<Component>> components;
    for (const auto& c : object.components()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c)) f(*h);
    }
}

bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<const PointerHandler*>(c.get())) return true;
    return false;
}

// A pressed object becomes selected when it has a trigger or a button, unless a button on it is
// not interactable.
bool IsSelectable(const GameObject& object) {
    bool selectable = false;
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (const auto* b = dynamic_cast<const Button*>(c.get())) {
            if (!b->interactable) return false;
            selectable = true;
        } else if (dynamic_cast<const EventTrigger*>(c.get())) {
            selectable = true;
        }
    }
    return selectable;
}

bool IsCanvasRoot(const GameObject& object) {
    const Canvas* c = object.GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

// The element itself or its nearest ancestor with a handler, not looking past the canvas.
GameObject* HandlerFor(GameObject& element) {
    for (GameObject* o = &element; o; o = o->parent()) {
        if (HasHandler(*o)) return o;
        if (IsCanvasRoot(*o)) break;
    }
    return nullptr;
}

}  // namespace

Input::Input(Engine& engine) : engine_(&engine) {}

void Input::QueuePointerDown(Vec2 screen) { queue_.push_back({Kind::Down, screen}); }
void Input::QueuePointerMove(Vec2 screen) { queue_.push_back({Kind::Move, screen}); }
void Input::QueuePointerUp(Vec2 screen) { queue_.push_back({Kind::Up, screen}); }
void Input::QueueSecondaryButton(bool down) { queue_.push_back({Kind::Secondary, {}, down}); }
void Input::QueueBackKey() { queue_.push_back({Kind::Back, {}}); }

bool Input::GetMouseButton(int button) const {
    return button == 0 ? primaryHeld_ : button == 1 ? secondaryHeld_ : false;
}

bool Input::GetMouseButtonDown(int button) const {
    return button == 0 ? primaryDown_ : button == 1 ? secondaryDown_ : false;
}

bool Input::GetMouseButtonUp(int button) const { return button == 0 ? primaryUp_ : button == 1 ? secondaryUp_ : false; }

GameObject* Input::pressTarget() const { return primaryHeld_ ? pressed_.get() : nullptr; }

void Input::Dispatch() {
    primaryDown_ = primaryUp_ = secondaryDown_ = secondaryUp_ = backKey_ = false;
    // The layout must match this frame's screen before anything is hit.
    if (canvasesVersion_ != engine_->structureVersion() || !canvasesKnown_) {
        canvases_.clear();
        for (Canvas* c : engine_->FindObjectsOfType<Canvas>()) canvases_.push_back(Ref<Canvas>(c));
        canvasesVersion_ = engine_->structureVersion();
        canvasesKnown_ = true;
    }
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.get()) c->Refresh();
    // Events a handler queues now belong to the next frame.
    std::vector<Event> events;
    events.swap(queue_);
    for (const Event& e : events) Apply(e);
    if (primaryHeld_ && !primaryDown_)
        if (GameObject* o = pressed_.get()) ForEachHandler(*o, [](PointerHandler& h) { h.OnPointerDrag(); });
}

void Input::Apply(const Event& e) {
    switch (e.kind) {
        case Kind::Down:
            position_ = e.position;
            if (primaryHeld_) {
                engine_->log().Log("Input: a pointer press while already pressed; taken as a move");
                return;
            }
            primaryHeld_ = true;
            primaryDown_ = true;
            Press(e.position);
            return;
        case Kind::Move: position_ = e.position; return;
        case Kind::Up:
            position_ = e.position;
            if (!primaryHeld_) return;  // the press began outside the window
            primaryHeld_ = false;
            primaryUp_ = true;
            Release(e.position);
            return;
        case Kind::Secondary:
            if (e.down == secondaryHeld_) return;
            secondaryHeld_ = e.down;
            (e.down ? secondaryDown_ : secondaryUp_) = true;
            return;
        case Kind::Back: backKey_ = true; return;
    }
}

void Input::Press(Vec2 screen) {
    GameObject* element = RaycastUI(screen);
    GameObject* target = element ? HandlerFor(*element) : RaycastWorld(screen);
    const Ref<GameObject> taken(target);
    pressed_ = taken;
    pressedOnUi_ = element != nullptr;
    // Selecting the same object again fires nothing; anything else clears the selection first.
    if (!target || !IsSelectable(*target) || selected_.get() != target) selected_.Reset();
    if (!target) return;
    ForEachHandler(*target, [](PointerHandler& h) { h.OnPointerDown(); });
    if (GameObject* o = taken.get(); o && IsSelectable(*o)) SetSelected(o);
}

void Input::Release(Vec2 screen) {
    const Ref<GameObject> taken = pressed_;
    pressed_.Reset();
    GameObject* o = taken.get();
    if (!o) return;
    ForEachHandler(*o, [](PointerHandler& h) { h.OnPointerUp(); });
    if (!taken) return;
    GameObject* over = nullptr;
    if (GameObject* element = RaycastUI(screen))
        over = pressedOnUi_ ? HandlerFor(*element) : nullptr;
    else if (!pressedOnUi_)
        over = RaycastWorld(screen);
    if (over && over == taken.get()) ForEachHandler(*over, [](PointerHandler& h) { h.OnPointerClick(); });
}

void Input::SetSelected(GameObject* object) {
    if (selected_.get() == object) return;
    selected_ = Ref<GameObject>(object);
    if (!object) return;
    std::vector<Ref<EventTrigger>> triggers;
    for (const auto& c : object->components())
        if (auto* t = dynamic_cast<EventTrigger*>(c.get()); t && t->isActiveAndEnabled()) triggers.emplace_back(t);
    for (const Ref<EventTrigger>& ref : triggers)
        if (EventTrigger* t = ref.get()) t->Invoke(EventTriggerType::Select);
}

// Every active object under an enabled canvas, topmost first: a higher canvas order wins, then
// what is drawn later (children over their parent, later siblings over earlier).
const std::vector<Input::UiNode>& Input::UiTopmostFirst() const {
    if (TopmostStillValid()) return topmost_;
    std::vector<UiNode>& drawn = topmost_;
    drawn.clear();
    topmostCanvases_.clear();
    auto collect = [this, &drawn](auto& self, GameObject& o, const Canvas* canvas) -> void {
        if (!o.activeSelf()) return;
        if (const Canvas* c = o.GetComponent<Canvas>()) {
            topmostCanvases_.push_back(StateOf(*c));
            if (c->isActiveAndEnabled()) {
                if (c->behindWorld && canvas == nullptr) return;  // scenery takes no pointer
                canvas = c;
            }
        }
        if (canvas) drawn.push_back({&o, canvas->sortingOrder});
        for (GameObject* child : o.children()) self(self, *child, canvas);
    };
    for (GameObject* root : engine_->roots())
        if (root->activeInHierarchy()) collect(collect, *root, nullptr);
    std::reverse(drawn.begin(), drawn.end());
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const UiNode& a, const UiNode& b) { return a.sortingOrder > b.sortingOrder; });
    topmostVersion_ = engine_->structureVersion();
    topmostKnown_ = true;
    return drawn;
}

Input::CanvasState Input::StateOf(const Canvas& canvas) {
    return {Ref<const Canvas>(&canvas), canvas.sortingOrder, canvas.isActiveAndEnabled(), canvas.behindWorld};
}

// Objects coming, going, moving or switching all bump the structure version; what else decides the
// list is each canvas's own state.
bool Input::TopmostStillValid() const {
    if (!topmostKnown_ || topmostVersion_ != engine_->structureVersion()) return false;
    for (const CanvasState& state : topmostCanvases_) {
        const Canvas* c = state.canvas.get();
        if (c == nullptr || !(StateOf(*c) == state)) return false;
    }
    return true;
}

GameObject* Input::RaycastUI(Vec2 screen) const {
    for (const UiNode& n : UiTopmostFirst()) {
        if (IsCanvasRoot(*n.object)) continue;  // the canvas itself covers the screen but is not drawn
        const UIRect* r = n.object->GetComponent<UIRect>();
        if (r && r->isActiveAndEnabled() && r->raycastTarget && r->ContainsScreenPoint(screen)) return n.object;
    }
    return nullptr;
}

Camera* Input::MainCamera() const {
    Camera* c = Camera::Main();
    // The main camera is shared by every engine; another engine's camera does not look at this world.
    if (!c || &c->engine() != engine_ || !c->isActiveAndEnabled()) return nullptr;
    return c;
}

GameObject* Input::RaycastWorld(Vec2 screen) const {
    const std::vector<BoxCollider2D*> colliders = engine_->FindObjectsOfType<BoxCollider2D>();
    if (colliders.empty()) return nullptr;
    const Camera* camera = MainCamera();
    if (!camera) {
        engine_->log().Log("Input: no main camera, so the pointer reaches no collider");
        return nullptr;
    }
    const Vec2 world = camera->ScreenToWorldPoint(screen).xy();
    GameObject* best = nullptr;
    float bestZ = 0.0f;
    // Nearest to the camera wins; on a tie the later in hierarchy order, as it is drawn over.
    for (BoxCollider2D* c : colliders) {
        if (!c->OverlapPoint(world)) continue;
        const float z = c->transform().position().z;
        if (!best || z <= bestZ) {
            best = &c->gameObject();
            bestZ = z;
        }
    }
    return best;
}

std::vector<Button*> Input::ButtonsWithOperation(std::string_view operationName) const {
    std::vector<Button*> found;
    for (const UiNode& n : UiTopmostFirst()) {
        if (n.object->GetComponent<Button>() == nullptr) continue;
        for (const auto& c : n.object->components())
            if (auto* b = dynamic_cast<Button*>(c.get());
                b && b->isActiveAndEnabled() && b->HasOperation(operationName))
                found.push_back(b);
    }
    return found;
}

Vec2 Input::ScreenToCanvas(const Canvas& canvas, Vec2 screen) { return canvas.ScreenToCanvas(screen); }

}  // namespace zubo
