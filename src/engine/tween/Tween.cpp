/*
 * Carries handle calls through to the tween's record in its manager. A handle holds only a shared
 * link and an id, and each call looks the record up again, so an empty handle, a destroyed manager
 * and an erased record all end in a no-op or a default answer. The Sequence builder methods go
 * through Add, which resolves the child handle to a record and leaves the rules of membership to
 * TweenManager::AddToSequence.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"

namespace engine {

TweenManager* TweenRef::manager() const { return link_ ? link_->manager : nullptr; }

// Use the pointer only within the current call, since Compact may erase the record later. A killed
// record is still found until then, which is why active and paused also test killed.
detail::TweenRecord* TweenRef::record() const {
  TweenManager* m = manager();
  return m ? m->Find(id_) : nullptr;
}

bool TweenRef::active() const {
  const detail::TweenRecord* r = record();
  return r && !r->killed;
}

bool TweenRef::started() const {
  const detail::TweenRecord* r = record();
  return r && r->started;
}

bool TweenRef::paused() const {
  const detail::TweenRecord* r = record();
  return r && !r->killed && r->paused;
}

float TweenRef::elapsed() const {
  const detail::TweenRecord* r = record();
  return r ? static_cast<float>(r->elapsed) : 0.f;
}

float TweenRef::duration() const {
  detail::TweenRecord* r = record();
  if (!r) return 0.f;
  // A sequence's length comes from its items, so it is laid out afresh on each query until it
  // starts. Its own delay is left out, but the delays of its children count.
  return static_cast<float>(r->kind == detail::TweenKind::Sequence ? manager()->Layout(*r) : r->duration);
}

void TweenRef::Kill(bool complete) const {
  if (detail::TweenRecord* r = record()) manager()->KillRecord(*r, complete);
}

void TweenRef::Pause() const {
  // Update skips a paused record before Advance, so a delay that is still running stops as well.
  if (detail::TweenRecord* r = record()) r->paused = true;
}

void TweenRef::Play() const {
  if (detail::TweenRecord* r = record()) r->paused = false;
}

void TweenRef::DoSetEase(Ease ease) const {
  if (detail::TweenRecord* r = record()) r->ease = ease;
}

void TweenRef::DoSetDelay(float seconds) const {
  // The comparison turns negative values and NaN into 0.
  if (detail::TweenRecord* r = record(); r && !r->started) r->delay = seconds > 0.f ? seconds : 0.f;
}

void TweenRef::DoSetUpdate(bool unscaledTime) const {
  if (detail::TweenRecord* r = record()) r->unscaled = unscaledTime;
}

void TweenRef::DoSetTarget(const void* target) const {
  if (detail::TweenRecord* r = record()) r->target = target;
}

void TweenRef::DoSetId(std::string id) const {
  if (detail::TweenRecord* r = record()) r->stringId = std::move(id);
}

void TweenRef::DoSetAlive(std::function<bool()> alive) const {
  if (detail::TweenRecord* r = record()) r->alive = std::move(alive);
}

void TweenRef::DoSetRelative(bool relative) const {
  if (detail::TweenRecord* r = record(); r && !r->started) r->relative = relative;
}

namespace {

bool HasValue(const detail::TweenRecord& r) {
  return r.kind == detail::TweenKind::Value || r.kind == detail::TweenKind::Rotation;
}

}  // namespace

// Swaps the direction: the current value becomes the end and the given one the start, written at
// once so that the old value does not show during a delay. With a current value of 10 and a
// relative value of 3, the tween runs from 13 to 10. Value must point to four floats whatever the
// component count.
void TweenRef::DoFrom(const float* value, int components, bool rotation, bool relative) const {
  detail::TweenRecord* r = record();
  if (!r || r->started || r->killed) return;
  const bool isRotation = r->kind == detail::TweenKind::Rotation;
  if (!HasValue(*r) || components != r->components || rotation != isRotation) {
    Log::Warning("[Tween] From: the value does not match the tweened value; ignored");
    return;
  }
  float current[4] = {0, 0, 0, 0};
  // A getter that throws has already killed the tween inside Read, so there is nothing left to set
  // up.
  if (!manager()->Read(*r, current)) return;
  float from[4] = {value[0], value[1], value[2], value[3]};
  if (relative) {
    if (isRotation) {
      // The order of the product matters: the offset turns about the axes of the current rotation.
      detail::TweenValueTraits<glm::quat>::Store(
          detail::TweenValueTraits<glm::quat>::Load(current) * detail::TweenValueTraits<glm::quat>::Load(value), from);
    } else {
      for (int i = 0; i < components; ++i) from[i] = current[i] + value[i];
    }
  }
  for (int i = 0; i < 4; ++i) {
    r->end[i] = current[i];
    r->from[i] = from[i];
  }
  r->hasFrom = true;
  // The end is absolute now. Were the flag left set, Begin would add the start to it, ending at 23
  // instead of 10 in the example above.
  r->relative = false;
  manager()->Write(*r, from);
}

// Reuses the creation-time end as the start: with a current value of 2 and an end of 8 the tween
// runs from 8 to 2, or from 10 to 2 if it was relative. SetRelative therefore has to precede
// From() in the chain.
void TweenRef::DoFromEnd() const {
  detail::TweenRecord* r = record();
  if (!r) return;
  const float end[4] = {r->end[0], r->end[1], r->end[2], r->end[3]};
  DoFrom(end, r->components, r->kind == detail::TweenKind::Rotation, r->relative);
}

void TweenRef::DoOnStart(std::function<void()> fn) const {
  if (detail::TweenRecord* r = record()) r->onStart = std::move(fn);
}

void TweenRef::DoOnUpdate(std::function<void()> fn) const {
  if (detail::TweenRecord* r = record()) r->onUpdate = std::move(fn);
}

void TweenRef::DoOnComplete(std::function<void()> fn) const {
  if (detail::TweenRecord* r = record()) r->onComplete = std::move(fn);
}

Sequence& Sequence::Append(const TweenRef& tween) {
  Add(static_cast<int>(detail::SequenceItem::Place::Append), &tween, 0.f, nullptr);
  return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
  Add(static_cast<int>(detail::SequenceItem::Place::Join), &tween, 0.f, nullptr);
  return *this;
}

Sequence& Sequence::Insert(float position, const TweenRef& tween) {
  Add(static_cast<int>(detail::SequenceItem::Place::Insert), &tween, position > 0.f ? position : 0.f, nullptr);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  Add(static_cast<int>(detail::SequenceItem::Place::Interval), nullptr, seconds > 0.f ? seconds : 0.f, nullptr);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  Add(static_cast<int>(detail::SequenceItem::Place::Callback), nullptr, 0.f, std::move(callback));
  return *this;
}

void Sequence::Add(int place, const TweenRef* tween, float amount, std::function<void()> callback) {
  detail::TweenRecord* sequence = record();
  if (!sequence || sequence->killed) return;
  detail::SequenceItem item;
  item.place = static_cast<detail::SequenceItem::Place>(place);
  item.amount = amount;
  item.callback = std::move(callback);
  if (tween) {
    // Ids are numbered per manager, so an id from another one could name an unrelated tween here.
    // An empty handle has a null link and is turned away too.
    if (tween->link_ != link_) {
      Log::Warning("[Tween] Sequence: the tween belongs to another manager; ignored");
      return;
    }
    // A raw pointer is enough, because Compact keeps the records of children for as long as their
    // sequence lives.
    item.child = tween->record();
    if (!item.child) {
      Log::Warning("[Tween] Sequence: the tween is no longer active; ignored");
      return;
    }
  }
  manager()->AddToSequence(*sequence, std::move(item));
}

}  // namespace engine
