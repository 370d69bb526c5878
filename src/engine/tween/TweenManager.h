#pragma once
// Runs every tween, delayed call and sequence of one world (World::tweens()). World::Frame calls Update once per
// frame in the tween phase (after routines, before late update) with the game-clock and the real-time step.
// Start values are taken when a tween actually starts (after its delay); completions run inside Update; callbacks
// may add and kill tweens freely (removal is deferred; a tween added during Update first advances on the next one).
// Exceptions thrown by getters, setters or callbacks are logged and end only that call (a failing getter or setter
// also drops its tween).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenValueTraits.h"

namespace engine {

class Random;

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // One step of everything: game-clock tweens by `scaledDt`, real-time ones by `unscaledDt` (seconds).
  void Update(float scaledDt, float unscaledDt);

  // Tweens the value behind getter/setter to `end` over `duration` seconds. The value type follows `end`: float
  // (any arithmetic type), glm::vec2, glm::vec3 (also Euler angles, which interpolate straight and so can turn past
  // 360 degrees), glm::vec4 (colours) or glm::quat (slerp along the shorter way).
  template <class Get, class Set, class T>
  Tween To(Get getter, Set setter, const T& end, float duration);

  // Counts a float from `from` to `to`, handing every step's value to `onValue`.
  Tween Number(float from, float to, float duration, std::function<void(float)> onValue);

  // Calls `callback` once `delay` seconds have passed (0: at the next Update). Kill-completing runs it at once.
  Tween DelayedCall(float delay, std::function<void()> callback);

  // Shakes a position around its start value over `duration`: about `vibrato` direction changes per second, each
  // turning back by up to `randomness` degrees off the reverse direction, each axis up to `strength`; with `fadeOut`
  // the swings shrink to nothing. Ends exactly at the start value. The path is drawn from `random` now.
  Tween Shake(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, float duration,
              glm::vec3 strength, Random& random, int vibrato = 10, float randomness = 90.f, bool fadeOut = true);

  // Punches a value away by `punch` and lets it swing back `vibrato` half-waves, shrinking linearly; the back swings
  // are scaled by `elasticity` (0..1). vibrato 1 is a plain pulse out and back. Ends exactly at the start value.
  Tween Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 punch, float duration,
              int vibrato = 10, float elasticity = 1.f);

  Sequence CreateSequence();

  // Every tween, delayed call and sequence registered with `target` (a sequence also when one of its children is).
  void KillTarget(const void* target, bool complete = false);
  void KillId(std::string_view id, bool complete = false);
  void KillAll(bool complete = false);
  void CompleteTarget(const void* target) { KillTarget(target, true); }
  void PauseTarget(const void* target);
  void PlayTarget(const void* target);
  bool IsTweening(const void* target) const;

  // Active top-level tweens, delayed calls and sequences.
  std::size_t ActiveCount() const;

 private:
  friend class TweenRef;
  friend class Sequence;

  detail::TweenRecord& NewRecord(detail::TweenKind kind);
  Tween HandleFor(const detail::TweenRecord& record) { return Tween(TweenRef(link_, record.id)); }
  detail::TweenRecord* Find(std::uint64_t id) const;

  // Advances one record by `dt` seconds; true once it has finished (or was killed or dropped).
  bool Advance(detail::TweenRecord& r, double dt);
  bool Begin(detail::TweenRecord& r);
  void Apply(detail::TweenRecord& r, float progress);
  void AdvanceTimeline(detail::TweenRecord& r);
  void Finish(detail::TweenRecord& r);
  double Layout(detail::TweenRecord& r);
  double Length(detail::TweenRecord& r);

  void KillRecord(detail::TweenRecord& r, bool complete);
  void MarkKilled(detail::TweenRecord& r);
  bool Alive(detail::TweenRecord& r);
  static detail::TweenRecord& Root(detail::TweenRecord& r);
  static bool Matches(const detail::TweenRecord& r, const std::function<bool(const detail::TweenRecord&)>& test);
  void KillWhere(const std::function<bool(const detail::TweenRecord&)>& test, bool complete);
  void AddToSequence(detail::TweenRecord& sequence, detail::SequenceItem item);

  bool Call(const char* what, const std::function<void()>& fn);
  bool Read(detail::TweenRecord& r, float* out);
  bool Write(detail::TweenRecord& r, const float* in);

  // Guards the record store: while busy, nothing is erased and new records wait in pending_.
  struct Busy {
    explicit Busy(TweenManager& m) : manager(m) { ++manager.busy_; }
    ~Busy();
    TweenManager& manager;
  };
  void Compact();

  std::shared_ptr<detail::TweenManagerLink> link_;
  std::unordered_map<std::uint64_t, std::unique_ptr<detail::TweenRecord>> records_;
  std::vector<detail::TweenRecord*> order_;    // top-level records in creation order
  std::vector<detail::TweenRecord*> pending_;  // created while busy; join order_ at the next safe point
  std::uint64_t nextId_ = 1;
  int busy_ = 0;
  bool updating_ = false;
  bool dirty_ = false;
};

template <class Get, class Set, class T>
Tween TweenManager::To(Get getter, Set setter, const T& end, float duration) {
  using Traits = detail::TweenTraitsOf<T>;
  using Value = typename Traits::Value;
  detail::TweenRecord& r = NewRecord(Traits::kRotation ? detail::TweenKind::Rotation : detail::TweenKind::Value);
  r.components = Traits::kComponents;
  r.get = [g = std::move(getter)](float* out) { Traits::Store(static_cast<Value>(g()), out); };
  r.set = [s = std::move(setter)](const float* in) { s(Traits::Load(in)); };
  Traits::Store(static_cast<Value>(end), r.end);
  r.duration = duration > 0.f ? duration : 0.f;
  return HandleFor(r);
}

}  // namespace engine
