/*
 * Plays a list of owned tweens and callbacks against one clock. Building calls place an entry at a
 * start time and lengthen the duration to cover it, until Capture locks the list. Render turns
 * progress into a timeline time and compares it with cursor_, the time last shown: Forward steps
 * there from event to event, while Backward repositions tweens and rearms callbacks without firing
 * them. NextInnerEvent supplies both Forward's stops and NextEvent, through which a nested
 * sequence shows its inner events to its parent.
 */
#include "platform/Sequence.h"

#include "platform/TweenEngine.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zubo {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// A frame crosses a handful of events; this only stops a runaway if an event failed to be consumed.
constexpr int kMaxStepsPerFrame = 1 << 16;
// As for a tween's loop ends: float frame times must not leave a callback one rounding short.
constexpr double kEventTolerance = 1e-6;

// Negative times and NaN both become 0, as neither compares greater than 0.
double NonNegative(float seconds) { return seconds > 0.0f ? static_cast<double>(seconds) : 0.0; }

}  // namespace

Sequence::Sequence(TweenEngine& engine) : Tween(engine, 0.0, Ease::Linear) {}

// ---- building ----

Sequence& Sequence::Append(Tween& tween) {
    Add(duration(), tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Add(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween& tween) {
    Add(NonNegative(time), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (CanAdd()) SetDuration(duration() + NonNegative(seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!CanAdd()) return *this;
    const double shift = NonNegative(seconds);
    // Callbacks move along with the tweens, and lastStart_ must follow so that a later Join still
    // lines up with its tween.
    for (Entry& e : entries_) e.start += shift;
    lastStart_ += shift;
    SetDuration(duration() + shift);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback fn) {
    AddCallback(duration(), std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, Callback fn) {
    AddCallback(NonNegative(time), std::move(fn));
    return *this;
}

// A nested sequence is refused because its parent has already sized its own timeline from this
// one's span.
bool Sequence::CanAdd() const {
    if (locked_ || IsNested() || !IsActive()) {
        engine().Log("A sequence that started, is nested or was killed cannot take more entries");
        return false;
    }
    return true;
}

void Sequence::Add(double start, Tween& tween) {
    if (!CanAdd()) return;
    if (&tween == this) {
        engine().Log("A sequence cannot contain itself");
        return;
    }
    std::unique_ptr<Tween> owned = engine().Adopt(tween);
    if (!owned) return;
    // Must come before Span is used below, since endless loops would give the timeline no finite
    // length.
    if (owned->Infinite()) {
        engine().Log("An endless tween inside a sequence plays once");
        owned->loops_ = 1;
    }
    owned->parent_ = this;
    // The duration only grows: with a duration of 2, a tween of span 3 inserted at 1 makes it 4,
    // and a following Join starts at 1, not 2.
    SetDuration(std::max(duration(), start + owned->Span()));
    lastStart_ = start;
    entries_.push_back(Entry{start, std::move(owned), {}, false});
}

void Sequence::AddCallback(double time, Callback fn) {
    if (!CanAdd() || !fn) return;
    SetDuration(std::max(duration(), time));
    entries_.push_back(Entry{time, nullptr, std::move(fn), false});
}

// ---- playing ----

void Sequence::Capture() {
    locked_ = true;
    // A tween's loops may have been changed after it was added.
    for (const Entry& e : entries_)
        if (e.tween) SetDuration(std::max(duration(), e.start + e.tween->Span()));
}

void Sequence::Render(double progress, long long /*loop*/) {
    const double length = duration();
    // A plain timeline stays in double, so events land on the frame that reaches them.
    const double eased =
        ease() == Ease::Linear ? progress : EvaluateEase(ease(), static_cast<float>(progress), easeParam());
    // An ease may overshoot 0 or 1; the clamp keeps the time on the timeline.
    const double time = std::clamp(eased * length, 0.0, length);
    if (time >= cursor_)
        Forward(time);
    else
        Backward(time);
}

void Sequence::Forward(double to) {
    const unsigned serial = serial_;
    for (int step = 0;; ++step) {
        // Stop at every event on the way so that they happen in time order.
        double at = std::clamp(NextInnerEvent(), cursor_, to);
        if (step >= kMaxStepsPerFrame) {
            engine().Log("A sequence passed too many events in one frame; jumping to the frame's end");
            at = to;
        }
        // When interrupted, leave at once without writing cursor_, as a callback may have changed
        // this sequence's state.
        if (!ProcessUpTo(at, serial)) return;
        cursor_ = at;
        if (at >= to) return;
    }
}

bool Sequence::ProcessUpTo(double time, unsigned serial) {
    for (Entry& e : entries_) {
        if (!e.tween) {
            // A callback at 0.5 fires at time 0.4999995, as the tolerance lifts that to 0.5000005.
            if (e.fired || time + kEventTolerance < e.start) continue;
            e.fired = true;
            Fire(e.fn);
            if (Interrupted(serial)) return false;
            continue;
        }
        Tween& child = *e.tween;
        const double local = time - e.start;
        if (local < 0.0 || child.complete_) continue;
        const double to = std::min(local, child.Span());
        // A child that has not started is moved even when the target is 0, so it starts exactly at
        // its start time.
        if (child.started_ && to <= child.position_) continue;
        child.MoveTo(to);
        if (child.lost_) MarkLost();
        if (Interrupted(serial)) return false;
    }
    return true;
}

// Walks the entries last to first, undoing later additions before earlier ones. Children the time
// has not yet moved back into stay as they are.
void Sequence::Backward(double to) {
    for (std::size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        const double local = to - e.start;
        if (!e.tween) {
            // Rearmed once the time is back at or before its start, so the next forward pass fires
            // it again.
            if (local <= 0.0) e.fired = false;
            continue;
        }
        Tween& child = *e.tween;
        if (local <= 0.0) {
            if (child.started_ || child.complete_ || child.position_ > 0.0) child.Rewind();
        } else if (local < child.position_) {
            child.MoveBack(std::min(local, child.Span()));
        }
        if (child.lost_) {
            MarkLost();
            return;
        }
    }
    cursor_ = to;
}

double Sequence::NextInnerEvent() const {
    double next = kNever;
    for (const Entry& e : entries_) {
        if (!e.tween) {
            if (!e.fired) next = std::min(next, e.start);
        } else if (!e.tween->complete_) {
            next = std::min(next, e.start + e.tween->NextEvent());
        }
    }
    return next;
}

// Reports the nearer of the tween's own next event and the next inner one, converted to this
// sequence's outer time. With a delay of 1, two completed loops of duration 3 and an inner event
// at 0.5, that is 1 + 6 + 0.5 = 7.5.
double Sequence::NextEvent() const {
    const double own = Tween::NextEvent();
    // Inner events map straight onto the parent's time only on a plain, forward timeline.
    if (!started_ || complete_ || ease() != Ease::Linear) return own;
    // Odd yo-yo loops run backwards, where inner events are not stepped through.
    if (loopType() == LoopType::Yoyo && completedLoops_ % 2 == 1) return own;
    const double inner = NextInnerEvent();
    // Also covers the infinity returned when no inner event is left.
    if (inner > duration()) return own;
    return std::min(own, delay_ + static_cast<double>(completedLoops_) * duration() + inner);
}

void Sequence::RewindEntries() {
    // Latest first, so where tweens overlap the earliest start value is the one left showing.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        if (!e.tween) {
            e.fired = false;
            continue;
        }
        Tween& child = *e.tween;
        if (child.started_ || child.complete_ || child.position_ > 0.0) child.Rewind();
    }
    cursor_ = 0.0;
}

// Resets the sequence's own progress as well as its entries, whereas BeginLoopAgain keeps the loop
// count. locked_ stays set, so a rewound sequence that has captured still refuses additions.
void Sequence::Rewind() {
    RewindEntries();
    position_ = 0.0;
    completedLoops_ = 0;
    started_ = false;
    complete_ = false;
}

void Sequence::BeginLoopAgain() { RewindEntries(); }

void Sequence::OnKilled() {
    for (Entry& e : entries_)
        if (e.tween) e.tween->KillNow();
}

// Nested sequences answer through this same override, so a lost target at any depth is found.
bool Sequence::LostTarget() const {
    if (Tween::LostTarget()) return true;
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.tween && e.tween->LostTarget(); });
}

}  // namespace zubo
