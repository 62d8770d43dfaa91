#include "platform/Routine.h"

#include "platform/RoutineScheduler.h"
#include "platform/RoutineWait.h"

namespace zubo {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::Wait(RoutineWait&& wait) { scheduler_->Wait(slot_, std::move(wait)); }

void Routine::promise_type::FinalAwaiter::await_suspend(Handle self) const noexcept {
    promise_type& p = self.promise();
    // A stopped routine stays where it is, to be dropped by the scheduler.
    if (p.scheduler_->StopRequested(p.slot_)) return;
    if (!p.parent_) {
        p.scheduler_->Finish(p.slot_);
        return;
    }
    p.scheduler_->ResumeNext(p.slot_, p.parent_);
}

Routine::ChildAwaiter::~ChildAwaiter() {
    if (child_) child_.destroy();
}

void Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& p = parent.promise();
    if (p.scheduler_->StopRequested(p.slot_)) return;
    promise_type& c = child_.promise();
    c.scheduler_ = p.scheduler_;
    c.slot_ = p.slot_;
    c.parent_ = parent;
    p.scheduler_->ResumeNext(p.slot_, child_);  // runs the child now, up to its first wait
}

}  // namespace zubo
