#pragma once

#include "platform/Tween.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace zubo {

// A timeline of tweens and callbacks that plays as one tween (delay, loops, ease, callbacks of its
// own). Tweens put into it belong to it from then on: they no longer update by themselves and die
// with it. Build it before it first updates; later additions are refused (logged).
//
// Time is exact: a frame that passes the end of one tween carries the rest into the next, and
// everything a long frame passes (starts, loop ends, completions, callbacks) happens in time order;
// things at the same moment happen in the order they were added. A tween's own delay and loops take
// room on the timeline. The sequence's ease bends its whole timeline. Each time the timeline reaches
// a tween from before its start (the first time, and in every later loop), that tween fires OnStart
// again; its start values are read only the first time. Played backwards (yo-yo), tweens are shown
// without callbacks and callbacks do not fire. If any tween in it loses its target, the whole
// sequence dies quietly.
class Sequence final : public Tween {
public:
    // Made by TweenEngine::NewSequence.
    explicit Sequence(TweenEngine& engine);

    // After everything added so far.
    Sequence& Append(Tween& tween);
    // At the start of the tween added last.
    Sequence& Join(Tween& tween);
    Sequence& Insert(float time, Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything added so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback fn);
    Sequence& InsertCallback(float time, Callback fn);

    std::size_t entryCount() const { return entries_.size(); }

protected:
    void Capture() override;
    void Render(double progress, long long loop) override;
    void Rewind() override;
    void BeginLoopAgain() override;
    void OnKilled() override;
    bool LostTarget() const override;
    double NextEvent() const override;

private:
    struct Entry {
        double start = 0.0;
        std::unique_ptr<Tween> tween;  // null for a callback
        Callback fn;
        bool fired = false;
    };

    bool CanAdd() const;
    void Add(double start, Tween& tween);
    void AddCallback(double time, Callback fn);
    void Forward(double to);
    bool ProcessUpTo(double time, unsigned serial);
    void Backward(double to);
    double NextInnerEvent() const;
    void RewindEntries();

    std::vector<Entry> entries_;
    double lastStart_ = 0.0;  // where the tween added last starts: Join puts the next one there
    double cursor_ = 0.0;     // the time on the timeline last shown
    bool locked_ = false;
};

}  // namespace zubo
