#include "platform/RoutineScheduler.h"

#include "platform/Component.h"
#include "platform/Engine.h"

#include <algorithm>

namespace zubo {

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(&engine) {}

RoutineScheduler::~RoutineScheduler() {
    // The engine stops every routine with its owner; what is left had none to stop it.
    shuttingDown_ = true;
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].root && !slots_[i].executing) Release(i);
}

RoutineHandle RoutineScheduler::Start(const Component& owner, Routine routine) {
    if (shuttingDown_ || !routine.valid()) return {};
    const Routine::Handle frame = routine.Release();
    const std::uint32_t index = Acquire();
    Slot& s = slots_[index];
    s.root = frame;
    s.leaf = frame;
    s.owner = owner.id();
    frame.promise().scheduler_ = this;
    frame.promise().slot_ = index;
    const RoutineHandle handle{index, s.generation};
    order_.push_back(handle);
    ++running_;
    Run(index);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (IsRunning(handle)) StopSlot(handle.index);
}

void RoutineScheduler::StopAll(const Component& owner) {
    const ObjectRegistry::Id id = owner.id();
    // Indexing: a destroyed frame's locals may start routines.
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const RoutineHandle h = order_[k];
        if (IsRunning(h) && slots_[h.index].owner == id) StopSlot(h.index);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Current(handle) && !slots_[handle.index].ended; }

bool RoutineScheduler::BelongsTo(RoutineHandle handle, const Component& owner) const {
    return Current(handle) && slots_[handle.index].owner == owner.id();
}

void RoutineScheduler::ResumeFrame() {
    time_.Sync(engine_->clock());
    // Routines started during the phase sit past `count`; none of them is due before the next frame.
    const std::size_t count = order_.size();
    for (std::size_t k = 0; k < count; ++k) {
        const RoutineHandle h = order_[k];
        if (Current(h) && ReadyNow(h.index, false)) Run(h.index);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    time_.Sync(engine_->clock());
    endOfFrameBegun_ = engine_->clock().frameCount();
    const std::size_t count = order_.size();
    for (std::size_t k = 0; k < count; ++k) {
        const RoutineHandle h = order_[k];
        if (Current(h) && ReadyNow(h.index, true)) Run(h.index);
    }
    Compact();
}

void RoutineScheduler::Wait(std::uint32_t slot, RoutineWait&& wait) {
    time_.Sync(engine_->clock());
    const long frame = engine_->clock().frameCount();
    Slot& s = slots_[slot];
    s.waiting = true;
    s.kind = wait.kind;
    s.frame = frame + 1;
    const double seconds = std::max(0.0f, wait.seconds);
    switch (wait.kind) {
        case RoutineWait::Kind::GameSeconds: s.due = time_.game + seconds; break;
        case RoutineWait::Kind::RealSeconds: s.due = time_.real + seconds; break;
        case RoutineWait::Kind::EndOfFrame:
            if (endOfFrameBegun_ != frame) s.frame = frame;
            break;
        case RoutineWait::Kind::Until: s.condition = std::move(wait.condition); break;
        case RoutineWait::Kind::NextFrame: break;
    }
}

bool RoutineScheduler::Current(RoutineHandle handle) const {
    return handle.index < slots_.size() && slots_[handle.index].generation == handle.generation &&
           slots_[handle.index].root;
}

std::uint32_t RoutineScheduler::Acquire() {
    if (!free_.empty()) {
        const std::uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }
    slots_.emplace_back();
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

void RoutineScheduler::End(Slot& slot) {
    if (slot.ended) return;
    slot.ended = true;
    --running_;
}

void RoutineScheduler::StopSlot(std::uint32_t index) {
    Slot& s = slots_[index];
    if (!s.executing) {
        Release(index);
        return;
    }
    // Never destroy a frame that is executing; Run drops it when it next suspends.
    s.stopRequested = true;
    End(s);
}

void RoutineScheduler::Release(std::uint32_t index) {
    Slot& s = slots_[index];
    End(s);
    coro::coroutine_handle<> root = s.root;
    const std::function<bool()> condition = std::move(s.condition);
    const std::uint32_t generation = s.generation + 1;
    s = Slot{};
    s.generation = generation;
    free_.push_back(index);
    // Last: the locals' destructors may start and stop routines, which may reuse this slot.
    root.destroy();
}

void RoutineScheduler::Run(std::uint32_t index) {
    Slot& s = slots_[index];
    s.executing = true;
    s.waiting = false;
    // A trampoline: a child starting or a finished child's parent going on is one more turn here,
    // so a long chain of them runs in constant stack.
    for (;;) {
        Slot& current = slots_[index];  // the routine may have started others and moved the slots
        current.handedOver = false;
        coro::coroutine_handle<> leaf = current.leaf;
        leaf.resume();
        if (!slots_[index].handedOver) break;
    }
    Slot& after = slots_[index];
    after.executing = false;
    if (after.ended) {
        Release(index);
    } else if (!after.waiting) {
        engine_->log().Log("A routine suspended without a wait the scheduler knows; it is dropped");
        Release(index);
    }
}

bool RoutineScheduler::ReadyNow(std::uint32_t index, bool endOfFrame) {
    const Slot& s = slots_[index];
    if (!s.waiting || s.executing || engine_->clock().frameCount() < s.frame) return false;
    bool due = false;
    switch (s.kind) {
        case RoutineWait::Kind::NextFrame: due = !endOfFrame; break;
        case RoutineWait::Kind::EndOfFrame: due = endOfFrame; break;
        case RoutineWait::Kind::GameSeconds: due = !endOfFrame && time_.game + TimeAccumulator::kSlack >= s.due; break;
        case RoutineWait::Kind::RealSeconds: due = !endOfFrame && time_.real + TimeAccumulator::kSlack >= s.due; break;
        case RoutineWait::Kind::Until: due = !endOfFrame; break;
    }
    if (!due) return false;
    if (!ObjectRegistry::Lookup(s.owner)) {
        Release(index);  // an owner that slipped past StopAll: neither its routine nor its condition runs again
        return false;
    }
    return s.kind != RoutineWait::Kind::Until || CheckCondition(index);
}

bool RoutineScheduler::CheckCondition(std::uint32_t index) {
    Slot& s = slots_[index];
    if (!s.condition) return true;
    // Out of the slot while it runs (it may start routines and move the slots); and the routine
    // counts as executing, so a condition that stops it cannot free a frame it still reads.
    std::function<bool()> condition = std::move(s.condition);
    s.executing = true;
    const bool met = condition();
    Slot& after = slots_[index];
    after.executing = false;
    if (after.ended) {
        Release(index);
        return false;
    }
    if (!met) after.condition = std::move(condition);
    return met;
}

void RoutineScheduler::Compact() {
    std::erase_if(order_, [this](RoutineHandle h) { return !Current(h); });
}

}  // namespace zubo
