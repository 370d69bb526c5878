#pragma once
// Runs the world's timed sequences: owns every started coroutine frame and resumes each when its wait is over.
// One per World; the world calls RunFramePhase after Update and RunEndOfFramePhase after drawing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;
class Time;

struct RoutineEntry {
  std::uint64_t id = 0;
  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;  // null for sequences not owned by a component (tests, engine services)
  Routine::Handle root;
  coro::coroutine_handle<> leaf;  // innermost suspended coroutine of the chain
  RoutineWait wait = RoutineWait::Immediate;
  double until = 0;
  int waitFrame = 0;
  std::uint64_t waitSerial = 0;
  std::function<bool()> predicate;
  bool done = false;
  bool failed = false;
  bool stopRequested = false;
  bool running = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopOwner(const Component* owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t runningCount() const;

  void RunFramePhase();
  void RunEndOfFramePhase();

  // Used by the awaiters.
  void SetWait(RoutineEntry& entry, coro::coroutine_handle<> leaf, RoutineWait kind, double seconds,
               std::function<bool()> predicate);

 private:
  void Resume(RoutineEntry& entry);
  void Finish(RoutineEntry& entry);
  void Compact();
  RoutineEntry* Find(std::uint64_t id) const;

  const Time& time_;
  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  std::uint64_t nextId_ = 1;
  std::uint64_t serial_ = 0;
  int phaseDepth_ = 0;
};

}  // namespace engine
