/*
 * Makes tweens for transforms, colours and plain values, holds them in two lists and moves them
 * once a frame. The shortcuts wrap their target in a getter and a setter, build a tween through
 * Make and bind it when the target is an engine object. Make appends to active_, or to pending_
 * while busy_ shows that a walk is running. Update and KillWhere walk by index and leave dead
 * tweens in place, so callbacks can run in the middle of a walk; Compact frees the dead once the
 * outermost Update ends. Adopt takes a tween out of the lists for a sequence.
 */
#include "platform/TweenEngine.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PunchTween.h"
#include "platform/Tintable.h"
#include "platform/Transform.h"
#include "platform/ValueTween.h"

#include <algorithm>
#include <string>
#include <utility>

namespace zubo {

namespace {

// Most frames make no tweens; this keeps the first few dozen from growing the lists.
constexpr std::size_t kInitialCapacity = 64;

// The space is picked here, once, and nothing is read until the lambda is called. The getter and
// setter of one tween must get the same `local`, or a start read in one space would be written
// back in the other.
std::function<Vec3()> PositionGetter(Transform* t, bool local) {
    if (local) return [t] { return t->localPosition(); };
    return [t] { return t->position(); };
}

std::function<void(Vec3)> PositionSetter(Transform* t, bool local) {
    if (local) return [t](Vec3 p) { t->SetLocalPosition(p); };
    return [t](Vec3 p) { t->SetPosition(p); };
}

// One axis of the position; the other two are read fresh each frame, so other tweens may move them.
std::function<float()> AxisGetter(Transform* t, bool local, float Vec3::*axis) {
    if (local) return [t, axis] { return t->localPosition().*axis; };
    return [t, axis] { return t->position().*axis; };
}

// Writes one axis by reading the whole position, replacing the member `axis` points to and storing
// the result. With the position at (1, 2, 3), &Vec3::y and v = 5, it stores (1, 5, 3), so a MoveX
// and a MoveY can run together on one transform.
std::function<void(float)> AxisSetter(Transform* t, bool local, float Vec3::*axis) {
    if (local)
        return [t, axis](float v) {
            Vec3 p = t->localPosition();
            p.*axis = v;
            t->SetLocalPosition(p);
        };
    return [t, axis](float v) {
        Vec3 p = t->position();
        p.*axis = v;
        t->SetPosition(p);
    };
}

// The rotation is a single angle, so one float is the whole value and no axis has to be picked.
std::function<float()> RotationGetter(Transform* t, bool local) {
    if (local) return [t] { return t->localRotation(); };
    return [t] { return t->rotation(); };
}

std::function<void(float)> RotationSetter(Transform* t, bool local) {
    if (local) return [t](float degrees) { t->SetLocalRotation(degrees); };
    return [t](float degrees) { t->SetRotation(degrees); };
}

}  // namespace

TweenEngine::TweenEngine(Engine& engine) : engine_(&engine) {
    active_.reserve(kInitialCapacity);
    pending_.reserve(kInitialCapacity);
}

TweenEngine::~TweenEngine() = default;

// Writes through engine_, so the Engine given to the constructor must still exist whenever this is
// called.
void TweenEngine::Log(std::string_view text) const { engine_->log().Log(text); }

// ---- the frame ----

void TweenEngine::Update(float deltaTime, float unscaledDeltaTime) {
    // A counter, not a flag: a callback may call KillWhere, which takes it from 1 to 2 and back to
    // 1, and the lists must stay in place until this walk is done too.
    ++busy_;
    // By index: callbacks may add tweens (they wait in pending_) but nothing leaves the list here.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        Tween* tween = active_[i].get();
        // Null is the hole left by Adopt; a killed tween stays listed until Compact, so an earlier
        // callback in this frame may have ended this one.
        if (!tween || tween->killed_) continue;
        // Checked before Advance because the transform and colour lambdas hold plain pointers,
        // which must not be used once the target is destroyed.
        if (tween->LostTarget()) {
            tween->KillNow();
            continue;
        }
        tween->Advance(tween->realTime_ ? unscaledDeltaTime : deltaTime);
    }
    --busy_;
    if (busy_ == 0) Compact();
}

