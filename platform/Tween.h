#pragma once

#include "platform/Ease.h"
#include "platform/Object.h"

#include <functional>
#include <string>

namespace zubo {

class Sequence;
class TweenEngine;

// What a loop does when it ends: start over, play backwards, or start over from where it ended.
enum class LoopType { Restart, Yoyo, Incremental };

// One timed animation: an optional delay, then `loops` runs of `duration` seconds. Made by the
// TweenEngine, which owns it (or by a Sequence once appended there). Game code keeps a Ref<Tween>:
// it reads as absent once the tween is killed, which by default happens when it completes.
//
// Timeline: the delay, then the loops. OnStart and OnPlay fire when the delay is over (the values
// a tween starts from are read then, not at creation); OnUpdate once per frame it advances;
// OnStepComplete at every loop end; OnComplete after the last loop; OnKill when it dies for any
// reason, last. A tween bound to a target (SetTarget, or the engine's shortcuts) dies quietly,
// with OnKill only, once the target is destroyed. A callback may do anything to its own tween; it is
// not re-entered by what it causes (a step callback that completes its tween is not called for the
// loop ends that jump passes).
class Tween : public Object {
public:
    using Callback = std::function<void()>;
    static constexpr int kInfiniteLoops = -1;

    ~Tween() override;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // param: the Back overshoot or the Elastic amplitude.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float param);
    Tween& SetDelay(float seconds);
    // loops < 0 repeats forever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(std::string id);
    Tween& SetId(int id);
    // Real-time tweens advance by the unscaled frame time, so they run while the game is paused.
    Tween& SetUpdate(bool realTime);
    // Off: the tween stays alive after completing, so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // On: the end value given is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& SetTarget(const Object& target);

    Tween& OnStart(Callback fn);
    Tween& OnPlay(Callback fn);
    Tween& OnUpdate(Callback fn);
    Tween& OnStepComplete(Callback fn);
    Tween& OnComplete(Callback fn);
    Tween& OnKill(Callback fn);

    // Control of a tween that is not inside a sequence (inside one, the sequence decides).
    void Pause();
    void Play();
    // complete: jump to the end first, firing what the jump passes and OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (an endless tween: to the end of its current loop) and fires OnComplete.
    void Complete();
    // Back to the start values and the start of the delay, playing.
    void Restart();

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsNested() const { return parent_ != nullptr; }
    bool IsRealTime() const { return realTime_; }
    // Seconds played after the delay, over all loops so far.
    float Elapsed() const;
    // One loop; with includeLoops, all of them (infinity for an endless tween).
    float Duration(bool includeLoops = false) const;
    float delay() const { return static_cast<float>(delay_); }
    int completedLoops() const { return static_cast<int>(completedLoops_); }
    Ease ease() const { return ease_; }
    // The id given by SetId (Object::id() is the handle's).
    const std::string& tweenId() const { return id_; }
    bool HasTarget(ObjectRegistry::Id target) const { return hasTarget_ && target_ == target; }

protected:
    Tween(TweenEngine& engine, double duration, Ease ease);

    TweenEngine& engine() const { return *engine_; }
    float easeParam() const { return easeParam_; }
    bool relative() const { return relative_; }
    LoopType loopType() const { return loopType_; }
    bool TargetAlive() const { return !hasTarget_ || ObjectRegistry::Lookup(target_) != nullptr; }
    // A value tween calls this when its target is gone; the tween then dies quietly.
    void MarkLost() { lost_ = true; }
    void SetDuration(double duration) { duration_ = duration; }
    double duration() const { return duration_; }
    // Delay plus every loop: the room the tween takes inside a sequence.
    double Span() const;

    // Reads the start value (once, when the tween first starts).
    virtual void Capture() {}
    // Shows the state at linear progress 0..1 of loop number `loop` (already mirrored for yo-yo).
    virtual void Render(double progress, long long loop) = 0;
    // Puts everything back to the start state without callbacks.
    virtual void Rewind();
    // A restart loop begins.
    virtual void BeginLoopAgain() {}
    // The tween died: owned tweens die with it.
    virtual void OnKilled() {}
    virtual bool LostTarget() const { return hasTarget_ && ObjectRegistry::Lookup(target_) == nullptr; }
    // Position (delay included) of the next moment something happens: the start, or a loop end.
    virtual double NextEvent() const;
    void Fire(Callback& fn);

private:
    friend class Sequence;
    friend class TweenEngine;

    bool Infinite() const { return loops_ < 0; }
    // Moves forward to position p (delay included). Returns false when a callback killed the
    // tween, it lost its target, or a callback moved it elsewhere.
    bool MoveTo(double p);
    // Moves back to p without callbacks (a parent sequence playing backwards).
    void MoveBack(double p);
    bool Begin(unsigned serial);
    bool FinishLoop(unsigned serial);
    void RenderAt(double inner);
    bool Interrupted(unsigned serial) const { return killed_ || lost_ || serial != serial_; }
    // Top level: one frame of dt seconds.
    void Advance(double dt);
    void KillNow();
    void Settle();

    TweenEngine* engine_;
    Sequence* parent_ = nullptr;
    double duration_;
    double delay_ = 0.0;
    long long loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_;
    float easeParam_;
    std::string id_;
    ObjectRegistry::Id target_;
    bool hasTarget_ = false;
    bool realTime_ = false;
    bool autoKill_ = true;
    bool relative_ = false;

    Callback onStart_;
    Callback onPlay_;
    Callback onUpdate_;
    Callback onStepComplete_;
    Callback onComplete_;
    Callback onKill_;

    double elapsed_ = 0.0;   // top level: the clock, delay included
    double position_ = 0.0;  // the position last shown, delay included
    long long completedLoops_ = 0;
    unsigned serial_ = 0;  // bumped by every jump, so an interrupted move can tell
    bool playing_ = true;
    bool started_ = false;   // the delay is over and OnStart fired for this run
    bool captured_ = false;  // the start values were read
    bool complete_ = false;
    bool killed_ = false;
    bool lost_ = false;
};

}  // namespace zubo
