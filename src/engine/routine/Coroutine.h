#pragma once
// One place that picks the coroutine header: libc++ 14 (the phone toolchain) only ships the experimental one.
#if __has_include(<coroutine>) && (!defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 15000)
#include <coroutine>
#define CREWFALL_CORO_NS std
#else
#include <experimental/coroutine>
#define CREWFALL_CORO_NS std::experimental
#endif

namespace engine::coro {
using CREWFALL_CORO_NS::coroutine_handle;
using CREWFALL_CORO_NS::noop_coroutine;
using CREWFALL_CORO_NS::suspend_always;
using CREWFALL_CORO_NS::suspend_never;
}  // namespace engine::coro

#undef CREWFALL_CORO_NS
