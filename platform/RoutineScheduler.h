#pragma once

#include "platform/CoroutineCompat.h"
#include "platform/ObjectRegistry.h"
#include "platform/Routine.h"
#include "platform/RoutineHandle.h"
#include "platform/RoutineWait.h"
#include "platform/TimeAccumulator.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace zubo {

class Component;
class Engine;

// Runs the timed routines of components. Each frame the engine calls ResumeFrame after the
// components' Update and ResumeEndOfFrame after the delayed calls; within a phase routines resume
// in the order they were started. A routine ends when its body returns, when it is stopped, or when
// its owner is destroyed or deactivated (StopAll); its frame, with its locals, is destroyed then,
// or at its next suspension if it is executing at that moment.
// Game code starts and stops routines through Component (StartRoutine, StopRoutine).
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine now up to its first wait; the handle reads as finished if it ended there.
    RoutineHandle Start(const Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    bool BelongsTo(RoutineHandle handle, const Component& owner) const;
    // Routines started and not yet ended.
    std::size_t runningCount() const { return running_; }

    void ResumeFrame();
    void ResumeEndOfFrame();

    // Used by the routines themselves while they run.
    void Wait(std::uint32_t slot, RoutineWait&& wait);
    // The routine that suspends hands over to `leaf` (a child it awaits, or the parent a finished child
    // returns to), which Run resumes at once.
    void ResumeNext(std::uint32_t slot, coro::coroutine_handle<> leaf) {
        slots_[slot].leaf = leaf;
        slots_[slot].handedOver = true;
    }
    void Finish(std::uint32_t slot) { End(slots_[slot]); }
    bool StopRequested(std::uint32_t slot) const { return slots_[slot].stopRequested; }

private:
    struct Slot {
        coro::coroutine_handle<> root;  // owns the frame, and through it the frames of its children
        coro::coroutine_handle<> leaf;  // the innermost child, the one to resume
        ObjectRegistry::Id owner;
        std::uint32_t generation = 1;
        RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
        bool waiting = false;
        bool executing = false;
        bool stopRequested = false;
        bool handedOver = false;  // the leaf changed while executing and runs on
        bool ended = false;       // finished or stopped; the frame goes as soon as it is not executing
        long frame = 0;           // the first frame the wait may end in
        double due = 0.0;         // game or real time, for timed waits
        std::function<bool()> condition;
    };

    bool Current(RoutineHandle handle) const;
    std::uint32_t Acquire();
    void End(Slot& slot);
    void StopSlot(std::uint32_t index);
    void Release(std::uint32_t index);
    void Run(std::uint32_t index);
    bool ReadyNow(std::uint32_t index, bool endOfFrame);
    bool CheckCondition(std::uint32_t index);
    void Compact();

    Engine* engine_;
    TimeAccumulator time_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<RoutineHandle> order_;  // in start order; stale handles are swept after each phase
    std::size_t running_ = 0;
    long endOfFrameBegun_ = -1;  // the frame whose end-of-frame phase began last
    bool shuttingDown_ = false;
};

}  // namespace zubo
