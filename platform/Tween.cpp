/*
 * Runs a tween along a timeline of a delay followed by its loops. Advance() adds frame time to
 * elapsed_ and hands it to MoveTo(), which starts the tween after the delay, finishes the loops it
 * crosses and renders the place it stops at; Settle() then kills a tween that is lost or done.
 * Callbacks run in the middle of this and may restart, move or kill the same tween. Those calls
 * bump serial_, and the step in progress gives up when Interrupted() reports it. A tween with a
 * parent_ ignores the control calls.
 */
#include "platform/Tween.h"

#include "platform/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace zubo {

namespace {

// Frame times add up in float steps; a loop end this close counts as reached, so a 1 s tween
// ends on frame 60 whatever the rounding of 1/60.
constexpr double kEndTolerance = 1e-6;
constexpr double kForever = std::numeric_limits<double>::infinity();

// Written so that NaN also becomes 0.
double NonNegative(double seconds) { return seconds > 0.0 ? seconds : 0.0; }

}  // namespace

Tween::Tween(TweenEngine& engine, double duration, Ease ease)
    : engine_(&engine), duration_(NonNegative(duration)), ease_(ease), easeParam_(DefaultEaseParam(ease)) {}

Tween::~Tween() = default;

// ---- settings ----

Tween& Tween::SetEase(Ease ease) { return SetEase(ease, DefaultEaseParam(ease)); }