// Must run only with busy_ at 0, as it shifts indexes and frees tweens. The survivors keep their
// order and the pending ones follow them, which keeps active_ in the order of making. Pending
// tweens that are already dead are not moved and are freed by the clear.
void TweenEngine::Compact() {
    std::erase_if(active_, [](const std::unique_ptr<Tween>& t) { return !t || t->killed_; });
    for (std::unique_ptr<Tween>& t : pending_)
        if (t && !t->killed_) active_.push_back(std::move(t));
    pending_.clear();
}

// Passes ownership to the caller by moving the pointer out of whichever list holds it; the Tween
// itself stays at the same address, so references to it remain good. On a refusal the tween stays
// where it was and null is returned.
std::unique_ptr<Tween> TweenEngine::Adopt(Tween& tween) {
    // Captured start values or a clock above zero mean the tween has begun on its own timeline,
    // which a sequence could not take over from the start.
    if (tween.parent_ || tween.killed_ || tween.captured_ || tween.elapsed_ > 0.0) {
        Log("Only a tween that has not started and is in no sequence can go into a sequence");
        return nullptr;
    }
    // While the lists are being walked an adopted tween leaves a hole, closed at the end of the frame.
    const bool erase = busy_ == 0;
    for (auto* list : {&pending_, &active_}) {
        // Counts down from the newest entry; the test comes before the decrement, so an empty list
        // ends the loop at once and the unsigned index is not used after wrapping.
        for (std::size_t i = list->size(); i-- > 0;) {
            if ((*list)[i].get() != &tween) continue;
            std::unique_ptr<Tween> owned = std::move((*list)[i]);
            // Outside a walk the emptied slot is removed right away. During one, erasing would
            // shift the later tweens down and the walk would skip the next one.
            if (erase) list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            return owned;
        }
    }
    Log("A tween made by another tween engine cannot go into this sequence");
    return nullptr;
}

// ---- transforms ----

Tween& TweenEngine::Move(Transform& transform, Vec3 to, float duration) {
    // The setter replaces the whole position, so unlike the single-axis moves this one does not
    // leave the other axes free for other tweens.
    auto& tween = Make<ValueTween<Vec3>>(PositionGetter(&transform, false), PositionSetter(&transform, false), to,
                                         duration, defaultEase_);
    return Bound(tween, transform.gameObject());
}

Tween& TweenEngine::MoveX(Transform& transform, float to, float duration) {
    auto& tween = Make<ValueTween<float>>(AxisGetter(&transform, false, &Vec3::x),
                                          AxisSetter(&transform, false, &Vec3::x), to, duration, defaultEase_);
    return Bound(tween, transform.gameObject());
}

Tween& TweenEngine::MoveY(Transform& transform, float to, float duration) {
    auto& tween = Make<ValueTween<float>>(AxisGetter(&transform, false, &Vec3::y),
                                          AxisSetter(&transform, false, &Vec3::y), to, duration, defaultEase_);
    return Bound(tween, transform.gameObject());
}

Tween& TweenEngine::MoveZ(Transform& transform, float to, float duration) {
    auto& tween = Make<ValueTween<float>>(AxisGetter(&transform, false, &Vec3::z),
                                          AxisSetter(&transform, false, &Vec3::z), to, duration, defaultEase_);
    return Bound(tween, transform.gameObject());
}

Tween& TweenEngine::LocalMove(Transform& transform, Vec3 to, float duration) {
    auto& tween = Make<ValueTween<Vec3>>(PositionGetter(&transform, true), PositionSetter(&transform, true), to,
                                         duration, defaultEase_);
    return Bound(tween, transform.gameObject());
}

Tween& TweenEngine::LocalMoveX(Transform& transform, float to, float duration) {
    auto& tween = Make<ValueTween<float>>(AxisGetter(&transform, true, &Vec3::x),
                                          AxisSetter(&transform, true, &Vec3::x), to, duration, defaultEase_);
    return Bound(tween, transform.gameObject());
}

Tween& TweenEngine::LocalMoveY(Transform& transform, float to, float duration) {
    auto& tween = Make<ValueTween<float>>(AxisGetter(&transform, true, &Vec3::y),
                                          AxisSetter(&transform, true, &Vec3::y), to, duration, defaultEase_);
    return Bound(tween, transform.gameObject());
}

