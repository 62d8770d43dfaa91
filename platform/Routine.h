#pragma once

#include "platform/CoroutineCompat.h"

#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace zubo {

class RoutineScheduler;
struct RoutineWait;

// What a timed routine returns, usually a member coroutine of a component:
//   Routine Board::ClearLines() { co_await WaitSeconds(0.3f); ... }
// Nothing runs until it is started (Component::StartRoutine), which runs it up to its first wait,
// or awaited by a running routine (co_await ClearLines();), which runs it as a child and goes on
// when the child has finished. A routine that is never started is freed unrun.
class Routine {
public:
    class promise_type;
    class ChildAwaiter;
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }

    ChildAwaiter operator co_await() && noexcept;

private:
    friend class RoutineScheduler;

    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }

    Handle handle_;
};

class Routine::promise_type {
public:
    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() const noexcept { return {}; }
    auto final_suspend() const noexcept { return FinalAwaiter{}; }
    void return_void() const noexcept {}
    [[noreturn]] void unhandled_exception() const noexcept { std::terminate(); }

    // A routine may wait only for what the scheduler knows how to resume; anything else would
    // leave it suspended for ever.
    template <class Awaitable>
    Awaitable&& await_transform(Awaitable&& awaitable) const noexcept {
        using A = std::remove_cvref_t<Awaitable>;
        static_assert(std::is_same_v<A, RoutineWait> || std::is_same_v<A, Routine>,
                      "a Routine awaits WaitSeconds, WaitRealSeconds, NextFrame, EndOfFrame, WaitUntil or a Routine");
        return std::forward<Awaitable>(awaitable);
    }

    // Called by the awaitables while the routine suspends.
    void Wait(RoutineWait&& wait);

private:
    friend class RoutineScheduler;
    friend class Routine::ChildAwaiter;

    // Neither awaiter resumes the next routine itself (that would need symmetric transfer, which not
    // every target has): each names it to the scheduler, whose Run resumes it once this one suspended.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle self) const noexcept;
        void await_resume() const noexcept {}
    };

    RoutineScheduler* scheduler_ = nullptr;
    std::uint32_t slot_ = 0;
    coro::coroutine_handle<> parent_;  // the routine waiting for this one, if it runs as a child
};

// Owns the child while its parent waits for it: when the parent's frame is destroyed, the child's goes too.
class Routine::ChildAwaiter {
public:
    explicit ChildAwaiter(Handle child) noexcept : child_(child) {}
    ChildAwaiter(ChildAwaiter&& other) noexcept : child_(std::exchange(other.child_, {})) {}
    ChildAwaiter& operator=(ChildAwaiter&&) = delete;
    ~ChildAwaiter();

    bool await_ready() const noexcept { return !child_; }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle child_;
};

inline Routine::ChildAwaiter Routine::operator co_await() && noexcept { return ChildAwaiter(Release()); }

}  // namespace zubo
