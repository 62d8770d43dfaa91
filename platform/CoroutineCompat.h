#pragma once

// The coroutine library under one set of names: libc++ before 14 has it only as
// <experimental/coroutine>, in std::experimental. Nothing is added to std, so the compiler still
// finds its coroutine_traits where it looks for them.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// Clang 14 warns at every co_await that the experimental names are going; they are all this
// library has.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
#endif

namespace zubo::coro {

#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
#endif

}  // namespace zubo::coro