Tween& Tween::SetEase(Ease ease, float param) {
    ease_ = ease;
    easeParam_ = param;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (started_) engine_->Log("A tween's delay was changed after it started; the change waits for a restart");
    delay_ = NonNegative(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? kInfiniteLoops : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}

Tween& Tween::SetId(int id) { return SetId(std::to_string(id)); }

Tween& Tween::SetUpdate(bool realTime) {
    realTime_ = realTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    target_ = target.id();
    hasTarget_ = true;
    return *this;
}

Tween& Tween::OnStart(Callback fn) {
    onStart_ = std::move(fn);
    return *this;
}
Tween& Tween::OnPlay(Callback fn) {
    onPlay_ = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
    onUpdate_ = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(Callback fn) {
    onStepComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(Callback fn) {
    onComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(Callback fn) {
    onKill_ = std::move(fn);
    return *this;
}

// ---- control ----

void Tween::Pause() {
    if (parent_) {
        engine_->Log("Pause on a tween inside a sequence is ignored; pause the sequence");
        return;
    }
    if (!killed_) playing_ = false;
}

void Tween::Play() {
    if (parent_) {
        engine_->Log("Play on a tween inside a sequence is ignored; play the sequence");
        return;
    }
    if (killed_ || playing_) return;
    playing_ = true;
    // Reports a resume only; the first play is reported by Begin() once the delay is over.
    if (started_ && !complete_) Fire(onPlay_);
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (parent_) {
        engine_->Log("Kill on a tween inside a sequence is ignored; kill the sequence");
        return;
    }
    // Complete() may already kill the tween through Settle(); KillNow() then does nothing.
    if (complete) Complete();
    KillNow();
}

void Tween::Complete() {
    if (killed_ || complete_) return;
    if (parent_) {
        engine_->Log("Complete on a tween inside a sequence is ignored; complete the sequence");
        return;
    }
    // An endless tween has no end to jump to, so the loop under way becomes its last: with 2 loops
    // completed, loops_ becomes 3.
    if (Infinite()) loops_ = completedLoops_ + 1;
    elapsed_ = Span();
    MoveTo(elapsed_);
    Settle();
}

void Tween::Restart() {
    if (parent_) {
        engine_->Log("Restart on a tween inside a sequence is ignored; restart the sequence");
        return;
    }
    if (killed_) return;
    // When a callback restarts its own tween, this stops the MoveTo() that fired it from going on
    // with old state.
    ++serial_;
    Rewind();
    elapsed_ = 0.0;
    playing_ = true;
}

float Tween::Elapsed() const { return static_cast<float>(NonNegative(position_ - delay_)); }

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return static_cast<float>(duration_);
    if (Infinite()) return std::numeric_limits<float>::infinity();
    return static_cast<float>(duration_ * static_cast<double>(loops_));
}

double Tween::Span() const { return delay_ + (Infinite() ? kForever : duration_ * static_cast<double>(loops_)); }

double Tween::NextEvent() const {
    if (complete_) return kForever;
    if (!started_) return delay_;
    // With delay 0.5, duration 2 and one loop completed, the next loop ends at 0.5 + 4 = 4.5.
    double end = static_cast<double>(completedLoops_ + 1) * duration_;
    if (!Infinite()) end = std::min(end, duration_ * static_cast<double>(loops_));
    return delay_ + end;
}

// ---- the timeline ----

void Tween::Advance(double dt) {
    if (killed_ || !playing_ || complete_) return;
    elapsed_ += dt;
    MoveTo(Infinite() ? elapsed_ : std::min(elapsed_, Span()));
    Settle();
}

void Tween::Settle() {
    if (killed_) return;
    if (lost_ || (complete_ && autoKill_ && !parent_)) KillNow();
}

bool Tween::MoveTo(double p) {
    if (p < position_) {
        MoveBack(p);
        return true;
    }
    const unsigned serial = ++serial_;
    position_ = p;
    if (p + kEndTolerance < delay_) return true;
    if (!started_ && !Begin(serial)) return false;
    if (complete_) return true;
    // Without this the loop below would never end: each loop end would be 0, which inner has
    // always reached.
    if (Infinite() && duration_ <= 0.0) {
        engine_->Log("An endless tween of no length plays once");
        loops_ = 1;
    }
    const double inner = NonNegative(p - delay_);
    // A long frame finishes each loop it crosses in turn: with three loops of duration 1 and inner
    // 2.5, two finish with their callbacks and the third renders at 0.5.
    for (;;) {
        const double loopEnd = static_cast<double>(completedLoops_ + 1) * duration_;
        if (inner + kEndTolerance < loopEnd) {
            RenderAt(inner);
            if (Interrupted(serial)) return false;
            Fire(onUpdate_);
            return !Interrupted(serial);
        }
        if (!FinishLoop(serial)) return false;
        if (complete_) return true;
    }
}

bool Tween::Begin(unsigned serial) {
    // Rewind() leaves captured_ set, so a restarted tween runs from what was captured the first
    // time.
    if (!captured_) {
        captured_ = true;
        Capture();
        if (lost_) return false;
    }
    started_ = true;
    Fire(onStart_);
    if (Interrupted(serial)) return false;
    Fire(onPlay_);
    return !Interrupted(serial);
}

bool Tween::FinishLoop(unsigned serial) {
    const bool last = !Infinite() && completedLoops_ + 1 >= loops_;
    // Loops count from 0, so in a yoyo the odd ones run backwards and end at progress 0.
    const bool backwards = loopType_ == LoopType::Yoyo && completedLoops_ % 2 == 1;
    Render(backwards ? 0.0 : 1.0, completedLoops_);
    if (Interrupted(serial)) return false;
    ++completedLoops_;
    if (last) {
        // Set before the last callbacks fire, so a Complete() called from one of them returns at
        // once.
        complete_ = true;
        Fire(onUpdate_);
        if (Interrupted(serial)) return false;
    }
    Fire(onStepComplete_);
    if (Interrupted(serial)) return false;
    if (last) {
        Fire(onComplete_);
        return !Interrupted(serial);
    }
    if (loopType_ != LoopType::Yoyo) BeginLoopAgain();
    return !Interrupted(serial);
}

void Tween::RenderAt(double inner) {
    const long long loop = completedLoops_;
    const double local = inner - static_cast<double>(loop) * duration_;
    double progress = duration_ > 0.0 ? std::clamp(local / duration_, 0.0, 1.0) : 1.0;
    // With duration 2, inner 2.5 is a quarter into loop 1, which a yoyo runs backwards, so
    // progress becomes 0.75.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) progress = 1.0 - progress;
    Render(progress, loop);
}

void Tween::MoveBack(double p) {
    ++serial_;
    complete_ = false;
    if (!captured_ || p + kEndTolerance < delay_) {
        Rewind();
        position_ = p;
        return;
    }
    position_ = p;
    const double inner = NonNegative(p - delay_);
    long long loop = duration_ > 0.0 ? static_cast<long long>(std::floor(inner / duration_)) : 0;
    // The exact end belongs to the last loop: with 3 loops of duration 2, inner 6 gives 3, which
    // is held to 2 and renders at progress 1.
    if (!Infinite()) loop = std::min(loop, loops_ - 1);
    completedLoops_ = std::max(0LL, loop);
    RenderAt(inner);
}

void Tween::Rewind() {
    if (captured_) Render(0.0, 0);
    position_ = 0.0;
    completedLoops_ = 0;
    started_ = false;
    complete_ = false;
}

void Tween::KillNow() {
    if (killed_) return;
    // Set first, so a Kill() from OnKilled() or the kill callback returns at once.
    killed_ = true;
    playing_ = false;
    ++serial_;
    Retire();
    OnKilled();
    Fire(onKill_);
}

void Tween::Fire(Callback& fn) {
    if (!fn) return;
    // Run a moved-out copy: the callback may replace itself, or kill its own tween.
    Callback running;
    running.swap(fn);
    running();
    // The slot is empty while its callback runs, so a nested Fire() of it does nothing, and a
    // callback set meanwhile is kept. The tween must outlive the call, as fn is read afterwards.
    if (!fn) fn = std::move(running);
}

}  // namespace zubo
