#pragma once
// Timed sequences written as C++20 coroutines. A Routine is started on an owner component (Component::StartRoutine);
// its first step runs inside that call, later steps run in the world's routine phase (after Update) or at the end
// of the frame, as its waits say:
//   co_await engine::NextFrame{};          resumes next frame
//   co_await engine::WaitSeconds{0.5f};    game clock (never resumes while the time scale is 0); at least one frame
//   co_await engine::WaitRealtime{0.5f};   unscaled clock
//   co_await engine::EndOfFrame{};         after late update and drawing of this frame
//   co_await engine::WaitUntil{pred};      checked once per frame from the next frame on
//   co_await DoChild();                    runs a nested sequence at once; continues the moment it ends
//   co_await handle;                       waits for another started sequence to end
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/routine/Coroutine.h"

namespace engine {

class RoutineScheduler;
struct RoutineEntry;

// Identifies a started sequence; stays valid (and reads as finished) after the sequence ends.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

enum class RoutineWait { Immediate, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Child };

class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    coro::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineEntry* entry = nullptr;
    coro::coroutine_handle<> continuation;  // the parent sequence waiting on this one

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a Routine runs it as a child of the awaiting sequence.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle release() { return std::exchange(handle_, {}); }

  Handle handle_;
};

namespace detail {
// Records the wait on the sequence's scheduler entry.
void SetWait(Routine::Handle h, RoutineWait kind, double seconds, std::function<bool()> predicate);
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::SetWait(h, RoutineWait::NextFrame, 0, {}); }
  void await_resume() const noexcept {}
};

struct WaitSeconds {
  float seconds = 0.f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::SetWait(h, RoutineWait::GameSeconds, seconds, {}); }
  void await_resume() const noexcept {}
};

struct WaitRealtime {
  float seconds = 0.f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::SetWait(h, RoutineWait::RealSeconds, seconds, {}); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::SetWait(h, RoutineWait::EndOfFrame, 0, {}); }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::SetWait(h, RoutineWait::Until, 0, predicate); }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    auto p = predicate;
    detail::SetWait(h, RoutineWait::Until, 0, [p] { return !p(); });
  }
  void await_resume() const noexcept {}
};

// Awaiting a handle waits for that (separately started) sequence to end.
struct WaitForRoutine {
  RoutineHandle target;
  bool await_ready() const noexcept;
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
inline WaitForRoutine operator co_await(RoutineHandle handle) { return WaitForRoutine{handle}; }

}  // namespace engine
