#pragma once
// Handles to running tweens, delayed calls and sequences of a TweenManager. A handle is an id: it stays safe to use
// after its tween has finished or been killed (calls then do nothing and queries read as inactive) and after the
// manager is gone. Setters return the handle so set-up reads as one chain:
//   tweens.To(get, set, 1.f, 0.25f).SetEase(Ease::OutCubic).SetDelay(0.5f).SetTarget(this).OnComplete(done);
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenValueTraits.h"

namespace engine {

class TweenManager;
namespace detail {
struct TweenRecord;
struct TweenManagerLink {
  TweenManager* manager = nullptr;  // cleared when the manager is destroyed
};
}  // namespace detail

// What every handle can do; the fluent setters live in TweenOptions.
class TweenRef {
 public:
  TweenRef() = default;

  std::uint64_t id() const { return id_; }
  // Waiting, running or paused: not yet finished, killed or dropped.
  bool active() const;
  // Its delay is over and its start values are taken.
  bool started() const;
  bool paused() const;
  // Seconds since the start (after the delay).
  float elapsed() const;
  // Seconds after the delay (a sequence: its whole timeline).
  float duration() const;

  // Stops it. With `complete`, it first jumps to its end value and runs its completion (a sequence plays the rest of
  // its timeline at once); without, nothing more runs. A tween inside a sequence kills the whole sequence.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }
  void Pause() const;
  void Play() const;

  friend bool operator==(const TweenRef& a, const TweenRef& b) { return a.id_ == b.id_ && a.link_ == b.link_; }

 protected:
  TweenRef(std::shared_ptr<detail::TweenManagerLink> link, std::uint64_t id) : link_(std::move(link)), id_(id) {}
  detail::TweenRecord* record() const;
  TweenManager* manager() const;

  void DoSetEase(Ease ease) const;
  void DoSetDelay(float seconds) const;
  void DoSetUpdate(bool unscaledTime) const;
  void DoSetTarget(const void* target) const;
  void DoSetId(std::string id) const;
  void DoSetAlive(std::function<bool()> alive) const;
  void DoSetRelative(bool relative) const;
  void DoFrom(const float* value, int components, bool rotation, bool relative) const;
  void DoFromEnd() const;
  void DoOnStart(std::function<void()> fn) const;
  void DoOnUpdate(std::function<void()> fn) const;
  void DoOnComplete(std::function<void()> fn) const;

  std::shared_ptr<detail::TweenManagerLink> link_;
  std::uint64_t id_ = 0;

  friend class TweenManager;
  friend class Sequence;
};

template <class Self>
class TweenOptions : public TweenRef {
 public:
  using TweenRef::TweenRef;

  Self& SetEase(Ease ease) { return DoSetEase(ease), self(); }
  // Seconds before it starts; its start values are taken when the delay is over. No effect once started.
  Self& SetDelay(float seconds) { return DoSetDelay(seconds), self(); }
  // true: real time (unaffected by the time scale); false (default): the game clock. Ignored inside a sequence.
  Self& SetUpdate(bool unscaledTime) { return DoSetUpdate(unscaledTime), self(); }
  // The owner key that KillTarget and friends match (a GameObject*, Component*, ...).
  Self& SetTarget(const void* target) { return DoSetTarget(target), self(); }
  Self& SetId(std::string id) { return DoSetId(std::move(id)), self(); }
  // Checked before every step: once it answers false the tween is dropped silently.
  Self& SetAlive(std::function<bool()> alive) { return DoSetAlive(std::move(alive)), self(); }
  // Drops the tween silently once `handle.alive()` is false (the scene's Handle<T>).
  template <class H>
  Self& SetLink(H handle) {
    return DoSetAlive([h = std::move(handle)] { return h.alive(); }), self();
  }
  // The end value is an offset from (a rotation applied to) the start value taken at the start.
  Self& SetRelative(bool relative = true) { return DoSetRelative(relative), self(); }
  // Goes from `value` to the current value instead: the current value is read now, `value` is set at once.
  // With `relative`, `value` is an offset from the current value.
  template <class T>
  Self& From(const T& value, bool relative = false) {
    using Traits = detail::TweenTraitsOf<T>;
    float packed[4] = {0, 0, 0, 0};
    Traits::Store(static_cast<typename Traits::Value>(value), packed);
    return DoFrom(packed, Traits::kComponents, Traits::kRotation, relative), self();
  }
  // Goes from the end value given at creation to the current value (read now; the end value is set at once).
  Self& From() { return DoFromEnd(), self(); }
  Self& OnStart(std::function<void()> fn) { return DoOnStart(std::move(fn)), self(); }
  Self& OnUpdate(std::function<void()> fn) { return DoOnUpdate(std::move(fn)), self(); }
  Self& OnComplete(std::function<void()> fn) { return DoOnComplete(std::move(fn)), self(); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {
 public:
  using TweenOptions<Tween>::TweenOptions;
  Tween() = default;
  Tween(const TweenRef& other) : TweenOptions<Tween>() { static_cast<TweenRef&>(*this) = other; }
};

// A timeline of tweens, intervals and callbacks, played as one tween (its own ease is not used: the timeline runs
// straight). Children are added before it starts; a child is then driven only by the sequence (its own clock setting
// and pause are ignored) and takes its start values when the timeline reaches it. A step that crosses several items
// plays them one after another in order of their positions, each to where the step leaves it.
class Sequence : public TweenOptions<Sequence> {
 public:
  using TweenOptions<Sequence>::TweenOptions;
  Sequence() = default;

  // After everything added so far.
  Sequence& Append(const TweenRef& tween);
  // At the same time as the last thing added.
  Sequence& Join(const TweenRef& tween);
  // At `position` seconds of the timeline.
  Sequence& Insert(float position, const TweenRef& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);

 private:
  void Add(int place, const TweenRef* tween, float amount, std::function<void()> callback);
};

}  // namespace engine