Tween& TweenEngine::LocalMoveZ(Transform& transform, float to, float duration) {
    auto& tween = Make<ValueTween<float>>(AxisGetter(&transform, true, &Vec3::z),
                                          AxisSetter(&transform, true, &Vec3::z), to, duration, defaultEase_);
    return Bound(tween, transform.gameObject());
}

Tween& TweenEngine::Scale(Transform& transform, Vec3 to, float duration) {
    Transform* t = &transform;
    auto& tween = Make<ValueTween<Vec3>>([t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, to,
                                         duration, defaultEase_);
    return Bound(tween, transform.gameObject());
}

Tween& TweenEngine::Scale(Transform& transform, float to, float duration) {
    // Sets all three axes to the same value, z included: 2 becomes (2, 2, 2), whatever proportions
    // the scale had before.
    return Scale(transform, Vec3(to, to, to), duration);
}

Tween& TweenEngine::Rotate(Transform& transform, float degrees, float duration, RotateMode mode) {
    // Takes a RotateTween instead of a plain float tween because the mode has to travel with it;
    // the mode is only handed on here.
    auto& tween = Make<RotateTween>(RotationGetter(&transform, false), RotationSetter(&transform, false), degrees,
                                    duration, defaultEase_, mode);
    return Bound(tween, transform.gameObject());
}

Tween& TweenEngine::LocalRotate(Transform& transform, float degrees, float duration, RotateMode mode) {
    auto& tween = Make<RotateTween>(RotationGetter(&transform, true), RotationSetter(&transform, true), degrees,
                                    duration, defaultEase_, mode);
    return Bound(tween, transform.gameObject());
}

Tween& TweenEngine::PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    // No ease is passed, so SetDefaultEase has no effect on punches. The local position is used,
    // so a parent can move while its child is being punched.
    auto& tween = Make<PunchTween<Vec3>>(PositionGetter(&transform, true), PositionSetter(&transform, true), punch,
                                         duration, vibrato, elasticity);
    return Bound(tween, transform.gameObject());
}

Tween& TweenEngine::PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    auto& tween = Make<PunchTween<Vec3>>([t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, punch,
                                         duration, vibrato, elasticity);
    return Bound(tween, transform.gameObject());
}

Tween& TweenEngine::PunchRotation(Transform& transform, float degrees, float duration, int vibrato, float elasticity) {
    auto& tween = Make<PunchTween<float>>(RotationGetter(&transform, true), RotationSetter(&transform, true), degrees,
                                          duration, vibrato, elasticity);
    return Bound(tween, transform.gameObject());
}

// ---- colours and values ----

Tween& TweenEngine::Fade(Tintable& target, float alpha, float duration) {
    Tintable* c = &target;
    auto& tween =
        Make<ValueTween<float>>([c] { return c->color().a; }, [c](float a) { c->SetColor(c->color().WithAlpha(a)); },
                                alpha, duration, defaultEase_);
    // A cross-cast from the Tintable side to the Object side of the same instance; it gives null
    // when the class does not derive from Object. The tween is then returned unbound, and whoever
    // made it must kill it before the tintable goes, as the lambdas hold a plain pointer.
    if (const auto* object = dynamic_cast<const Object*>(&target)) return Bound(tween, *object);
    Log("Fade on a tintable that is not an engine object: the tween cannot notice it go");
    return tween;
}

Tween& TweenEngine::ColorTo(Tintable& target, Color to, float duration) {
    Tintable* c = &target;
    auto& tween = Make<ValueTween<Color>>([c] { return c->color(); }, [c](Color v) { c->SetColor(v); }, to, duration,
                                          defaultEase_);
    if (const auto* object = dynamic_cast<const Object*>(&target)) return Bound(tween, *object);
    Log("ColorTo on a tintable that is not an engine object: the tween cannot notice it go");
    return tween;
}

Tween& TweenEngine::To(const Object& owner, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration) {
    // The owner is used only for its lifetime, not read or written. Whatever the two functions
    // capture must therefore live at least as long as the owner.
    return Bound(Make<ValueTween<float>>(std::move(get), std::move(set), to, duration, defaultEase_), owner);
}

