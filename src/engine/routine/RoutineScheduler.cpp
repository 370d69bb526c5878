/*
 * Keeps one entry for each started coroutine chain and drives it from wait to wait. Resume runs
 * the innermost coroutine until it suspends; the awaiter reports back through SetWait, and a later
 * phase loop reads the stored wait and calls Resume again. Ending and stopping both go through
 * Finish, which destroys the frame, while Compact drops the emptied entries. Erasing would shift
 * the indices of a running loop, so loops raise phaseDepth_ and Finish compacts just when it is
 * zero.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  auto entry = std::make_unique<RoutineEntry>();
  RoutineEntry& e = *entry;
  e.id = nextId_++;
  e.scheduler = this;
  e.owner = owner;
  e.root = routine.release();
  // Awaits in the first step find their entry through the promise, so this link must be set before
  // Resume.
  e.root.promise().entry = &e;
  e.leaf = e.root;
  e.wait = RoutineWait::Immediate;
  entries_.push_back(std::move(entry));
  if (owner) ++owner->routineCount_;
  // Built before Resume: a sequence that ends in its first step may be compacted there, which
  // frees e.
  RoutineHandle handle{e.id};
  Resume(e);  // the first step runs inside the start call
  return handle;
}

void RoutineScheduler::Resume(RoutineEntry& e) {
  if (e.done || e.stopRequested) return;
  e.running = true;
  // A step that suspends without recording a wait stays Immediate, which neither phase resumes.
  e.wait = RoutineWait::Immediate;
  e.leaf.resume();
  e.running = false;
  // Asks the root, not the leaf: a nested sequence can end while its parent goes on to another
  // wait.
  if (e.root.done()) e.done = true;
  if (e.done || e.stopRequested) Finish(e);
}

void RoutineScheduler::Finish(RoutineEntry& e) {
  if (!e.root) return;
  if (e.running) {  // stopping itself from inside its own step: torn down once the step suspends
    e.stopRequested = true;
    return;
  }
  // Destroying the root also destroys every nested sequence it is waiting on (they live in its frame).
  Routine::Handle root = std::exchange(e.root, {});
  // The entry is cleared before the frame is destroyed because destructors of the frame's locals
  // may call back into the scheduler; a second Finish on it then returns at its first check.
  e.done = true;
  e.predicate = nullptr;
  if (e.owner) --e.owner->routineCount_;
  e.owner = nullptr;
  root.destroy();
  if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (RoutineEntry* e = Find(handle.id)) {
    e->stopRequested = true;
    Finish(*e);
  }
}

void RoutineScheduler::StopOwner(const Component* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  ++phaseDepth_;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    RoutineEntry& e = *entries_[i];
    if (e.owner == owner && e.root) {
      e.stopRequested = true;
      Finish(e);
    }
  }
  --phaseDepth_;
  if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll() {
  ++phaseDepth_;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    RoutineEntry& e = *entries_[i];
    if (e.root) {
      e.stopRequested = true;
      e.running = false;
      Finish(e);
    }
  }
  --phaseDepth_;
  if (phaseDepth_ == 0) Compact();
}

// A sequence stopped from inside its own step still counts as running until that step suspends.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  RoutineEntry* e = Find(handle.id);
  return e && e->root && !e->done;
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->root && !e->done; }));
}

RoutineEntry* RoutineScheduler::Find(std::uint64_t id) const {
  if (id == 0) return nullptr;
  // Entries stay sorted by id: they are appended with increasing ids and compaction keeps the order.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const std::unique_ptr<RoutineEntry>& e, std::uint64_t v) { return e->id < v; });
  return (it != entries_.end() && (*it)->id == id) ? it->get() : nullptr;
}

void RoutineScheduler::SetWait(RoutineEntry& e, coro::coroutine_handle<> leaf, RoutineWait kind, double seconds,
                               std::function<bool()> predicate) {
  e.leaf = leaf;
  e.wait = kind;
  e.waitFrame = time_.frameCount();
  e.waitSerial = ++serial_;
  e.predicate = std::move(predicate);
  if (kind == RoutineWait::GameSeconds) e.until = time_.timeAsDouble() + seconds;
  if (kind == RoutineWait::RealSeconds) e.until = time_.unscaledTimeAsDouble() + seconds;
}

void RoutineScheduler::RunFramePhase() {
  // Tolerance for float frame deltas adding up to a wait (30 frames of 1/60 s make 0.5 s).
  constexpr double kEpsilon = 1e-5;
  ++phaseDepth_;
  const int frame = time_.frameCount();
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *entries_[i];
    // A wait recorded in this frame is passed over, so even WaitSeconds{0} lasts until the next
    // frame.
    if (!e.root || e.done || e.waitFrame >= frame) continue;
    bool ready = false;
    switch (e.wait) {
      case RoutineWait::NextFrame:
        ready = true;
        break;
      case RoutineWait::GameSeconds:
        // A wait of 0.5 s set at 10.0 ends at 10.5; a clock that has summed to 10.499995 still
        // passes, since adding 0.00001 gives 10.500005.
        ready = time_.timeAsDouble() + kEpsilon >= e.until;
        break;
      case RoutineWait::RealSeconds:
        ready = time_.unscaledTimeAsDouble() + kEpsilon >= e.until;
        break;
      case RoutineWait::Until:
        ready = !e.predicate || e.predicate();
        break;
      default:
        break;
    }
    if (ready && e.root) Resume(e);
  }
  --phaseDepth_;
  Compact();
}

void RoutineScheduler::RunEndOfFramePhase() {
  ++phaseDepth_;
  // Waits set before this phase and waits set during it can carry the same frame number, so
  // serials tell them apart: if 7 is the last one at the start, a renewed wait gets 8 and is left
  // alone.
  const std::uint64_t serialAtStart = serial_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *entries_[i];
    // A sequence that waits for the end of the frame again during this phase resumes at the next frame's end.
    if (e.root && !e.done && e.wait == RoutineWait::EndOfFrame && e.waitSerial <= serialAtStart) Resume(e);
  }
  --phaseDepth_;
  Compact();
}

void RoutineScheduler::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->root; }),
                 entries_.end());
}

}  // namespace engine
