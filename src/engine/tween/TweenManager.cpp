/*
 * Owns the tween records and steps them. Update passes each running top-level record to Advance,
 * which takes it through its delay, Begin, Apply and Finish; a sequence feeds its children through
 * the same Advance. User callbacks run in the middle of this, so killing only sets a flag, new
 * records wait in pending_, and Compact erases and merges once the outermost Busy guard ends.
 * Exceptions from user functions are caught and logged, and a failing getter, setter or liveness
 * check ends the whole top-level tween.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/util/Log.h"

namespace engine {

using detail::SequenceItem;
using detail::TweenKind;
using detail::TweenRecord;

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

using QuatTraits = detail::TweenValueTraits<glm::quat>;

}  // namespace

TweenManager::TweenManager() : link_(std::make_shared<detail::TweenManagerLink>()) { link_->manager = this; }

TweenManager::~TweenManager() { link_->manager = nullptr; }

// Guards nest, for example when a callback inside Update kills a tween. Only the last one out
// compacts, because outer loops still hold indices and references to records.
TweenManager::Busy::~Busy() {
  if (--manager.busy_ == 0) manager.Compact();
}

// Each record has its own heap allocation, so the pointers in order_ and in sequence items survive
// growth of records_. A tween created in a callback goes to pending_ and gets its first step in
// the next Update.
TweenRecord& TweenManager::NewRecord(TweenKind kind) {
  auto owned = std::make_unique<TweenRecord>();
  TweenRecord& r = *owned;
  r.id = nextId_++;
  r.kind = kind;
  records_.emplace(r.id, std::move(owned));
  (busy_ > 0 ? pending_ : order_).push_back(&r);
  return r;
}

TweenRecord* TweenManager::Find(std::uint64_t id) const {
  auto it = records_.find(id);
  return it == records_.end() ? nullptr : it->second.get();
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
  // Where assert is compiled out, the check below makes a nested call do nothing.
  assert(!updating_ && "TweenManager::Update is not re-entrant");
  if (updating_) return;
  Busy busy(*this);
  updating_ = true;
  // order_ does not grow while busy (new records wait in pending_), so indices stay valid through callbacks.
  for (std::size_t i = 0; i < order_.size(); ++i) {
    TweenRecord& r = *order_[i];
    // Children are stepped by their sequence; stepping them here as well would move them twice.
    // Killed records can linger in the list until Compact.
    if (r.killed || r.parent || r.paused) continue;
    Advance(r, r.unscaled ? unscaledDt : scaledDt);
  }
  updating_ = false;
}

Tween TweenManager::Number(float from, float to, float duration, std::function<void(float)> onValue) {
  return To([from] { return from; },
            [fn = std::move(onValue)](float v) {
              if (fn) fn(v);
            },
            to, duration);
}

// The wait is stored as duration, not as delay, so the record starts on its first step and the
// callback runs from Finish. A SetDelay on the handle adds to the wait.
Tween TweenManager::DelayedCall(float delay, std::function<void()> callback) {
  TweenRecord& r = NewRecord(TweenKind::Call);
  r.duration = delay > 0.f ? delay : 0.f;
  r.call = std::move(callback);
  return HandleFor(r);
}

Sequence TweenManager::CreateSequence() {
  TweenRecord& r = NewRecord(TweenKind::Sequence);
  Sequence sequence;
  static_cast<TweenRef&>(sequence) = TweenRef(link_, r.id);
  return sequence;
}

// ---- stepping ----

bool TweenManager::Advance(TweenRecord& r, double dt) {
  // The result is true once the record has ended; AdvanceTimeline stores it as the item's done
  // flag.
  if (r.killed) return true;
  if (!Alive(r)) return true;
  if (!r.started) {
    r.delayElapsed += dt;
    if (r.delayElapsed < r.delay) return false;
    // Time beyond the delay is not lost: with a delay of 0.5 and steps of 0.2, the third step
    // reaches 0.6 and the tween starts 0.1 seconds in.
    dt = r.delayElapsed - r.delay;
    if (!Begin(r)) return true;
  }
  r.elapsed += dt;
  if (r.kind == TweenKind::Sequence) {
    AdvanceTimeline(r);
    return r.killed;
  }
  // A duration of 0 is complete on the first step, which also avoids dividing by zero.
  const float progress = r.duration > 0.f ? static_cast<float>(std::min(r.elapsed / r.duration, 1.0)) : 1.f;
  Apply(r, progress);
  // The setter or on-update may have killed the tween; going on would run its completion a second
  // time or against the caller's wish.
  if (r.killed) return true;
  if (progress >= 1.f) Finish(r);
  return r.killed;
}

// Takes the start values and runs on-start; false when the record ended meanwhile.
bool TweenManager::Begin(TweenRecord& r) {
  // Set before any user code runs, so a From, SetDelay or sequence change made from on-start is
  // already refused.
  r.started = true;
  r.elapsed = 0.0;
  switch (r.kind) {
    case TweenKind::Value:
    case TweenKind::Rotation:
    case TweenKind::Shake:
    case TweenKind::Punch:
      if (r.hasFrom) {
        std::copy(r.from, r.from + 4, r.start);
      } else if (!Read(r, r.start)) {
        return false;
      }
      // Folds the offset in once: a start of 10 and an end of 5 give an end of 15.
      if (r.relative) {
        if (r.kind == TweenKind::Rotation)
          QuatTraits::Store(QuatTraits::Load(r.start) * QuatTraits::Load(r.end), r.end);
        else
          for (int i = 0; i < r.components; ++i) r.end[i] += r.start[i];
      }
      // Shakes and punches return to where they began, so the end is the start.
      if (r.kind == TweenKind::Shake || r.kind == TweenKind::Punch) std::copy(r.start, r.start + 4, r.end);
      break;
    case TweenKind::Sequence:
      // Has to precede the sort, because appended and joined positions depend on the order of
      // adding. With A (1 s) and B appended and C (2 s) inserted at 0.5, the sorted order is A, C,
      // B; a second layout would move B from 1 to 2.5, which laidOut prevents.
      Layout(r);
      std::stable_sort(r.items.begin(), r.items.end(),
                       [](const SequenceItem& a, const SequenceItem& b) { return a.position < b.position; });
      r.laidOut = true;
      break;
    case TweenKind::Call:
      break;
  }
  if (r.onStart) Call("on-start", r.onStart);
  return !r.killed;
}

void TweenManager::Apply(TweenRecord& r, float progress) {
  // Beginning with the end value makes the last step land on it exactly, without interpolation
  // rounding.
  float value[4] = {r.end[0], r.end[1], r.end[2], r.end[3]};
  const float eased = EaseValue(r.ease, progress);
  switch (r.kind) {
    case TweenKind::Value:
      if (progress < 1.f)
        for (int i = 0; i < r.components; ++i) value[i] = r.start[i] + (r.end[i] - r.start[i]) * eased;
      break;
    case TweenKind::Rotation:
      if (progress < 1.f)
        QuatTraits::Store(glm::slerp(QuatTraits::Load(r.start), QuatTraits::Load(r.end), eased), value);
      break;
    case TweenKind::Shake: {
      glm::vec3 offset(0.f);
      // The path's points bound equal shares of the eased progress. With 5 points there are 4
      // segments, and 0.6 gives along = 2.4: segment 2, 0.4 of the way. The min keeps index + 1
      // inside the path, and fewer than two points give no offset.
      const std::size_t segments = r.path.size() > 1 ? r.path.size() - 1 : 0;
      if (progress < 1.f && segments > 0) {
        const float along = eased * static_cast<float>(segments);
        const std::size_t index = std::min(static_cast<std::size_t>(along), segments - 1);
        const float local = along - static_cast<float>(index);
        offset = r.path[index] + (r.path[index + 1] - r.path[index]) * local;
      }
      for (int i = 0; i < 3; ++i) value[i] = r.start[i] + offset[i];
      break;
    }
    case TweenKind::Punch: {
      glm::vec3 offset(0.f);
      if (progress < 1.f) {
        constexpr float kPi = 3.14159265358979324f;
        // Swings through halfWaves half sine waves, with the backward ones scaled by elasticity.
        // With vibrato 4, elasticity 0.5 and eased 0.375 the sine is -1, so the offset is -0.5
        // times a decay of 0.625, or -0.3125 of the punch. A single half wave is not damped.
        const int halfWaves = std::max(r.vibrato, 1);
        float swing = std::sin(kPi * static_cast<float>(halfWaves) * eased);
        if (swing < 0.f) swing *= std::clamp(r.elasticity, 0.f, 1.f);
        const float decay = halfWaves > 1 ? 1.f - eased : 1.f;
        offset = r.punch * (swing * decay);
      }
      for (int i = 0; i < 3; ++i) value[i] = r.start[i] + offset[i];
      break;
    }
    case TweenKind::Call:
    case TweenKind::Sequence:
      // There is no value to write, but a waiting delayed call still reports its steps.
      if (r.onUpdate) Call("on-update", r.onUpdate);
      return;
  }
  if (!Write(r, value)) return;
  if (r.onUpdate) Call("on-update", r.onUpdate);
}

// Plays the items reached so far, in order of position. Advance takes steps, not absolute times,
// so fed remembers how much a child has received: for a child at 1.0, sequence times of 1.2 and
// 1.5 give steps of 0.2 and 0.3.
void TweenManager::AdvanceTimeline(TweenRecord& r) {
  for (SequenceItem& item : r.items) {
    if (item.done) continue;
    if (r.elapsed < item.position) break;  // items are sorted by position
    const double local = r.elapsed - item.position;
    if (item.place == SequenceItem::Place::Interval) {
      item.done = true;
    } else if (item.place == SequenceItem::Place::Callback) {
      // Marked before the call, because the callback may complete this very sequence, which
      // re-enters this loop and would otherwise play the item again.
      item.done = true;
      if (item.callback) Call("sequence callback", item.callback);
    } else if (item.child) {
      const double step = local - item.fed;
      item.fed = local;
      item.done = Advance(*item.child, step);
    }
    if (r.killed) return;
  }
  if (r.onUpdate) Call("on-update", r.onUpdate);
  if (r.killed) return;
  const bool allDone = std::all_of(r.items.begin(), r.items.end(), [](const SequenceItem& i) { return i.done; });
  // The length test matters for a closing interval: it is done as soon as it is reached, yet its
  // seconds still have to pass.
  if (allDone && r.elapsed >= r.length) Finish(r);
}

void TweenManager::Finish(TweenRecord& r) {
  // Marked first, so the callbacks see the tween as inactive, and completing a top-level tween
  // from its own on-complete does not run it twice.
  MarkKilled(r);
  if (r.kind == TweenKind::Call && r.call) Call("delayed call", r.call);
  if (r.onComplete) Call("on-complete", r.onComplete);
}

// The span a child takes up in a sequence: a delay of 0.5 and a duration of 1 take 1.5 seconds.
double TweenManager::Length(TweenRecord& r) {
  const double body = r.kind == TweenKind::Sequence ? Layout(r) : static_cast<double>(r.duration);
  return static_cast<double>(r.delay) + body;
}

// Places the items on the timeline (positions, length). Once the sequence has started they are sorted by position
// (stable: items at the same moment keep the order they were added in) and the layout is fixed.
double TweenManager::Layout(TweenRecord& r) {
  if (r.laidOut) return r.length;
  // Here length is the end of the timeline so far and last the position of the latest item.
  // Appending 2 s and joining 3 s puts both at 0, and the next append goes to 3.
  double length = 0.0;
  double last = 0.0;
  for (SequenceItem& item : r.items) {
    switch (item.place) {
      case SequenceItem::Place::Append:
        item.position = length;
        break;
      case SequenceItem::Place::Join:
        item.position = last;
        break;
      case SequenceItem::Place::Insert:
        item.position = item.amount;
        break;
      case SequenceItem::Place::Interval:
        item.position = length;
        break;
      case SequenceItem::Place::Callback:
        item.position = length;
        break;
    }
    last = item.position;
    double span = 0.0;
    if (item.place == SequenceItem::Place::Interval) span = item.amount;
    if (item.child) span = Length(*item.child);
    // An inserted item may end before the timeline does, so the length must not shrink.
    length = std::max(length, item.position + span);
  }
  r.length = length;
  return length;
}

void TweenManager::AddToSequence(TweenRecord& sequence, SequenceItem item) {
  if (sequence.started) {
    Log::Warning("[Tween] Sequence: cannot add to a sequence that has started; ignored");
    return;
  }
  if (TweenRecord* child = item.child) {
    bool loop = false;
    // Climbs from the sequence through its parents. Adding one of them, or the sequence itself,
    // would close a cycle that Root and Layout would never leave.
    for (TweenRecord* s = &sequence; s; s = s->parent) loop = loop || s == child;
    if (child->killed || child->started || child->parent || loop) {
      Log::Warning("[Tween] Sequence: the tween has started, is in a sequence already or is this sequence; ignored");
      return;
    }
    child->parent = &sequence;
    // Lets the next Compact take the child out of the update lists; its record stays in records_.
    dirty_ = true;
  }
  sequence.items.push_back(std::move(item));
}

// ---- killing ----

TweenRecord& TweenManager::Root(TweenRecord& r) {
  TweenRecord* root = &r;
  while (root->parent) root = root->parent;
  return *root;
}

// Only flags the record and its descendants: no callback runs and no memory is freed, so it may be
// called in the middle of a step.
void TweenManager::MarkKilled(TweenRecord& r) {
  r.killed = true;
  dirty_ = true;
  for (SequenceItem& item : r.items)
    if (item.child && !item.child->killed) MarkKilled(*item.child);
}

// Acts on the outermost sequence. The finishing flag stops callbacks run by the completion from
// completing the same tween again, and the Busy guard keeps the record valid until the end.
void TweenManager::KillRecord(TweenRecord& record, bool complete) {
  TweenRecord& r = Root(record);
  if (r.killed || r.finishing) return;
  Busy busy(*this);
  if (complete) {
    r.finishing = true;
    // An infinite step passes the remaining delay and duration in one go, and does so for the
    // items of a sequence too. Advance does not look at paused, so a paused tween completes as
    // well.
    Advance(r, kForever);
    r.finishing = false;
  }
  MarkKilled(r);
}

// Descendants count, so a target or id set on one child selects the whole sequence.
bool TweenManager::Matches(const TweenRecord& r, const std::function<bool(const TweenRecord&)>& test) {
  if (test(r)) return true;
  for (const SequenceItem& item : r.items)
    if (item.child && Matches(*item.child, test)) return true;
  return false;
}

void TweenManager::KillWhere(const std::function<bool(const TweenRecord&)>& test, bool complete) {
  Busy busy(*this);
  // Ids first: completions may add or kill records while we go.
  std::vector<std::uint64_t> hits;
  for (auto* list : {&order_, &pending_})
    for (TweenRecord* r : *list)
      if (!r->killed && !r->parent && Matches(*r, test)) hits.push_back(r->id);
  // Tweens created by these completions are not among the hits, so even KillAll leaves them
  // running.
  for (std::uint64_t id : hits)
    if (TweenRecord* r = Find(id)) KillRecord(*r, complete);
}

void TweenManager::KillTarget(const void* target, bool complete) {
  if (!target) return;
  KillWhere([target](const TweenRecord& r) { return r.target == target; }, complete);
}

void TweenManager::KillId(std::string_view id, bool complete) {
  if (id.empty()) return;
  KillWhere([id](const TweenRecord& r) { return r.stringId == id; }, complete);
}

void TweenManager::KillAll(bool complete) {
  KillWhere([](const TweenRecord&) { return true; }, complete);
}

// Flags the top-level record, the one Update checks, even when only a child matched.
void TweenManager::PauseTarget(const void* target) {
  for (auto* list : {&order_, &pending_})
    for (TweenRecord* r : *list)
      if (!r->killed && !r->parent && Matches(*r, [target](const TweenRecord& t) { return t.target == target; }))
        r->paused = true;
}

void TweenManager::PlayTarget(const void* target) {
  for (auto* list : {&order_, &pending_})
    for (TweenRecord* r : *list)
      if (!r->killed && !r->parent && Matches(*r, [target](const TweenRecord& t) { return t.target == target; }))
        r->paused = false;
}

bool TweenManager::IsTweening(const void* target) const {
  for (const auto* list : {&order_, &pending_})
    for (const TweenRecord* r : *list)
      if (!r->killed && !r->parent && Matches(*r, [target](const TweenRecord& t) { return t.target == target; }))
        return true;
  return false;
}

// A sequence counts as one, whatever it contains.
std::size_t TweenManager::ActiveCount() const {
  std::size_t count = 0;
  for (const auto* list : {&order_, &pending_})
    for (const TweenRecord* r : *list) count += (!r->killed && !r->parent) ? 1 : 0;
  return count;
}

// ---- guards ----

bool TweenManager::Alive(TweenRecord& r) {
  if (!r.alive) return true;
  // A check that throws counts as dead. The entire sequence is then dropped, without completion
  // callbacks.
  bool alive = false;
  try {
    alive = r.alive();
  } catch (const std::exception& e) {
    Log::Error(std::string("[Tween] liveness check failed: ") + e.what());
  } catch (...) {
    Log::Error("[Tween] liveness check failed");
  }
  if (!alive) MarkKilled(Root(r));
  return alive;
}

// Keeps exceptions from leaving Update, which would skip the remaining tweens and leave updating_
// set, blocking later updates. Read and Write use the result to end the tween; a failed callback
// is just logged.
bool TweenManager::Call(const char* what, const std::function<void()>& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("[Tween] ") + what + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string("[Tween] ") + what + " failed");
  }
  return false;
}

bool TweenManager::Read(TweenRecord& r, float* out) {
  // Having no getter is not an error; out keeps what it held.
  if (!r.get) return true;
  if (Call("getter", [&] { r.get(out); })) return true;
  MarkKilled(Root(r));
  return false;
}

bool TweenManager::Write(TweenRecord& r, const float* in) {
  if (!r.set) return true;
  if (Call("setter", [&] { r.set(in); })) return true;
  MarkKilled(Root(r));
  return false;
}

void TweenManager::Compact() {
  if (!dirty_ && pending_.empty()) return;
  if (dirty_) {
    // Only killed top-level records are gathered. A finished child stays, since the items of its
    // live sequence still point to it.
    std::vector<TweenRecord*> dead;
    auto sweep = [&](std::vector<TweenRecord*>& list) {
      for (TweenRecord* r : list)
        if (r->killed && !r->parent) dead.push_back(r);
      list.erase(std::remove_if(list.begin(), list.end(), [](TweenRecord* r) { return r->killed || r->parent; }),
                 list.end());
    };
    // The lists are swept before records_ erases anything, because the sweep reads the records
    // through their pointers.
    sweep(order_);
    sweep(pending_);
    // Children of dead sequences go with them; children still waiting in a live sequence stay.
    std::vector<std::uint64_t> erase;
    std::function<void(TweenRecord&)> collect = [&](TweenRecord& r) {
      erase.push_back(r.id);
      for (SequenceItem& item : r.items)
        if (item.child) collect(*item.child);
    };
    for (TweenRecord* r : dead) collect(*r);
    // The ids were gathered first, since erasing a sequence destroys the items that lead to its
    // children.
    for (std::uint64_t id : erase) records_.erase(id);
    dirty_ = false;
  }
  // Appending at the end keeps tweens updating in the order they were created.
  order_.insert(order_.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

}  // namespace engine