Tween& TweenEngine::To(const Object& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                       float duration) {
    return Bound(Make<ValueTween<Vec3>>(std::move(get), std::move(set), to, duration, defaultEase_), owner);
}

Tween& TweenEngine::To(const Object& owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                       float duration) {
    return Bound(Make<ValueTween<Color>>(std::move(get), std::move(set), to, duration, defaultEase_), owner);
}

Tween& TweenEngine::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // Starts from a given number, so there is no getter. With no target Update cannot end it
    // early, and what onValue captures has to last until the tween completes or is killed.
    return Make<ValueTween<float>>(from, std::move(onValue), to, duration, defaultEase_);
}

// A sequence is itself a Tween and sits in the same lists, so Update, the kills and activeCount
// treat it as one entry.
Sequence& TweenEngine::NewSequence() { return Make<Sequence>(); }

// ---- queries and kills ----

template <class Pred>
int TweenEngine::KillWhere(Pred pred, bool complete) {
    // Sends tweens made by kill callbacks to pending_ and makes Adopt leave holes, so active_
    // neither grows nor shifts under the walk. pending_ may reallocate, which is why entries are
    // reached by index and the Tween through its own pointer.
    ++busy_;
    int killed = 0;
    // Only the tweens there when the kill began: a completing tween may chain a new one.
    for (auto* list : {&active_, &pending_}) {
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count; ++i) {
            Tween* tween = (*list)[i].get();
            // Tested just before each kill, so a tween that an earlier kill's callback has already
            // ended is skipped and not counted.
            if (!tween || tween->killed_ || !pred(*tween)) continue;
            tween->Kill(complete);
            ++killed;
        }
    }
    --busy_;
    // Outside a frame, tweens made by kill callbacks join now; nothing is freed here, as the caller
    // may be a callback of a tween that just died.
    if (busy_ == 0) {
        // Only holes are dropped. Dead tweens move along with the live ones, because the clear
        // below would otherwise destroy them; the Compact of the next Update frees them.
        for (std::unique_ptr<Tween>& t : pending_)
            if (t) active_.push_back(std::move(t));
        pending_.clear();
    }
    return killed;
}

int TweenEngine::KillAll(bool complete) {
    // Also ends, and counts, completed tweens that were kept alive with SetAutoKill(false).
    return KillWhere([](const Tween&) { return true; }, complete);
}

int TweenEngine::Kill(std::string_view id, bool complete) {
    // A tween without an id has an empty one, so an empty search would match every unnamed tween.
    if (id.empty()) return 0;
    return KillWhere([id](const Tween& t) { return t.tweenId() == id; }, complete);
}

// Looks the number up as decimal text, so 7 also finds a tween named with the string 7. The
// temporary string lasts until the call returns, which keeps the view valid through all the
// callbacks.
int TweenEngine::Kill(int id, bool complete) { return Kill(std::to_string(id), complete); }

int TweenEngine::Kill(const Object& target, bool complete) {
    // The id is copied out first, so the search no longer needs `target` if a kill callback
    // destroys it.
    const ObjectRegistry::Id id = target.id();
    return KillWhere([id](const Tween& t) { return t.HasTarget(id); }, complete);
}

// The transform shortcuts bind to the GameObject, so that is what is searched for. Fade and
// ColorTo bind to the tintable itself and are reached by passing that object instead.
int TweenEngine::Kill(const Transform& target, bool complete) { return Kill(target.gameObject(), complete); }

bool TweenEngine::IsTweening(std::string_view id) const {
    if (id.empty()) return false;
    // Both lists are searched, because a tween made by a callback in this frame is still in
    // pending_.
    for (const auto* list : {&active_, &pending_})
        for (const auto& t : *list)
            if (t && !t->killed_ && !t->complete_ && t->tweenId() == id) return true;
    return false;
}

bool TweenEngine::IsTweening(int id) const { return IsTweening(std::to_string(id)); }

// Unlike IsTweening, this counts completed tweens that are still alive.
std::size_t TweenEngine::activeCount() const {
    std::size_t count = 0;
    for (const auto* list : {&active_, &pending_})
        for (const auto& t : *list)
            if (t && !t->killed_) ++count;
    return count;
}

}  // namespace zubo
