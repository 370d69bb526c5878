/*
 * Links awaited routines into a chain that shares one scheduler entry, whose leaf is the coroutine
 * to resume next. Awaiting a child moves the leaf down to it, and the child's normal end moves it
 * back to the parent.
 */
#include "engine/routine/Routine.h"

#include <string>

#include "engine/routine/RoutineScheduler.h"
#include "engine/util/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("[Routine] step failed: ") + e.what());
  } catch (...) {
    Log::Error("[Routine] step failed with an unknown exception");
  }
  if (entry) entry->failed = true;
}

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  RoutineEntry* entry = p.entry;
  // After a failure the parent is not resumed: the entry is marked done below and the whole chain
  // ends.
  if (p.continuation && entry && !entry->failed) {
    entry->leaf = p.continuation;
    entry->wait = RoutineWait::Immediate;
    return p.continuation;
  }
  if (entry && !p.continuation) entry->done = true;
  if (entry && entry->failed) entry->done = true;
  return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.entry = parent.promise().entry;
  child.continuation = parent;
  if (child.entry) {
    child.entry->leaf = handle_;
    child.entry->wait = RoutineWait::Child;
  }
  return handle_;
}

namespace detail {
void SetWait(Routine::Handle h, RoutineWait kind, double seconds, std::function<bool()> predicate) {
  RoutineEntry* entry = h.promise().entry;
  if (!entry) return;  // not started through a scheduler: it will simply never resume
  entry->scheduler->SetWait(*entry, h, kind, seconds, std::move(predicate));
}
}  // namespace detail

// Suspends even when the target has already ended, leaving that check to the predicate given to
// the scheduler.
bool WaitForRoutine::await_ready() const noexcept { return false; }

void WaitForRoutine::await_suspend(Routine::Handle h) {
  RoutineEntry* entry = h.promise().entry;
  if (!entry) return;
  RoutineScheduler* scheduler = entry->scheduler;
  // Copied so that the predicate holds the handle itself and does not depend on this awaiter.
  RoutineHandle target_ = target;
  scheduler->SetWait(*entry, h, RoutineWait::Until, 0, [scheduler, target_] { return !scheduler->IsRunning(target_); });
}

}  // namespace engine
