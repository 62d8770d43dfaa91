/*
 * Runs named functions for components when game time reaches their due moment, once or repeatedly.
 * Add() appends to calls_, Update() fires what is due, and cancelling only marks an entry done.
 * Entries are removed solely at the end of Update(), so indices stay valid while the functions run
 * and add or cancel calls. Owners are held by id and looked up again, so a destroyed owner's calls
 * are dropped rather than run.
 */
#include "platform/DelayedCalls.h"

#include "platform/Component.h"
#include "platform/Engine.h"

#include <algorithm>
#include <utility>

namespace zubo {

void DelayedCalls::Invoke(const Component& owner, std::string name, float delay, std::function<void()> fn) {
    Add(owner, std::move(name), delay, 0.0f, std::move(fn));
}

void DelayedCalls::InvokeRepeating(const Component& owner, std::string name, float delay, float rate,
                                   std::function<void()> fn) {
    // Written as a negation so that a NaN rate is caught too.
    if (!(rate > 0.0f)) engine_->log().Log("InvokeRepeating '" + name + "': the rate is not positive; calling once");
    Add(owner, std::move(name), delay, rate, std::move(fn));
}

void DelayedCalls::Add(const Component& owner, std::string name, float delay, float rate, std::function<void()> fn) {
    if (!fn) return;
    time_.Sync(engine_->clock());
    Call call;
    call.owner = owner.id();
    call.name = std::move(name);
    // A negative delay counts as 0, and so does NaN, since std::max returns its first argument
    // when the comparison fails.
    call.due = time_.game + std::max(0.0f, delay);
    call.rate = rate > 0.0f ? rate : 0.0;
    call.fn = std::move(fn);
    calls_.push_back(std::move(call));
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name) {
    const ObjectRegistry::Id id = owner.id();
    // The size is read again each round because Drop() destroys captures, which may add calls.
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].done && calls_[i].owner == id && calls_[i].name == name) Drop(i);
}

void DelayedCalls::CancelAll(const Component& owner) {
    const ObjectRegistry::Id id = owner.id();
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].done && calls_[i].owner == id) Drop(i);
}

bool DelayedCalls::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.done && c.owner == owner.id() && c.name == name; });
}

bool DelayedCalls::IsInvoking(const Component& owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return !c.done && c.owner == owner.id(); });
}

std::size_t DelayedCalls::pendingCount() const {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.done; }));
}

void DelayedCalls::Update() {
    time_.Sync(engine_->clock());
    const std::size_t count = calls_.size();  // calls added by the calls below wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        const Call& c = calls_[i];
        if (c.done) continue;
        if (!ObjectRegistry::Lookup(c.owner))
            Drop(i);
        else if (time_.game + TimeAccumulator::kSlack >= c.due)
            Fire(i);
    }
    std::erase_if(calls_, [](const Call& c) { return c.done; });
}

void DelayedCalls::Drop(std::size_t index) {
    calls_[index].done = true;
    // The captures' destructors run after the slot is settled; they may add or cancel calls.
    const std::function<void()> fn = std::move(calls_[index].fn);
}

void DelayedCalls::Fire(std::size_t index) {
    // The function leaves the list while it runs: it may add calls (moving the list), cancel
    // itself, or destroy its owner.
    std::function<void()> fn = std::move(calls_[index].fn);
    // With rate 0.5 and due 1.0, firing at 1.02 makes the next due 1.5, not 1.52. A call several
    // periods behind catches up by one firing per Update().
    const bool repeating = calls_[index].rate > 0.0;
    if (repeating)
        calls_[index].due += calls_[index].rate;  // from the schedule, not from now: no drift
    else
        calls_[index].done = true;
    fn();
    // Fetched by index only now, since fn may have moved the vector's storage. done is set here
    // for a one-shot call or a repeating one that cancelled itself.
    Call& after = calls_[index];
    if (after.done) return;
    if (ObjectRegistry::Lookup(after.owner))
        after.fn = std::move(fn);
    else
        after.done = true;
}

}  // namespace zubo
