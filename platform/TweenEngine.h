#pragma once

#include "platform/Color.h"
#include "platform/Ease.h"
#include "platform/RotateTween.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "platform/Vec3.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace zubo {

class Engine;
class Object;
class Tintable;
class Transform;

// Makes, owns and advances every tween. Engine::Step calls Update once a frame: game-time tweens
// advance by the scaled frame time, real-time ones (SetUpdate(true)) by the unscaled one.
//
// The shortcuts bind their tween to the object they animate (a transform's GameObject, a
// tintable component): the tween dies quietly once that object is destroyed. New tweens take the
// default ease of the moment they are made.
//
// Callbacks may make and kill tweens, their own included, at any time; a tween made while Update
// runs first advances in the next frame.
class TweenEngine {
public:
    explicit TweenEngine(Engine& engine);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    void Update(float deltaTime, float unscaledDeltaTime);

    // Transforms: world or local position, one axis or all; scale; z rotation in degrees.
    Tween& Move(Transform& transform, Vec3 to, float duration);
    Tween& MoveX(Transform& transform, float to, float duration);
    Tween& MoveY(Transform& transform, float to, float duration);
    Tween& MoveZ(Transform& transform, float to, float duration);
    Tween& LocalMove(Transform& transform, Vec3 to, float duration);
    Tween& LocalMoveX(Transform& transform, float to, float duration);
    Tween& LocalMoveY(Transform& transform, float to, float duration);
    Tween& LocalMoveZ(Transform& transform, float to, float duration);
    Tween& Scale(Transform& transform, Vec3 to, float duration);
    Tween& Scale(Transform& transform, float to, float duration);
    Tween& Rotate(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Fast);
    Tween& LocalRotate(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Fast);
    // Punches work on the local values and end exactly where they started (linear unless SetEase).
    Tween& PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    Tween& PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    Tween& PunchRotation(Transform& transform, float degrees, float duration, int vibrato = 10,
                         float elasticity = 1.0f);

    // Colours. A tintable that is not an engine object cannot be watched: its tween is unbound.
    Tween& Fade(Tintable& target, float alpha, float duration);
    Tween& ColorTo(Tintable& target, Color to, float duration);

    // Any value, through a getter and a setter, for as long as `owner` lives.
    Tween& To(const Object& owner, std::function<float()> get, std::function<void(float)> set, float to,
              float duration);
    Tween& To(const Object& owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
    Tween& To(const Object& owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
              float duration);
    // A number from `from` to `to` handed to onValue each frame (counters); unbound unless SetTarget.
    Tween& Float(float from, float to, float duration, std::function<void(float)> onValue);

    Sequence& NewSequence();

    // Ids and targets are looked up among top-level tweens and sequences, not the tweens inside a
    // sequence. Each kill returns how many it killed.
    int KillAll(bool complete = false);
    int Kill(std::string_view id, bool complete = false);
    int Kill(int id, bool complete = false);
    int Kill(const Object& target, bool complete = false);
    int Kill(const Transform& target, bool complete = false);
    // A live tween with that id that has not completed; a paused one counts.
    bool IsTweening(std::string_view id) const;
    bool IsTweening(int id) const;

    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease defaultEase() const { return defaultEase_; }
    // Live top-level tweens and sequences (a sequence's own tweens are not counted).
    std::size_t activeCount() const;

    void Log(std::string_view text) const;

private:
    friend class Sequence;

    template <class T, class... Args>
    T& Make(Args&&... args) {
        auto tween = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& made = *tween;
        (busy_ > 0 ? pending_ : active_).push_back(std::move(tween));
        return made;
    }
    Tween& Bound(Tween& tween, const Object& target) { return tween.SetTarget(target); }
    // Hands a tween that has not advanced yet over to a sequence; null (logged) when it cannot go.
    std::unique_ptr<Tween> Adopt(Tween& tween);
    template <class Pred>
    int KillWhere(Pred pred, bool complete);
    void Compact();

    Engine* engine_;
    std::vector<std::unique_ptr<Tween>> active_;   // in the order they were made
    std::vector<std::unique_ptr<Tween>> pending_;  // made while tweens were being walked
    Ease defaultEase_ = Ease::OutQuad;
    int busy_ = 0;
};

}  // namespace zubo
